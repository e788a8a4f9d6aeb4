// The class-directory walk of the fuzz harness, shared with the tests that
// replay its finds: opens a database file and walks its class directory,
// every class entry and its subclasses, every object of every class through
// its ID index and again through a class iterator, every persistent list and
// its elements, every stored query run, a query over every long index, and a
// function applied through the whole directory. Every walk runs to its end;
// the input's time budget (WalkBudget.h) is checked at each step.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "fuzz/OpenWalkClose.h"
#include "fuzz/WalkBudget.h"
#include "lib/persist/DatabaseCLASS.h"
#include "lib/persist/PersistentListCLASS.h"
#include "lib/persist/tPersistentRef.h"
#include "lib/objectdb/CQuorClass.h"
#include "lib/objectdb/CQuorClassDirectory.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/CQuorIndexIterator.h"
#include "lib/objectdb/CQuorLongIndex.h"
#include "lib/objectdb/CQuorQuery.h"

namespace classdirwalk {

inline LONG checkBudget(CQuorPersist*, LONG, LONG, LONG)
{
    fuzz::WalkBudget::check();
    return 0;
}

inline LONG collectClass(CQuorClass* node, LONG e, LONG, void* context)
{
    auto& classes = *static_cast<std::vector<LONG>*>(context);
    if (classes.size() < 512)
        classes.push_back(node->entry(e).classID);
    return 0;
}

inline void walk(CQuorDatabase& db)
{
    CQuorCurrentScope current(&db);
    std::vector<LONG> classes;
    QuorVisitClasses(0, 0, TRUE, TRUE, collectClass, &classes);
    for (LONG classID : classes) {
        (void)QuorCountObjects(classID, TRUE);
        const auto objects = QuorListClassObjects(classID, FALSE);
        for (const auto& [objectClass, id] : objects) {
            fuzz::WalkBudget::check();
            tPersistentRef<CQuorPersist> object(QuorFindObject(objectClass, id, &db));
            if (object.m_pObject == nullptr)
                continue;
            if (auto* query = dynamic_cast<CQuorQuery*>(object.m_pObject))
                query->run();
            if (auto* list = dynamic_cast<PersistentListCLASS*>(object.m_pObject)) {
                auto& stash = list->GetStashList();
                if (stash.CreateIterator())
                    for (stash.GoFirst(); stash.HaveCurr(); stash.GoNext()) {
                        fuzz::WalkBudget::check();
                        (void)stash.GetCurr();
                    }
            }
        }
        CQuorLongSelect all(QuorCode("lval"), 0);
        all.fMask = 7;
        for (CQuorPersist* object : QuorSelectObjects(classID, &all, FALSE))
            object->release();
        auto iterator = db.createIterator(classID, TRUE, nullptr, TRUE, TRUE);
        for (CQuorPersist* o = iterator->currentObject(); o != nullptr; o = iterator->nextObject())
            fuzz::WalkBudget::check();
    }
    CQuorPtr root(QuorGetClassRoot(FALSE));
    if (!root.isNull()) {
        CQuorGlobalScope<LONG> leaf(gQuorLeafClass, kQuorClassDirectory);
        (void)root->apply(checkBudget, 0, 1, 0);
    }
}

// Opens the file, walks it and closes it; answers the open's result, else
// the code of the object-database error that ended the walk, else the
// close's result. The classes the walk meets must be registered.
inline SHORT walkFile(const std::string& path)
{
    SHORT       closed = noErr;
    const SHORT result = fuzz::OpenWalkClose<DatabaseCLASS>(
        path, [](DatabaseCLASS& db) { walk(db); }, closed);
    return result != noErr ? result : closed;
}

}  // namespace classdirwalk
