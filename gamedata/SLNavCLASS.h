#pragma once

#include "gamedata/tSLNamedCLASS.h"

class SLHotSpotCLASS;
class SLViewCLASS;

// A navigation link (class 51, static database): the place in a view that
// leads to another view, named by its destination view, its hot spot and its
// trigger list, all by id. Reference-counted; single-threaded.
//
// Record after the base part, 4 bytes each, big-endian:
//   tag field
//   101 destination view id (class 43)
//   102 hot-spot id (class 57)
//   103 trigger-list id (class 82)
class SLNavCLASS final : public tSLTriggerOwnerCLASS<CQuorPersist> {
public:
    static SLNavCLASS* Create() { return SLNewObject<SLNavCLASS>(); }

    Boolean Test() override;
    LONG    getClassID() const override { return kSLNavClass; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override;
    void    readObject(CQuorStream& stream, ULONG tag) override;
    void    writeObject(CQuorStream& stream, ULONG tag) override;

    QuorID GetDestViewDbId() const { return m_idDestView; }
    void   SetDestViewDbId(QuorID idView);
    // The destination view (class 43) with one reference, or null.
    SLViewCLASS* GetDestView(SLGameDataCLASS* pgd = nullptr) const;
    QuorID       GetHotSpotDbId() const { return m_idHotSpot; }
    void         SetHotSpotDbId(QuorID idHotSpot);
    // The hot spot (class 57) with one reference, or null.
    SLHotSpotCLASS* GetHotSpot(SLGameDataCLASS* pgd = nullptr) const;

    // The link's display text through the current container: the hot spot's
    // name, or else its cursor's name, the destination and the rectangle;
    // empty without a hot spot.
    StrNullCLASS GetName() const;

    // The three ids; links have no order.
    Boolean operator==(const SLNavCLASS& other) const;
    Boolean operator>(const SLNavCLASS&) const { return FALSE; }

private:
    friend class SLFieldWalk;

    // The record after the base part, in stored order.
    template <class V, class Self>
    static void WalkFields(V& v, Self& self);

    QuorID m_idDestView = 0;
    QuorID m_idHotSpot = 0;
};
