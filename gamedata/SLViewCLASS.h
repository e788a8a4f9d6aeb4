#pragma once

#include "gamedata/tSLNamedCLASS.h"

class SLAssetRefCLASS;
class SLAssetRefListCLASS;
class SLCharViewListCLASS;
class SLExplorableListCLASS;
class SLNav_ListCLASS;
class SLViewPointCLASS;

// One picture of the game (class 43, static database): named either by a
// compass direction kept in the record or by a name object, with the ids of
// its five lists (media, character views, links, explorables, triggers).
// While the engine holds the location active, the view is linked to its
// view point (never stored): by id in the container, and by one counted
// reference while the view is loaded. Reference-counted; single-threaded.
//
// Record after the base part, 4 bytes each, big-endian:
//   tag field
//   101 direction 0 to 8, or the name object's id (9 and above), signed
//   102 asset-reference list id (class 54)
//   103 character-view list id (class 46)
//   104 navigation-link list id (class 52)
//   105 explorable list id (class 56)
//   106 trigger-list id (class 82)
class SLViewCLASS final : public tSLTriggerOwnerCLASS<CQuorPersist> {
public:
    enum : LONG { lDIRECTION_LAST = 8,
                  lDIRECTION_NAMED = 10 };

    SLViewCLASS() = default;
    // Marks the view changed.
    explicit SLViewCLASS(LONG lDirection);
    // SetName with the name, then the description as SetDescription stores it.
    SLViewCLASS(const StrCLASS& strName, const StrCLASS& strDescription, SLGameDataCLASS* pgd = nullptr);
    ~SLViewCLASS() override;

    static SLViewCLASS* Create() { return SLNewObject<SLViewCLASS>(); }

    Boolean Test() override;
    LONG    getClassID() const override { return kSLViewClass; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override;
    void    readObject(CQuorStream& stream, ULONG tag) override;
    void    writeObject(CQuorStream& stream, ULONG tag) override;

    // A direction's text, or the name object's name; empty for direction 0,
    // a negative field, or a name without a container.
    StrNullCLASS GetName(SLGameDataCLASS* pgd = nullptr) const;
    // Empty for a direction; otherwise the name object's description.
    StrNullCLASS GetDescription(SLGameDataCLASS* pgd = nullptr) const;
    // The direction 0 to 8; 10 when the view has a name object; 0 for a
    // negative field.
    LONG GetDirection() const;
    // A direction's text (any case) on a view without a description stores
    // the direction; any other text goes to the name object.
    void SetName(const StrCLASS& strName, SLGameDataCLASS* pgd = nullptr);
    // Moves a direction into a name object of that name and stores the text
    // as its description; nothing for an empty text.
    void SetDescription(const StrCLASS& strDescription, SLGameDataCLASS* pgd = nullptr);
    void SetDirection(LONG lDirection);
    void SetNameDbId(LONG lValue) { SetDirection(lValue); }
    LONG GetNameDbId() const { return m_lNameOrDirection; }

    QuorID GetAssetRefListDbId() const { return m_idAssets; }
    QuorID GetCharViewListDbId() const { return m_idCharViews; }
    QuorID GetNavListDbId() const { return m_idNavs; }
    QuorID GetExplorableListDbId() const { return m_idExplorables; }
    void   SetAssetRefListDbId(QuorID idList);
    void   SetCharViewListDbId(QuorID idList);
    void   SetNavListDbId(QuorID idList);
    void   SetExplorableListDbId(QuorID idList);
    // Each list with one reference, or null.
    SLAssetRefListCLASS*   GetAssetRefList(SLGameDataCLASS* pgd = nullptr) const;
    SLCharViewListCLASS*   GetCharViewList(SLGameDataCLASS* pgd = nullptr) const;
    SLNav_ListCLASS*       GetNavList(SLGameDataCLASS* pgd = nullptr) const;
    SLExplorableListCLASS* GetExplorableList(SLGameDataCLASS* pgd = nullptr) const;
    // The first asset of the media list with one reference, or null.
    SLAssetRefCLASS* GetFirstAssetRef(SLGameDataCLASS* pgd = nullptr) const;
    // Sets the six stored fields to 0 without marking the view changed.
    void Clear();

    // The run-time view point (see qfGetPlaceParent): valid while the view
    // is held; null when none.
    SLViewPointCLASS* GetViewPoint() const;
    // Links the view to the view point (null: none), held while the view is
    // loaded and kept by id in the current container; never stored.
    void SetViewPoint(SLViewPointCLASS* pViewPoint);

    // Names as text through the current container and the five list ids;
    // views have no order.
    Boolean operator==(const SLViewCLASS& other) const;
    Boolean operator>(const SLViewCLASS&) const { return FALSE; }

private:
    friend class SLFieldWalk;

    // The record after the base part, in stored order.
    template <class V, class Self>
    static void WalkFields(V& v, Self& self);

    Boolean HoldsDirection() const { return m_lNameOrDirection >= 0 && m_lNameOrDirection <= lDIRECTION_LAST; }
    // The name object's id; 0 when the field holds a direction or is negative.
    QuorID NameId() const { return m_lNameOrDirection > lDIRECTION_LAST ? QuorID(m_lNameOrDirection) : 0; }
    // Stores the name (and the description when given) in the name object.
    void StoreInNameObject(const StrCLASS& strName, const StrCLASS* pstrDescription, SLGameDataCLASS* pgd);

    LONG                      m_lNameOrDirection = 0;
    QuorID                    m_idAssets = 0;
    QuorID                    m_idCharViews = 0;
    QuorID                    m_idNavs = 0;
    QuorID                    m_idExplorables = 0;
    mutable SLViewPointCLASS* m_pViewPoint = nullptr;  // held
};
