#pragma once

#include <utility>
#include <vector>

#include "lib/objectdb/CQuorClassDirectoryLink.h"

class CQuorNode;
class CQuorSelect;

// The class directory and class indexes behind a database: entering and
// removing objects in every index of their class, finding them by class and
// key, counting, visiting classes. Installed by QuorRegisterIndexClasses.
class CQuorClassDirectory final : public CQuorClassDirectoryLink {
public:
    void          visitClasses(CQuorDatabase& db, Boolean all) override;
    CQuorPersist* loadClassRoot(CQuorDatabase& db, ULONG position) override;
    ULONG         convertClassRoot(CQuorDatabase& db, const CQuorFileFormat& from, const CQuorFileFormat& to) override;
    void          addToIndexes(CQuorDatabase& db, CQuorPersist& object) override;
    void          removeFromIndexes(CQuorDatabase& db, CQuorPersist& object) override;
    CQuorPersist* findObject(CQuorDatabase& db, LONG classID, void* key, Boolean flag, QuorFindCallback a,
                             QuorObjectList* b, LONG index) override;
    Boolean       addClass(CQuorDatabase& db, CQuorClassInfo& info) override;
    LONG          countObjects(CQuorDatabase& db, LONG classID, Boolean deep) override;
    Boolean       checkIndexes(CQuorDatabase& db) override;
};

// Registers the directory's node classes (3, 4, 7, 11, -7, -8), the part
// manager (10), and installs the directory behind every database.
void QuorRegisterIndexClasses();

// Enters an object in every index of its class (and the shared indexes of
// its ancestors) of the current database and counts it. A new object is
// first stored in the target database, or where its class lives when that
// is another database (QuorRouteToLocation).
void QuorAddToClassIndexes(CQuorPersist& object, CQuorDatabase* targetDatabase = nullptr);
void QuorRemoveFromClassIndexes(CQuorPersist& object);
// Enters one object in one tree under the current search context; answers a
// new root when the tree grew one.
CQuorNode* QuorInsertIntoIndex(CQuorNode* root, CQuorPersist& object);

// Every object of a class (and its subclasses) whose entry in the index on the
// select's field matches the select, in index order, each with one reference
// for the caller. Without a select or an index on its field the class's ID
// index is walked and every object tested. Works on the current database.
std::vector<CQuorPersist*> QuorSelectObjects(LONG classID, CQuorSelect* select, Boolean withSubclasses);

// The (class, ID) of every object of a class (and its subclasses) of the
// current database, class by class in ID order, without loading them.
std::vector<std::pair<LONG, QuorID>> QuorListClassObjects(LONG classID, Boolean withSubclasses);
