// Opens arbitrary bytes as a database and walks what it finds: the header,
// the free list, a blob record after the header, and an allocation, a release
// and a commit. Every failure must be a clean object-database error.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "objectdb/CQuorBlob.h"
#include "objectdb/CQuorBufferStream.h"
#include "objectdb/CQuorClassInfo.h"
#include "objectdb/CQuorDatabase.h"
#include "objectdb/CQuorError.h"
#include "objectdb/CQuorFileLocation.h"
#include "objectdb/CQuorFreeList.h"
#include "objectdb/CQuorNode.h"
#include "objectdb/QuorAppBaseCLASS.h"

namespace {

void walkFreeList(CQuorDatabase& db)
{
    const LONG saved = gQuorLeafClass;
    gQuorLeafClass = kQuorClassFreeList;
    try {
        CQuorNode* root = db.getFreeList();
        int leaves = 0;
        for (CQuorNode* leaf = root ? root->firstLeaf() : nullptr; leaf && leaves < 10000; ++leaves)
            leaf = leaf->nextLeaf();
    } catch (...) {
        gQuorLeafClass = saved;
        throw;
    }
    gQuorLeafClass = saved;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = "/tmp/skyloom-fuzz-" + std::to_string(getpid()) + ".hdb";
    static const bool registered = [] {
        QuorRegisterBaseClasses();
        return true;
    }();
    (void)registered;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    {
        CQuorDatabase db;
        db.setFilePath(path);
        if (db.open(kQuorAccessBoth, FALSE) == noErr) {
            gQuorDatabase = &db;
            try {
                walkFreeList(db);
                if (db.getLength() >= 272) {
                    CQuorBlob blob;
                    blob.setMark(256);
                    try {
                        blob.readObject(*db.getStream(), 0);
                        blob.blob().getData();
                    } catch (...) {
                        blob.setMark(0);
                        throw;
                    }
                    blob.setMark(0);
                }
                if (db.getLength() >= 288) {
                    auto* location = new CQuorFileLocation();
                    location->setMark(256);
                    try {
                        location->readObject(*db.getStream(), 0);
                        (void)location->getPath();
                    } catch (...) {
                        location->setMark(0);
                        location->release();
                        throw;
                    }
                    location->setMark(0);
                    location->release();
                }
                // Sizes from the input's last bytes drive allocations and
                // releases through whatever free list the file holds.
                ULONG blocks[8] = {};
                for (int i = 0; i < 8; ++i) {
                    const LONG length = size > std::size_t(i) ? LONG(data[size - 1 - i]) * 8 + 8 : 24;
                    blocks[i] = QuorAllocateSpace(length);
                }
                for (int i = 0; i < 8; i += 2) {
                    const LONG length = size > std::size_t(i) ? LONG(data[size - 1 - i]) * 8 + 8 : 24;
                    QuorFreeSpace(blocks[i], length);
                }
                db.commit();
                QuorFindFreeBlock(16, 0, FALSE);
                db.commit(TRUE);
            } catch (const CQuorError&) {
            }
            db.close(TRUE);
        }
        gQuorDatabase = nullptr;
    }
    QuorGetApp()->runTasks(0);
    return 0;
}
