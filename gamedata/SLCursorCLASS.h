#pragma once

#include "gamedata/SLPointCLASS.h"
#include "gamedata/tSLNamedCLASS.h"

class SLAssetRefCLASS;
class SLAssetRefListCLASS;
class SLGameDataCLASS;

// A named mouse-cursor image of the static database (class 61): the point of
// the image placed at the mouse position, the name object and the list of
// image assets. Reference-counted; single-threaded.
//
// Record after the base part, big-endian:
//   tag size field
//   101  4   attachment point (horizontal, vertical: 16 bits each)
//   102  4   name id
//   103  4   image asset-reference list id (class 54)
class SLCursorCLASS final : public tSLNamedCLASS<CQuorPersist> {
public:
    using tSLNamedCLASS::tSLNamedCLASS;

    static SLCursorCLASS* Create() { return SLNewObject<SLCursorCLASS>(); }

    Boolean Test() override;
    LONG    getClassID() const override { return kSLCursorClass; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override;
    void    readObject(CQuorStream& stream, ULONG tag) override;
    void    writeObject(CQuorStream& stream, ULONG tag) override;

    QuorID GetNameId() const { return GetNameDbId(); }
    void   SetNameId(QuorID idName) { SetNameDbId(idName); }

    const SLPointCLASS& GetMouseAttachmentPoint() const { return m_ptAttach; }
    void                SetAttachPoint(const PointCLASS& pt);
    QuorID              GetAssetRefListId() const { return m_idImages; }
    void                SetAssetRefListId(QuorID idList);
    // The image list (class 54) with one reference, or null.
    SLAssetRefListCLASS* GetAssetRefList(SLGameDataCLASS* pgd = nullptr) const;

private:
    friend class SLFieldWalk;

    // The record after the base part, in stored order.
    template <class V, class Self>
    static void WalkFields(V& v, Self& self);

    SLPointCLASS m_ptAttach;
    QuorID       m_idImages = 0;
};
