#pragma once

#include "gamedata/SLPointCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "gamedata/tSLListCLASS.h"
#include "gamedata/tSLNamedCLASS.h"

class SLLocationCLASS;

// A view point of the place hierarchy (class 42, static database): its
// ordered views, floor-plan position, name object and trigger list. While
// the engine holds the location active, the view point is linked to it
// (never stored): by id in the container, and by one counted reference
// while the view point is loaded. Reference-counted; single-threaded.
//
// Record after the base part, big-endian:
//   tag size field
//   101  --  view list (part reference)
//   102  4   floor-plan position (horizontal, vertical: 16 bits each)
//   103  4   name id
//   104  4   trigger-list id (class 82)
class SLViewPointCLASS final : public tSLTriggerOwnerCLASS<tSLNamedCLASS<tSLListOwnerCLASS<SLViewCLASS>>> {
public:
    using tSLTriggerOwnerCLASS::tSLTriggerOwnerCLASS;
    SLViewPointCLASS() = default;
    ~SLViewPointCLASS() override;

    static SLViewPointCLASS* Create() { return SLNewObject<SLViewPointCLASS>(); }

    Boolean Test() override;
    LONG    getClassID() const override { return kSLViewPointClass; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override;
    void    readObject(CQuorStream& stream, ULONG tag) override;
    void    writeObject(CQuorStream& stream, ULONG tag) override;

    const SLPointCLASS& GetFloorPlanPos() const { return m_ptFloorPlan; }
    void                SetFloorPlanPos(const PointCLASS& pt);

    // The run-time location (see qfGetPlaceParent): valid while the view
    // point is held; null when none.
    SLLocationCLASS* GetLocation() const;
    // Links the view point to the location (null: none), held while the view
    // point is loaded and kept by id in the current container; never stored.
    void SetLocation(SLLocationCLASS* pLocation);

    // View lists by id, floor-plan positions, names as text through the
    // current container and trigger lists; view points have no order.
    Boolean operator==(const SLViewPointCLASS& other) const;
    Boolean operator>(const SLViewPointCLASS&) const { return FALSE; }

private:
    friend class SLFieldWalk;

    // The record after the base part, in stored order.
    template <class V, class Self>
    static void WalkFields(V& v, Self& self);

    SLPointCLASS             m_ptFloorPlan;
    mutable SLLocationCLASS* m_pLocation = nullptr;  // held
};
