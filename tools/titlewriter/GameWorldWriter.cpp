/*
 * Builds a title's game data for tools and tests: GameWorldWriter owns the open data and hands out
 * IDs, while the places, values and actions helpers create objects and link them through it. An
 * object generally gets its ID by being added to the data, and links store IDs, so the target of a
 * link is added first. Failed steps go through Check, which records them and lets the work
 * continue. Reopen commits and replaces the data object, ending any older format on the way.
 */
#include "tools/titlewriter/GameWorldWriter.h"

#include <utility>

#include "gamedata/GameDataRegistry.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLGameDatabaseCLASS.h"
#include "gamedata/SLHotSpotCLASS.h"
#include "gamedata/SLNameCLASS.h"
#include "gamedata/SLNav_ListCLASS.h"
#include "lib/objectdb/QuorAppCLASS.h"

namespace titlewriter {

namespace {

// Writes new files in an older game-data format.
class FormatApp final : public QuorAppCLASS {
public:
    explicit FormatApp(ULONG format) : m_format(format) {}
    // Answers the chosen format for whichever database asks.
    ULONG getFileKind(CQuorDatabase* /*db*/) override { return m_format; }

private:
    ULONG m_format;
};

}  // namespace

GameWorldWriter::GameWorldWriter(std::string staticPath, std::string dynamicPath, ULONG format, Report report)
    : m_staticPath(std::move(staticPath)), m_dynamicPath(std::move(dynamicPath)), m_report(std::move(report))
{
    RegisterGameDataClasses();
    // The format object has to be in place before Create below, which makes the new file. The
    // current format needs none.
    if (format != kSLCurrentFormat) {
        m_formatApp = std::make_unique<FormatApp>(format);
        QuorSetApp(m_formatApp.get());
    }
    Make();
    (void)Check(data->Create(), "creating " + m_staticPath);
    (void)Check(data->Open(SLGameDataCLASS::DBMode_ReadWrite), "opening " + m_staticPath);
    SLGameDataCLASS::SetCurrent(data.get());
}

GameWorldWriter::~GameWorldWriter()
{
    // The data goes before the format object that its databases may still ask.
    data.reset();
    EndFormat();
}

// Hands the condition back so that callers can branch on it. With a report callback the text goes
// there and m_failures stays empty.
bool GameWorldWriter::Check(bool condition, const std::string& what)
{
    if (!condition) {
        if (m_report)
            m_report(what);
        else
            m_failures.push_back(what);
    }
    return condition;
}

QuorID GameWorldWriter::Add(CQuorPersist* object)
{
    (void)Check(data->AddToDatabase(object), "adding an object");
    // Inside a gap, IDs go on while they are free, and jump back to where
    // they were at the first that is not.
    if (m_pResumeDb != nullptr && m_pResumeDb == data->GetDatabaseForClass(object->getClassID()) &&
        IsHeld(m_pResumeDb->peekNextID())) {
        m_pResumeDb->setNextID(m_idResume);
        m_pResumeDb = nullptr;
    }
    return object->getID();
}

QuorID GameWorldWriter::AddWithID(CQuorPersist* object, QuorID id)
{
    // If the reservation is refused, the object is still added, under the ID the database gives,
    // and the comparison below reports the mismatch.
    ReserveID(object->getClassID(), id);
    (void)Check(Add(object) == id, "adding under ID " + std::to_string(id));
    return object->getID();
}

// Makes id the next one its class's database hands out. Moving forward outside a gap needs no
// search; moving back, or anywhere within a gap, requires that no object holds the ID, and
// otherwise leaves the numbering as it was.
void GameWorldWriter::ReserveID(LONG classID, QuorID id)
{
    SLGameDatabaseCLASS* db = data->GetDatabaseForClass(classID);
    const QuorID         idNext = db->peekNextID();
    const bool           bInGap = db == m_pResumeDb;
    if ((id < idNext || bInGap) && !Check(!IsHeld(id), "ID " + std::to_string(id) + " already handed out"))
        return;
    // Remembers where numbering stood only when a gap opens. With 50 remembered, a further step
    // back from 12 to 5 still resumes at 50.
    if (id < idNext && !bInGap) {
        m_pResumeDb = db;
        m_idResume = idNext;
    }
    if (bInGap && id >= m_idResume)
        m_pResumeDb = nullptr;  // past the gap: IDs go on from this one
    db->setNextID(id);
}

// Asks for the ID under each class in the table, because an object of another class can hold it. A
// found object comes with a reference, which is released here.
bool GameWorldWriter::IsHeld(QuorID id)
{
    for (const SLGameDataClassEntry& entry : GetGameDataClassTable()) {
        if (CQuorPersist* pObject = SLGameDataCLASS::FindObject(entry.classID, id, data.get())) {
            pObject->release();
            return true;
        }
    }
    return false;
}

QuorID GameWorldWriter::AddName(const char* name, const char* description)
{
    tPersistentRef<SLNameCLASS> object(SLNameCLASS::Create());
    object->SetName(name);
    if (description)
        object->SetDescription(description);
    return Add(object);
}

QuorID GameWorldWriter::AddAssetRef(const char* name, const char* path)
{
    return AddFileRef(name, path, false);
}

QuorID GameWorldWriter::AddLocalAssetRef(const char* name, const char* path)
{
    return AddFileRef(name, path, true);
}

// The shared path of both public variants. Name, file and local settings are complete before the
// object is added.
QuorID GameWorldWriter::AddFileRef(const char* name, const char* path, bool local)
{
    tPersistentRef<SLAssetRefCLASS> ref(SLAssetRefCLASS::Create());
    ref->SetName(name, data.get());
    ref->SetFile(path);
    if (local)
        MakeLocal(*ref.m_pObject);
    return Add(ref);
}

// Both constants are 0 but index different settings, a directory and a transport. Each is switched
// on and then entered under preference 1.
void GameWorldWriter::MakeLocal(SLAssetRefCLASS& ref)
{
    constexpr ULONG ulDIRECTORY = 0;
    constexpr ULONG ulLOCAL_FILE = 0;
    ref.SetInDirectory(ulDIRECTORY, TRUE);
    ref.SetTransport(ulLOCAL_FILE, TRUE);
    ref.SetDirectoryPreference(1, ulDIRECTORY, TRUE);
    ref.SetTransportPreference(1, ulLOCAL_FILE, TRUE);
}

QuorID GameWorldWriter::AddAssetRefList(const std::vector<QuorID>& refs)
{
    tPersistentRef<SLAssetRefListCLASS> list(SLAssetRefListCLASS::Create());
    // The list is added first and its ID kept for the caller. A reference that can't be found is
    // reported and skipped, and the rest still go in, in the order given.
    const QuorID                        id = Add(list);
    for (const QuorID idRef : refs) {
        tPersistentRef<SLAssetRefCLASS> ref = Find<SLAssetRefCLASS>(kSLAssetRefClass, idRef);
        (void)Check(ref.m_pObject != nullptr && list->GetStashList().Add(ref.m_pObject),
                    "adding asset reference " + std::to_string(idRef) + " to a list");
    }
    return id;
}

void GameWorldWriter::Reopen(LONG mode)
{
    // Pending changes are committed while the data is still open; data already closed goes
    // straight on to the new object.
    if (data->IsOpen())
        (void)Check(Commit(), "committing " + m_staticPath);
    Close();
    EndFormat();
    Make();
    if (!data->Open(mode)) {
        const CHAR* pszError = data->GetOpenError();
        (void)Check(false, "opening " + m_staticPath + ": " + (pszError != nullptr ? pszError : ""));
    }
    // Needed again because Make destroyed the object that was current before. It also runs after a
    // failed open.
    SLGameDataCLASS::SetCurrent(data.get());
}

// Does nothing without an older format. Otherwise it leaves data null, so a caller that goes on
// has to call Make. The library's pointer is cleared before the object it points to is freed.
void GameWorldWriter::EndFormat()
{
    if (m_formatApp) {
        data.reset();
        QuorSetApp(nullptr);
        m_formatApp.reset();
    }
}

void GameWorldWriter::Make()
{
    // Without this, the new object would be constructed while the old one still existed for the
    // same path.
    data.reset();
    data = std::make_unique<SLGameDataCLASS>(FileSpecCLASS(m_staticPath.c_str()));
}

tPersistentRef<SLTitleCLASS> GameWorldPlaces::AddTitle(const char* name)
{
    tPersistentRef<SLTitleCLASS> title(SLTitleCLASS::Create());
    m_world.Add(title);
    title->SetName(name);
    return title;
}

tPersistentRef<SLNodeCLASS> GameWorldPlaces::AddNode(SLTitleCLASS& title, const char* name)
{
    tPersistentRef<SLNodeCLASS> node(SLNodeCLASS::Create());
    m_world.Add(node);
    node->SetName(name);
    (void)m_world.Check(m_world.Data().HookSLObject(node.m_pObject, &title), "hooking a node to its title");
    return node;
}

tPersistentRef<SLLocationCLASS> GameWorldPlaces::AddLocation(SLNodeCLASS& node, const char* name)
{
    return AddChild<SLLocationCLASS>(node, name);
}

tPersistentRef<SLViewPointCLASS> GameWorldPlaces::AddViewPoint(SLLocationCLASS& location, const char* name)
{
    return AddChild<SLViewPointCLASS>(location, name);
}

tPersistentRef<SLViewCLASS> GameWorldPlaces::AddView(SLViewPointCLASS& viewPoint, LONG direction, const char* name)
{
    tPersistentRef<SLViewCLASS> view(SLViewCLASS::Create());
    m_world.Add(view);
    // A view gets a direction or a name: with a nonzero direction the name is ignored.
    if (direction != 0)
        view->SetDirection(direction);
    else
        view->SetName(name);
    (void)m_world.Check(viewPoint.GetStashList().Add(view.m_pObject), "adding a view to its view point");
    return view;
}

// Adds the hot spot first, since the link stores its ID. The destination view must have its ID by
// then as well. A cursor ID of 0 leaves the cursor unset.
tPersistentRef<SLNavCLASS> GameWorldPlaces::AddNav(SLViewCLASS& view, const SLViewCLASS& destination,
                                                   const RectCLASS& rect, QuorID idCursor)
{
    tPersistentRef<SLHotSpotCLASS> hotSpot(SLHotSpotCLASS::Create());
    hotSpot->SetRect(rect);
    m_world.Add(hotSpot);
    if (idCursor != 0)
        hotSpot->GetHotSpotStash().SetCursorDbId(idCursor, hotSpot.m_pObject);
    tPersistentRef<SLNavCLASS> nav(SLNavCLASS::Create());
    nav->SetHotSpotDbId(hotSpot->getID());
    nav->SetDestViewDbId(destination.getID());
    m_world.Add(nav);
    tPersistentRef<SLNav_ListCLASS> list(view.GetNavList());
    // The view's first link creates the list and stores its ID in the view; later links find that
    // list and join it.
    if (list.m_pObject == nullptr) {
        list = tPersistentRef<SLNav_ListCLASS>(SLNav_ListCLASS::Create());
        m_world.Add(list);
        view.SetNavListDbId(list->getID());
    }
    (void)m_world.Check(list->GetStashList().Add(nav.m_pObject), "adding a link to its view's list");
    return nav;
}

void GameWorldPlaces::SetStart(SLTitleCLASS& title, const SLNodeCLASS& node, const SLLocationCLASS& location,
                               const SLViewPointCLASS& viewPoint, const SLViewCLASS& view)
{
    // Only IDs are stored, so each place has to be added before this call.
    title.SetStartNodeDbId(node.getID());
    title.SetStartLocationDbId(location.getID());
    title.SetStartViewPointDbId(viewPoint.getID());
    title.SetStartViewDbId(view.getID());
}

// Serves locations under nodes and view points under locations. The child joins the database
// before its owner's list.
template <class T, class Owner>
tPersistentRef<T> GameWorldPlaces::AddChild(Owner& owner, const char* name)
{
    tPersistentRef<T> child(T::Create());
    m_world.Add(child);
    child->SetName(name);
    (void)m_world.Check(owner.GetStashList().Add(child.m_pObject), "adding a place to its owner");
    return child;
}

tPersistentRef<SLVariableCLASS> GameWorldValues::AddVariable(const char* name, const CQuorPersist* owner)
{
    tPersistentRef<SLVariableCLASS> variable(SLVariableCLASS::Create());
    variable->SetName(name);
    // An owned variable goes in through AddSLObject, which takes the owner too; one without an
    // owner takes the plain Add path.
    if (owner != nullptr)
        (void)m_world.Check(m_world.Data().AddSLObject(variable.m_pObject, owner), "adding a variable to its owner");
    else
        m_world.Add(variable);
    return variable;
}

tPersistentRef<SLTriggerCLASS> GameWorldValues::AddTrigger(SLTriggerListCLASS& list, BYTE kind)
{
    tPersistentRef<SLTriggerCLASS> trigger(SLTriggerCLASS::Create());
    trigger->SetEventType(kind);
    m_world.Add(trigger);
    (void)m_world.Check(list.GetStashList().Add(trigger.m_pObject), "adding a trigger to its list");
    return trigger;
}

tPersistentRef<SLActionListCLASS> GameWorldActions::AddActionList(SLTriggerCLASS& trigger)
{
    tPersistentRef<SLActionListCLASS> list(SLActionListCLASS::Create());
    (void)m_world.Check(m_world.Data().AddSLObject(list.m_pObject, &trigger), "adding an action list");
    return list;
}

tPersistentRef<SLActionCLASS> GameWorldActions::AddAction(SLActionListCLASS& list, ULONG type, LONG position)
{
    // The type is set before the action is attached, and position is passed on unchanged to place
    // it in the list.
    tPersistentRef<SLActionCLASS> action(SLActionCLASS::Create());
    action->SetActionType(type);
    (void)m_world.Check(m_world.Data().AddSLObject(action.m_pObject, &list, position), "adding an action");
    return action;
}

tPersistentRef<SLEnabledCLASS> GameWorldActions::AddEnabled(const CQuorPersist& target, Boolean flag)
{
    tPersistentRef<SLEnabledCLASS> record(SLEnabledCLASS::Create());
    (void)m_world.Check(m_world.Data().AddSLObject(record.m_pObject, &target), "adding an enable record");
    // The flag is written after the record has been attached to its target.
    record->SetFlag(flag);
    return record;
}

}  // namespace titlewriter
