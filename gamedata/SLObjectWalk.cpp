/*
 * Gathers ids by walking the stored objects of one class, holding each object just long enough to
 * read its id.
 */
#include "gamedata/SLObjectWalk.h"

#include "gamedata/SLObjectLoaderCLASS.h"
#include "lib/objectdb/CQuorError.h"

std::vector<QuorID> qfObjectIds(SLGameDataCLASS* pgd, LONG classID)
{
    std::vector<QuorID> ids;
    try {
        SLObjectLoaderCLASS loader(classID, pgd);
        for (loader.First(); loader.IsLoaded(); loader.Next()) {
            tPersistentRef<CQuorPersist> object(loader.GetObject());
            // An object that cannot be read, or whose class is not exactly the one asked for, is
            // passed over.
            if (object.m_pObject != nullptr && object->getClassID() == classID)
                ids.push_back(object->getID());
        }
    } catch (const CQuorError&) {
        // A damaged file ends the walk with what was found.
    }
    return ids;
}
