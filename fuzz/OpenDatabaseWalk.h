#pragma once

// What the database-opener harness does with each input, shared with the
// test that replays its finds: writes the bytes to a file, opens it as a
// database and walks what it finds: the header, the free list, a blob record
// and a file location after the header, then allocations and releases sized
// by the input's last bytes, a commit in place and a compacting one.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "fuzz/OpenWalkClose.h"
#include "fuzz/WalkBudget.h"
#include "lib/objectdb/CQuorBlob.h"
#include "lib/objectdb/CQuorBufferStream.h"
#include "lib/objectdb/CQuorDatabase.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/CQuorFileLocation.h"
#include "lib/objectdb/CQuorFreeList.h"
#include "lib/objectdb/CQuorNode.h"
#include "lib/objectdb/QuorAppBaseCLASS.h"
#include "lib/objectdb/QuorSearchContext.h"

namespace fuzz {

inline void WalkFreeList(CQuorDatabase& db)
{
    CQuorGlobalScope<LONG> leafClass(gQuorLeafClass, kQuorClassFreeList);
    CQuorNode*             root = db.getFreeList();
    CQuorLeafWalk          leaves;
    for (CQuorNode* leaf = root ? root->firstLeaf() : nullptr; leaf != nullptr; leaf = leaves.next(leaf))
        WalkBudget::check();
}

// Reads the record at 256 as an object of type T and lets check look at it;
// the object is unmarked again before it goes, whatever happens.
template <typename T, typename Check>
void ReadRecordAt256(CQuorDatabase& db, T& object, Check check)
{
    object.setMark(256);
    try {
        object.readObject(*db.getStream(), 0);
        check(object);
    } catch (...) {
        object.setMark(0);
        throw;
    }
    object.setMark(0);
}

inline void Walk(CQuorDatabase& db, std::span<const std::uint8_t> data)
{
    WalkFreeList(db);
    if (db.getLength() >= 272) {
        CQuorBlob blob;
        ReadRecordAt256(db, blob, [](CQuorBlob& b) { b.blob().getData(); });
    }
    if (db.getLength() >= 288) {
        auto* location = new CQuorFileLocation();
        try {
            ReadRecordAt256(db, *location, [](CQuorFileLocation& l) { (void)l.getPath(); });
        } catch (...) {
            location->release();
            throw;
        }
        location->release();
    }
    // Sizes from the input's last bytes drive allocations and releases
    // through whatever free list the file holds.
    const auto length = [&data](std::size_t i) {
        return data.size() > i ? LONG(data[data.size() - 1 - i]) * 8 + 8 : 24;
    };
    ULONG blocks[8] = {};
    for (std::size_t i = 0; i < 8; ++i)
        blocks[i] = QuorAllocateSpace(length(i));
    for (std::size_t i = 0; i < 8; i += 2)
        QuorFreeSpace(blocks[i], length(i));
    db.commit();
    QuorFindFreeBlock(16, 0, FALSE);
    db.commit(TRUE);
}

// Answers the open's error, else the code of the database error the walk
// raised, else noErr. A crash, a hang or an out-of-bounds read is a fault.
inline SHORT OpenAndWalk(const std::string& path, std::span<const std::uint8_t> data)
{
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data.data(), 1, data.size(), f);
        std::fclose(f);
    }
    SHORT       closed = noErr;
    const SHORT result =
        OpenWalkClose<CQuorDatabase>(
            path, [data](CQuorDatabase& db) { Walk(db, data); }, closed);
    QuorGetApp()->runTasks(0);
    return result;
}

}  // namespace fuzz
