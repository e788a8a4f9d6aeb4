#pragma once

#include "gamedata/GameDataClassIDs.h"
#include "lib/core/StrCLASS.h"
#include "lib/objectdb/CQuorPersist.h"

// The value of a string variable (class 80, dynamic database). Made by
// Create or by the registry when read; counted. Single-threaded.
//
// Record after the base part:
//   101 text (string: side-block position, length)
class SLStringCLASS final : public CQuorPersist {
public:
    SLStringCLASS() = default;
    explicit SLStringCLASS(const StrCLASS& scText);
    explicit SLStringCLASS(const CHAR* pszText);

    Boolean Test() override;
    LONG    getClassID() const override { return kSLStringClass; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override;
    Boolean commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep) override;
    void    readObject(CQuorStream& stream, ULONG tag) override;
    void    writeObject(CQuorStream& stream, ULONG tag) override;
    void    allocateFileSpace() override;
    void    freeFileSpace() override;

    // Null when no memory can be had within the budget.
    static SLStringCLASS* Create();

    SLStringCLASS*  SetStr(const StrCLASS& scText);
    SLStringCLASS*  SetStr(const CHAR* pszText);
    const StrCLASS& GetStr() const { return m_scText; }
    // For changing in place: the object is marked changed first.
    StrCLASS& GetStrRef();
    // Null for a null text.
    const CHAR* GetText() const { return m_scText; }

private:
    friend class SLFieldWalk;

    // The record after the base part, in stored order.
    template <class V, class Self>
    static void WalkFields(V& v, Self& self);

    StrCLASS m_scText;
};
