#pragma once

#include "gamedata/GameDataClassIDs.h"
#include "lib/core/StrNullCLASS.h"
#include "lib/objectdb/CQuorPersist.h"

class PersistentListCLASS;
class SLBlobCLASS;
class SLGameDataCLASS;
class SLOperandCLASS;
class SLStringCLASS;
class SLTriggerCLASS;
// The inventory item: the icon kind of class 75.
template <LONG kClassId>
class tSLIconKindCLASS;
using SLInventoryCLASS = tSLIconKindCLASS<kSLInventoryClass>;

// A named value of the player's state (class 83, dynamic database): a
// character, an integer or a Boolean held directly, or the ID of an object
// it owns (a string object, a blob, a persistent list) or of an inventory
// item it names. Its owner fields name the game-data object it belongs to.
// Every change of an owned value deletes the old owned object first, so a
// String variable's text is never edited in place. Made by its factory or
// by the game's code and added to the dynamic database through the
// container; reference-counted while loaded. Single-threaded.
//
// Record after the base part:
//   tag  size  field
//   101  name  the name (string field: blob position and size)
//   103   4    value
//   105   4    owner ID
//   104   1    owner class
//   102   1    type byte: bits 0-6 the type, bit 7 the const flag
class SLVariableCLASS final : public CQuorPersist {
public:
    static constexpr ULONG Tag_Name = 101;
    static constexpr ULONG Tag_Type = 102;
    static constexpr ULONG Tag_Value = 103;
    static constexpr ULONG Tag_OwnerClass = 104;
    static constexpr ULONG Tag_OwnerId = 105;

    // The types.
    enum : BYTE {
        VType_Character = 0,
        VType_Integer = 1,
        VType_Boolean = 2,
        VType_String = 3,
        VType_Inventory = 4,
        VType_Blob = 6,
        VType_PersistentList = 7
    };
    static constexpr BYTE bTYPE_MASK = 0x7F;
    static constexpr BYTE bCONST_FLAG = 0x80;

    // An empty name, Boolean 0, no owner.
    SLVariableCLASS() = default;

    Boolean Test() override;
    LONG    getClassID() const override { return kSLVariableClass; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override;
    Boolean commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep) override;
    void    readObject(CQuorStream& stream, ULONG tag) override;
    void    writeObject(CQuorStream& stream, ULONG tag) override;
    void    allocateFileSpace() override;
    void    freeFileSpace() override;

    // Null when no memory can be had within the budget.
    static SLVariableCLASS* Create();

    // Name, type and const flag.
    StrNullCLASS GetName() const { return m_strName; }
    void         SetName(const StrCLASS& strName);
    BYTE         GetVariableType() const { return m_byType & bTYPE_MASK; }
    // Replaces the type, keeping the const flag; the value stays.
    void    SetVariableType(BYTE byType);
    Boolean IsConst() const { return (m_byType & bCONST_FLAG) != 0; }
    void    SetConst(Boolean bConst);
    // "Character", "Integer", "Boolean", "String", "SLInventory"; empty for
    // the other types.
    StrNullCLASS GetTypeName() const;
    // The first four characters of the name, three for Integer and String.
    StrNullCLASS GetTypeAbbrev() const;

    // Owner: a null object changes nothing.
    void          SetOwner(const CQuorPersist* pOwner);
    BYTE          GetOwnerClassId() const { return m_byOwnerClass; }
    QuorID        GetOwnerId() const { return m_idOwner; }
    CQuorPersist* GetOwner(SLGameDataCLASS* pGameData) const;

    // Typed getters; none checks the type.
    CHAR   GetChar() const { return static_cast<CHAR>(m_ulValue & 0xFF); }
    ULONG  GetBool() const { return m_ulValue; }
    LONG   GetLong() const { return static_cast<LONG>(m_ulValue); }
    QuorID GetStringId() const { return m_ulValue; }
    QuorID GetInventoryId() const { return m_ulValue; }
    QuorID GetBlobId() const { return m_ulValue; }
    QuorID GetPersistentListId() const { return m_ulValue; }
    // The objects the value names, with a reference for the caller, or null.
    SLStringCLASS*       GetStringObject(SLGameDataCLASS* pGameData) const;
    SLInventoryCLASS*    GetInventory(SLGameDataCLASS* pGameData) const;
    SLBlobCLASS*         GetBlob(SLGameDataCLASS* pGameData) const;
    PersistentListCLASS* GetPersistentList(SLGameDataCLASS* pGameData) const;
    // The string object's text; empty when there is none.
    StrNullCLASS GetStr(SLGameDataCLASS* pGameData) const;

