#include "lib/objectdb/QuorClassLocation.h"

#include <algorithm>
#include <vector>

#include "lib/objectdb/CQuorClass.h"
#include "lib/objectdb/CQuorClassInfo.h"
#include "lib/objectdb/CQuorContainerLocation.h"
#include "lib/objectdb/CQuorDatabase.h"
#include "lib/objectdb/CQuorError.h"

namespace {

// Classes whose first index is of this class keep no recorded location.
constexpr LONG kUnrecordedIndexClass = 18;

// The objects being sent on to another database. One that comes back to a
// database while it is being sent stays there: home locations that name each
// other would otherwise send it round for ever.
std::vector<CQuorPersist*> gRouting;

class RoutingScope {
public:
    explicit RoutingScope(CQuorPersist& object) : m_object(&object) { gRouting.push_back(m_object); }
    ~RoutingScope() { gRouting.erase(std::find(gRouting.begin(), gRouting.end(), m_object)); }
    RoutingScope(const RoutingScope&) = delete;
    RoutingScope& operator=(const RoutingScope&) = delete;

private:
    CQuorPersist* m_object;
};

Boolean isRouting(const CQuorPersist& object)
{
    return std::find(gRouting.begin(), gRouting.end(), &object) != gRouting.end();
}

LONG setHome(CQuorClass* node, LONG position, LONG, void* context)
{
    node->homeRef(position).set(static_cast<CQuorContainerLocation*>(context));
    return 0;
}

// A routed object is known by one ID in both databases: its entry here names
// it and the other database stores it. The ID the first database gave it may
// already be handed out by the other, so it takes one that neither database
// has handed out, and neither will hand it out again.
void shareFreshID(CQuorPersist& object, CQuorDatabase& here, CQuorDatabase& there)
{
    const QuorID id = std::max(object.getID(), there.peekNextID());
    if (id != object.getID())
        object.setIDField(id);
    if (there.peekNextID() <= id)
        there.setNextID(id + 1);
    if (here.peekNextID() <= id)
        here.setNextID(id + 1);
}

}  // namespace

CQuorPtr QuorFindOrAddClassEntry(LONG classID, LONG& position)
{
    CQuorPtr node = QuorFindClassEntry(classID, position, TRUE);
    if (!node.isNull())
        return node;
    CQuorClassInfo* info = CQuorClassInfo::getClassInfo(classID);
    if (info == nullptr || info->fClassID != classID)
        QuorFail(kQuorErrIDIndex);
    gQuorDatabase->addClass(*info);
    node = QuorFindClassEntry(classID, position, FALSE);
    if (node.isNull())
        QuorFail(kQuorErrIDIndex);
    return node;
}

CQuorDatabase* QuorRecordedDatabase(CQuorClass& node, LONG e)
{
    CQuorLocationRef recorded = node.recordedRef(e);
    if (recorded.isEmpty())
        return nullptr;
    CQuorContainerLocation* location = recorded.resolve(node.getDatabase());
    return location ? location->openTarget() : nullptr;
}

void QuorSetClassLocation(CQuorDatabase* database, LONG classID, Boolean withSubclasses)
{
    CQuorPtr held;
    if (database != nullptr && database != gQuorDatabase) {
        CQuorContainerLocation* stored = CQuorContainerLocation::storeLocationOf(*database, gQuorDatabase);
        held = stored;
        stored->release();
    }
    auto*    location = static_cast<CQuorContainerLocation*>(held.get());
    LONG     e = 0;
    CQuorPtr node = QuorFindOrAddClassEntry(classID, e);
    auto*    cls = static_cast<CQuorClass*>(node.get());
    cls->homeRef(e).set(location);
    if (withSubclasses && cls->entry(e).subclassRoot != 0) {
        CQuorNode* subclasses = cls->getSubclassRoot(e, FALSE);
        CQuorPtr   hold(subclasses);
        QuorVisitSubclasses(subclasses, TRUE, 0, classID, setHome, location);
    }
}

void QuorRouteToLocation(CQuorPersist& object, CQuorDatabase* targetDatabase)
{
    CQuorDatabase* current = gQuorDatabase;
    const LONG     classID = object.getClassID();
    LONG           e = 0;
    CQuorPtr       node = QuorFindClassEntry(classID, e, FALSE);
    if (node.isNull())
        return;
    auto*          cls = static_cast<CQuorClass*>(node.get());
    CQuorDatabase* holder = nullptr;  // the other database that holds the object
    CQuorPtr       held;              // the location that leads there

    // Locations stay in the database that names them: finding a location by
    // its ID must never need another location.
    if (!object.hasRecord() && !isRouting(object) && dynamic_cast<CQuorLocation*>(&object) == nullptr) {
        if (targetDatabase != nullptr) {
            if (targetDatabase == current)
                return;
            holder = targetDatabase;
        } else if (!cls->homeRef(e).isEmpty()) {
            holder = cls->homeRef(e).openDatabase(current);
            held = cls->entry(e).homeObject;
        } else if (CQuorDatabase* fallback = current->getClassLocation(0)) {
            holder = fallback;
            held = current->getDefaultLocation();
        }
        if (holder == current) {
            holder = nullptr;
            held = nullptr;
        }
        if (holder != nullptr) {
            RoutingScope routing(object);
            shareFreshID(object, *current, *holder);
            holder->addObject(&object);
        }
    }

    const CQuorClass::Entry& entry = cls->entry(e);
    if (entry.descCount > 0 && entry.desc[0].indexClass == kUnrecordedIndexClass)
        return;
    if (holder == nullptr && object.hasRecord())
        holder = object.getDatabase();
    if (holder == nullptr || holder == current || !cls->recordedRef(e).isEmpty())
        return;
    if (held.isNull()) {
        CQuorContainerLocation* stored = CQuorContainerLocation::storeLocationOf(*holder, current);
        held = stored;
        stored->release();
        // Storing the location may have moved the class's entry.
        node = QuorFindClassEntry(classID, e, FALSE);
        if (node.isNull())
            QuorFail(kQuorErrIDIndex);
        cls = static_cast<CQuorClass*>(node.get());
    }
    cls->recordedRef(e).set(static_cast<CQuorContainerLocation*>(held.get()));
}
