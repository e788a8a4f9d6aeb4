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
                const ULONG a = QuorAllocateSpace(24);
                const ULONG b = QuorAllocateSpace(300);
                QuorFreeSpace(a, 24);
                QuorFreeSpace(b, 300);
                db.commit();
            } catch (const CQuorError&) {
            }
            db.close(TRUE);
        }
        gQuorDatabase = nullptr;
    }
    QuorGetApp()->runTasks(0);
    return 0;
}
