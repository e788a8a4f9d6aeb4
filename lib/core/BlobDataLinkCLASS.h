#pragma once

#include <memory>

#include "lib/core/Types.h"

class CQuorStream;
class CQuorDatabase;

// What the core classes need of the object database's blob holder: a block of
// bytes kept apart from an object's record, with only its file position and
// length stored in the record. The object database implements it and
// registers a maker; the string that makes a holder owns it. Destroying a
// holder releases its bytes (and takes them off the database memory total).
// Used on the main thread only.
class BlobDataLinkCLASS {
public:
    virtual ~BlobDataLinkCLASS() = default;

    // The bytes, loaded from the file on first use; null when there are none.
    virtual const BYTE* getData() = 0;
    // Number of bytes getData answers (0 when none).
    virtual ULONG getSize() = 0;
    // Takes a copy of the bytes as the new contents and marks the holder dirty;
    // a null pointer or a size of 0 leaves it without bytes.
    virtual void setDataCopy(const BYTE* pBytes, ULONG ulSize) = 0;
    // The holder's part of a record: file position and length (and the bytes
    // themselves when they are dirty, for writing).
    virtual void readObject(CQuorStream* pStream, ULONG ulTag) = 0;
    virtual void writeObject(CQuorStream* pStream, ULONG ulTag) = 0;
    // FALSE while busy, without file space, or when neither dirty nor asked to
    // load; otherwise loads (fLoad) and moves (fMove) the bytes block.
    virtual Boolean relocate(Boolean fLoad, Boolean fMove) = 0;
    // Reserves file space for the bytes when there is none yet (unless the
    // holder is not stored or has no bytes) and marks it dirty.
    virtual void allocate() = 0;
    // Frees the file space, if any (unless the holder is not stored).
    virtual void freeSpace() = 0;

    // How the object database makes holders and sizes file positions.
    using MakerFn = std::unique_ptr<BlobDataLinkCLASS> (*)(CQuorDatabase* pDatabase);
    using IDSizeFn = ULONG (*)(CQuorStream* pStream);

    // Registers the object database's side; null functions unregister it.
    static void Register(MakerFn pfnMaker, IDSizeFn pfnIDSize);
    // A new holder owned by the database; null when no maker is registered or
    // no database is given.
    static std::unique_ptr<BlobDataLinkCLASS> Make(CQuorDatabase* pDatabase);
    // Bytes of a file position in the stream's records (4 when nothing is
    // registered).
    static ULONG GetIDSize(CQuorStream* pStream);
};
