#pragma once

#include "lib/core/RootCLASS.h"

class CQuorStream;
class CQuorDatabase;

// A member of a persistent object that keeps its data in the object database
// apart from the object's record (a string's text, stored as a blob). The
// owning object's reader and writer drive it through these operations.
class PersistFieldCLASS : public RootCLASS {
public:
    Boolean Test() override = 0;
    virtual ~PersistFieldCLASS() = default;

    virtual void    WriteField(CQuorStream* pStream, ULONG ulTag) = 0;
    virtual void    ReadField(CQuorStream* pStream, ULONG ulTag, CQuorDatabase* pDatabase) = 0;
    virtual Boolean RelocateField(ULONG ulReserved, Boolean fLoad, Boolean fMove) = 0;
    virtual void    PrepareField(CQuorDatabase* pDatabase) = 0;
    virtual void    FreeField() = 0;
    // Bytes the field occupies in a record of the stream.
    virtual ULONG GetFieldFileLength(CQuorStream* pStream) = 0;

protected:
    PersistFieldCLASS() = default;
    PersistFieldCLASS(const PersistFieldCLASS&) = default;
    PersistFieldCLASS& operator=(const PersistFieldCLASS&) = default;
};