    // Typed setters: clear the old value, set the type, store the value.
    void SetChar(CHAR ch, SLGameDataCLASS* pGameData);
    void SetBool(ULONG ulValue, SLGameDataCLASS* pGameData);
    void SetLong(LONG lValue, SLGameDataCLASS* pGameData);
    // A null item stores 0.
    void SetInventory(const SLInventoryCLASS* pInventory, SLGameDataCLASS* pGameData);
    void SetInventoryId(QuorID idInventory, SLGameDataCLASS* pGameData);
    // A new string object holding the text; nothing without a container.
    void SetStr(const StrCLASS& strText, SLGameDataCLASS* pGameData);

    // Deletes the owned object, then Boolean 0; nothing without a container.
    void ClearValue(SLGameDataCLASS* pGameData);
    // Stores the word as the value; neither the type nor the dirty state
    // changes (the container's add and delete operations use it).
    void SetValueId(ULONG ulValue) { m_ulValue = ulValue; }
    // Stores a value under the variable's own type.
    void SetValue(ULONG ulValue, const StrCLASS& strText);
    // The value as a word; for a String, the text's first character with the
    // text and bIsText set. 0 for the types without a value.
    ULONG GetValue(StrCLASS& strText, Boolean& bIsText) const;

    // The statements, in the current container. The result keeps the
    // variable's type; division and remainder are unsigned and keep the
    // value for a zero divisor; an Inventory variable takes only Assign.
    void Assign(const SLOperandCLASS& operand, SLTriggerCLASS* pTrigger);
    void Increment();
    void Decrement();
    void Add(const SLOperandCLASS& operand, SLTriggerCLASS* pTrigger);
    void Subtract(const SLOperandCLASS& operand, SLTriggerCLASS* pTrigger);
    void Multiply(const SLOperandCLASS& operand, SLTriggerCLASS* pTrigger);
    void Divide(const SLOperandCLASS& operand, SLTriggerCLASS* pTrigger);
    void Modulo(const SLOperandCLASS& operand, SLTriggerCLASS* pTrigger);

    // The comparisons (numbers unsigned, texts case-sensitive).
    Boolean IsEqual(const SLOperandCLASS& operand, SLTriggerCLASS* pTrigger) const;
    Boolean IsGreater(const SLOperandCLASS& operand, SLTriggerCLASS* pTrigger) const;
    // FALSE for a String longer than one character.
    Boolean IsEqual(ULONG ulValue) const;
    Boolean IsGreater(ULONG ulValue) const;

    // The statements, for the one routine that carries them out.
    enum class Op { Assign,
                    Increment,
                    Decrement,
                    Add,
                    Subtract,
                    Multiply,
                    Divide,
                    Modulo };

private:
    friend class SLFieldWalk;

    // The record after the base part, in stored order.
    template <class V, class Self>
    static void WalkFields(V& v, Self& self);

    template <class T>
    T* m_FindValueObject(LONG lClass, BYTE byType, SLGameDataCLASS* pGameData) const;
    // One statement: reads v and the operand, computes r and the new text,
    // stores them under the variable's type.
    void m_Apply(Op op, const SLOperandCLASS* pOperand, SLTriggerCLASS* pTrigger);
    // Stores r (and a String's text) under the variable's own type.
    void m_Store(ULONG ulResult, const StrCLASS& strText);
    // Sets the type and value and marks the variable changed.
    void m_SetTyped(BYTE byType, ULONG ulValue);
    // The three-way comparison of the variable with a resolved operand.
    Boolean m_Compare(const SLOperandCLASS& operand, SLTriggerCLASS* pTrigger, Boolean bGreater) const;
    // The comparison with a word; FALSE for a String longer than one
    // character.
    Boolean m_CompareWord(ULONG ulValue, Boolean bGreater) const;

    StrNullCLASS m_strName;
    ULONG        m_ulValue = 0;
    QuorID       m_idOwner = 0;
    BYTE         m_byOwnerClass = 0;
    BYTE         m_byType = VType_Boolean;
};
