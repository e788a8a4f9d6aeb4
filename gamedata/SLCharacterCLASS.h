#pragma once

#include "gamedata/tSLNamedCLASS.h"

// A person of the story (class 44, static database): its name object by id.
// Reference-counted; single-threaded.
//
// Record after the base part: the name id under tag 101, 4 bytes big-endian.
class SLCharacterCLASS : public tSLNamedCLASS<CQuorPersist> {
public:
    using tSLNamedCLASS::tSLNamedCLASS;

    static SLCharacterCLASS* Create() { return SLNewObject<SLCharacterCLASS>(); }

    Boolean Test() override;
    LONG    getClassID() const override { return kSLCharacterClass; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override;
    void    readObject(CQuorStream& stream, ULONG tag) override;
    void    writeObject(CQuorStream& stream, ULONG tag) override;

private:
    friend class SLFieldWalk;

    // The record after the base part, in stored order.
    template <class V, class Self>
    static void WalkFields(V& v, Self& self);
};
