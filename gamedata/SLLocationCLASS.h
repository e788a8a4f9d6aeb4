#pragma once

#include "gamedata/SLViewPointCLASS.h"
#include "gamedata/tSLListCLASS.h"
#include "gamedata/tSLNamedCLASS.h"

class SLAssetRefCLASS;
class SLAssetRefListCLASS;
class SLNodeCLASS;

// A location of the place hierarchy (class 41, stored under the class name
// "SLLocaton", static database): its ordered view points, name object, asset
// list, trigger list and disc number. While the engine holds the node
// active, the location is linked to it (never stored): by id in the
// container, and by one counted reference while the location is loaded.
// Reference-counted; single-threaded.
//
// Record after the base part, big-endian:
//   tag size field
//   101  --  view-point list (part reference)
//   102  4   name id
//   103  4   asset-reference list id (class 54)
//   104  4   trigger-list id (class 82)
//   105  1   disc number, unsigned
class SLLocationCLASS final : public tSLTriggerOwnerCLASS<tSLNamedCLASS<tSLListOwnerCLASS<SLViewPointCLASS>>> {
public:
    using tSLTriggerOwnerCLASS::tSLTriggerOwnerCLASS;
    SLLocationCLASS() = default;
    ~SLLocationCLASS() override;

    static SLLocationCLASS* Create() { return SLNewObject<SLLocationCLASS>(); }

    Boolean Test() override;
    LONG    getClassID() const override { return kSLLocationClass; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override;
    void    readObject(CQuorStream& stream, ULONG tag) override;
    void    writeObject(CQuorStream& stream, ULONG tag) override;

    QuorID GetAssetRefListDbId() const { return m_idAssets; }
    void   SetAssetRefListDbId(QuorID idList);
    // The asset list (class 54) with one reference, or null.
    SLAssetRefListCLASS* GetAssetRefList(SLGameDataCLASS* pgd = nullptr) const;
    // The first asset of that list with one reference; null without a list
    // or when it is empty.
    SLAssetRefCLASS* GetFirstAssetRef(SLGameDataCLASS* pgd = nullptr) const;
    BYTE             GetDisc() const { return m_byDisc; }
    void             SetDisc(BYTE byDisc);

    // The run-time node (see qfGetPlaceParent): valid while the location is
    // held; null when none.
    SLNodeCLASS* GetNode() const;
    // Links the location to the node (null: none), held while the location
    // is loaded and kept by id in the current container; never stored.
    void SetNode(SLNodeCLASS* pNode);

    // View-point lists by id, names as text through the current container,
    // asset lists, trigger lists and discs; locations have no order.
    Boolean operator==(const SLLocationCLASS& other) const;
    Boolean operator>(const SLLocationCLASS&) const { return FALSE; }

private:
    friend class SLFieldWalk;

    // The record after the base part, in stored order.
    template <class V, class Self>
    static void WalkFields(V& v, Self& self);

    QuorID               m_idAssets = 0;
    BYTE                 m_byDisc = 0;
    mutable SLNodeCLASS* m_pNode = nullptr;  // held
};
