#pragma once

#include "gamedata/SLLocationCLASS.h"
#include "gamedata/tSLListCLASS.h"
#include "gamedata/tSLNamedCLASS.h"

// A node of the place hierarchy (class 40, static database): its ordered
// locations, its name object and its trigger list, all by id.
// Reference-counted; single-threaded.
//
// Record after the base part, big-endian:
//   tag size field
//   101  --  location list (part reference)
//   102  4   name id
//   103  4   trigger-list id (class 82)
class SLNodeCLASS final : public tSLTriggerOwnerCLASS<tSLNamedCLASS<tSLListOwnerCLASS<SLLocationCLASS>>> {
public:
    using tSLTriggerOwnerCLASS::tSLTriggerOwnerCLASS;

    static SLNodeCLASS* Create() { return SLNewObject<SLNodeCLASS>(); }

    Boolean Test() override;
    LONG    getClassID() const override { return kSLNodeClass; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override;
    void    readObject(CQuorStream& stream, ULONG tag) override;
    void    writeObject(CQuorStream& stream, ULONG tag) override;

private:
    friend class SLFieldWalk;

    // The record after the base part, in stored order.
    template <class V, class Self>
    static void WalkFields(V& v, Self& self);
};
