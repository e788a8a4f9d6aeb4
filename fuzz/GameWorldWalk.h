// The game-world walk of the fuzz harness, shared with the tests that replay
// its finds: splits the input into a static and a dynamic game database,
// opens the pair through the game-data container (which upgrades older
// formats), then walks the world: from the title through its nodes,
// locations, view points and views and along every view's links to their
// views and hot spots, then every object of every game-data class, each
// found again by class and ID, with the values of the classes it knows:
// every trigger's action list is run as the engine runs it (conditions,
// statements) and every action is described. Every walk runs to its end;
// the input's time budget (WalkBudget.h) is checked at each step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <set>
#include <span>
#include <string>

#include "gamedata/GameDataRegistry.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLActionListCLASS.h"
#include "gamedata/SLAssetCategoryCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLBlobCLASS.h"
#include "gamedata/SLConversationCLASS.h"
#include "gamedata/SLConversationHistoryCLASS.h"
#include "gamedata/SLEmailCLASS.h"
#include "gamedata/SLGameStateCLASS.h"
#include "gamedata/SLIFaceLayoutCLASS.h"
#include "gamedata/SLIconCLASS.h"
#include "gamedata/SLIdeaMapCLASS.h"
#include "gamedata/SLPDANotesCLASS.h"
#include "gamedata/SLPhotoCLASS.h"
#include "gamedata/SLURLCLASS.h"
#include "gamedata/SLEnabledCLASS.h"
#include "gamedata/SLEventKindCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLHotSpotCLASS.h"
#include "gamedata/SLIFaceLayoutCLASS.h"
#include "gamedata/SLLocationCLASS.h"
#include "gamedata/SLNameCLASS.h"
#include "gamedata/SLNavCLASS.h"
#include "gamedata/SLNav_ListCLASS.h"
#include "gamedata/SLNodeCLASS.h"
#include "gamedata/SLObjectLoaderCLASS.h"
#include "gamedata/SLStdActionCLASS.h"
#include "gamedata/SLStringCLASS.h"
#include "gamedata/SLTitleCLASS.h"
#include "gamedata/SLTriggerCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "gamedata/SLViewPointCLASS.h"
#include "fuzz/WalkBudget.h"
#include "host/ByteWriter.h"
#include "lib/containers/tLinkedList.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/CQuorFileStream.h"
#include "lib/objectdb/CQuorJournal.h"
#include "lib/persist/tDbListIterator.h"
#include "lib/persist/tPersistentRef.h"

namespace gameworldwalk {

// Input: a 4-byte big-endian length n, then the static file's n bytes
// (fewer when the input ends), then the dynamic file's bytes.
struct Pair {
    std::span<const std::uint8_t> staticBytes;
    std::span<const std::uint8_t> dynamicBytes;
};

inline Pair split(std::span<const std::uint8_t> input)
{
    if (input.size() < 4)
        return {input.subspan(0, 0), input.subspan(0, 0)};
    const std::size_t                   n = std::size_t(input[0]) << 24 | std::size_t(input[1]) << 16 | std::size_t(input[2]) << 8 | input[3];
    const std::span<const std::uint8_t> rest = input.subspan(4);
    const std::size_t                   cut = n < rest.size() ? n : rest.size();
    return {rest.subspan(0, cut), rest.subspan(cut)};
}

// The input that split turns back into the two files.
inline std::string join(const std::string& staticBytes, const std::string& dynamicBytes)
{
    const std::size_t n = staticBytes.size();
    std::string       out;
    host::AppendBE(out, static_cast<std::uint32_t>(n));
    return out + staticBytes + dynamicBytes;
}

inline bool writeFile(const std::string& path, std::span<const std::uint8_t> bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// Every field of an action by every getter, its condition, and its text for
// each event kind.
inline void readAction(SLGameDataCLASS& data, SLActionCLASS& action, SLTriggerCLASS* trigger)
{
    (void)action.GetActionTypeName().GetLength();
    (void)action.EvaluateCondition(trigger);
    for (LONG kind = 0; kind <= SLEventKindCLASS::Event_WindowDeactivate + 1; ++kind)
        (void)action.GetDescription(kind, &data).GetLength();
    (void)action.GetStatementOperand2();
    (void)action.Get3DSoundPosition();
    (void)action.GetURLText().GetLength();
    tPersistentRef<SLIFaceLayoutCLASS> layout(action.GetInterfaceLayout(&data));
    (void)action.GetTimerDuration();
    (void)action.IsTimerPeriodic();
    for (ULONG i = 0; i < action.GetArgCount(); ++i)
        (void)action.GetFunctionArg(i);
}

// The actions of the trigger's list in order, each evaluated and, when its
// condition holds, its statement run against the trigger, as the engine
// does when the trigger fires.
inline void runTrigger(SLGameDataCLASS& data, SLTriggerCLASS& trigger)
{
    tPersistentRef<SLActionListCLASS> list(trigger.GetActionList(&data));
    tPersistentRef<SLActionCLASS>     first(trigger.GetFirstAction(&data));
    if (list.m_pObject == nullptr)
        return;
    tDbListIterator<SLActionCLASS> it(&list->GetStashList());
    for (tPersistentRef<SLActionCLASS> action(it.First()); action.m_pObject; action = it.Next()) {
        fuzz::WalkBudget::check();
        // The action holds the trigger only while it runs, also when a
        // damaged record ends the walk on the way.
        struct Running {
            SLActionCLASS& action;
            ~Running() { action.SetArguments(nullptr); }
        } running{*action.m_pObject};
        action->SetArguments(&trigger);
        readAction(data, *action.m_pObject, action->GetArguments());
        if (action->EvaluateCondition(action->GetArguments()))
            action->ExecuteStatement(action->GetArguments());
    }
}

// The saved-state and dialogue records: every list read back and every id
// they name followed.
inline void visitSaved(SLGameDataCLASS& data, CQuorPersist& object)
{
    if (auto* state = dynamic_cast<SLGameStateCLASS*>(&object)) {
        tLinkedList<PlayAssetRecord> playing;
        state->GetPlayAssets(playing);
        tLinkedList<LONG> ids;
        state->GetInventory(ids);
        state->GetEvidenceKit(ids);
        tLinkedList<IconStateRecord> evidence;
        state->GetEvidence(evidence);
        tLinkedList<TimerRecord> timers;
        state->GetTimers(timers);
        tPersistentRef<SLConversationHistoryCLASS> history(state->GetConversationHistory(&data));
        tPersistentRef<SLPDANotesCLASS>            notes(state->GetPDANotes(&data));
        tPersistentRef<SLViewCLASS>                view(state->GetView(&data));
    } else if (auto* history = dynamic_cast<SLConversationHistoryCLASS*>(&object)) {
        (void)history->GetStashList().GetCount();
    } else if (auto* notes = dynamic_cast<SLPDANotesCLASS*>(&object)) {
        (void)notes->GetStashList().GetCount();
    } else if (auto* email = dynamic_cast<SLEmailCLASS*>(&object)) {
        (void)email->GetStashList().GetCount();
    } else if (auto* read = dynamic_cast<SLEmailReadCLASS*>(&object)) {
        (void)read->GetStashList().GetCount();
    } else if (auto* pending = dynamic_cast<SLEmailPendingCLASS*>(&object)) {
        (void)pending->GetStashList().GetCount();
    } else if (auto* photo = dynamic_cast<SLPhotoCLASS*>(&object)) {
        (void)photo->IsStoredPictureFull();
        tPersistentRef<SLAssetRefCLASS> asset(photo->GetAssetRef(&data));
    } else if (auto* conversation = dynamic_cast<SLConversationCLASS*>(&object)) {
        (void)conversation->GetName(&data).GetLength();
        for (ULONG ulTag = SLConversationCLASS::Tag_AssetRefList1; ulTag <= SLConversationCLASS::Tag_AssetRefList4;
             ++ulTag)
            tPersistentRef<SLAssetRefCLASS> first(conversation->GetFirstAssetRef(ulTag, &data));
    } else if (auto* map = dynamic_cast<SLIdeaMapCLASS*>(&object)) {
        tPersistentRef<SLConversationCLASS> conversation(map->GetConversation(&data));
        tPersistentRef<SLIdeaIconCLASS>     icon(map->GetIdeaIcon(&data));
    } else if (auto* item = dynamic_cast<SLInterfaceItemCLASS*>(&object)) {
        (void)item->GetDescription(&data).GetLength();
    } else if (auto* layout = dynamic_cast<SLIFaceLayoutCLASS*>(&object)) {
        (void)layout->GetName(&data).GetLength();
    } else if (auto* url = dynamic_cast<SLURLCLASS*>(&object)) {
        (void)url->GetURL(&data).GetLength();
    }
}

// Reads what the classes built so far keep, so that every stored field is
// read and used (an asset reference's data text through its readers).
inline void visit(SLGameDataCLASS& data, CQuorPersist& object)
{
    if (auto* name = dynamic_cast<SLNameCLASS*>(&object)) {
        (void)name->GetName().GetLength();
        (void)name->GetDescription().GetLength();
        (void)data.GetName(name->getID());
    } else if (auto* str = dynamic_cast<SLStringCLASS*>(&object)) {
        (void)str->GetStr().GetLength();
    } else if (auto* ref = dynamic_cast<SLAssetRefCLASS*>(&object)) {
        StrNullCLASS              text;
        SLAssetRefCLASS::RgbBytes rgb;
        RectCLASS                 rc;
        ref->GetFileName(text);
        ref->GetLocationPath(text, -1);
        ref->GetString(text, rgb, rc);
        (void)ref->GetLocationAssetFormat(-1);
        (void)ref->GetType();
        tPersistentRef<SLAssetCategoryCLASS> category(ref->GetAssetCategory(&data));
    } else if (auto* list = dynamic_cast<SLAssetRefListCLASS*>(&object)) {
        tPersistentRef<SLAssetRefCLASS> first(list->GetFirstAssetRef());
    } else if (auto* category = dynamic_cast<SLAssetCategoryCLASS*>(&object)) {
        (void)category->GetName(&data).GetLength();
    } else if (auto* action = dynamic_cast<SLActionCLASS*>(&object)) {
        readAction(data, *action, nullptr);
    } else if (auto* trigger = dynamic_cast<SLTriggerCLASS*>(&object)) {
        runTrigger(data, *trigger);
    } else if (auto* record = dynamic_cast<SLEnabledCLASS*>(&object)) {
        (void)record->GetDescription(&data).GetLength();
    } else if (auto* stdAction = dynamic_cast<SLStdActionCLASS*>(&object)) {
        (void)stdAction->GetName(&data).GetLength();
        tPersistentRef<SLActionCLASS> held(stdAction->GetAction(&data));
    } else if (auto* blob = dynamic_cast<SLBlobCLASS*>(&object)) {
        const auto*           bytes = static_cast<const std::uint8_t*>(blob->GetBlobData());
        volatile std::uint8_t sum = 0;
        for (LONG i = 0; bytes != nullptr && i < blob->GetBlobSize(); ++i)
            sum = std::uint8_t(sum + bytes[i]);
    } else {
        visitSaved(data, object);
    }
}

// The places below the title, each list walked once per owner met first,
// each view once however many links lead to it.
class PlaceWalk {
public:
    explicit PlaceWalk(SLGameDataCLASS& data) : m_data(data) {}

    void fromTitle()
    {
        SLObjectLoaderCLASS          scan(kSLTitleClass, &m_data);
        tPersistentRef<SLTitleCLASS> title(dynamic_cast<SLTitleCLASS*>(scan.GetObject()));
        if (title.m_pObject == nullptr)
            return;
        (void)m_data.GetName(title->GetNameDbId());
        view(title->GetStartViewDbId());
        children<SLNodeCLASS>(title->GetStashList(), [this](SLNodeCLASS& node) {
            children<SLLocationCLASS>(node.GetStashList(), [this](SLLocationCLASS& location) {
                children<SLViewPointCLASS>(location.GetStashList(), [this](SLViewPointCLASS& viewPoint) {
                    children<SLViewCLASS>(viewPoint.GetStashList(), [this](SLViewCLASS& v) { view(v.getID()); });
                });
            });
        });
    }

private:
    template <class T, class Visit>
    void children(tStashList<T>& list, Visit visit)
    {
        tDbListIterator<T> it(&list);
        for (tPersistentRef<T> child(it.First()); child.m_pObject; child = it.Next()) {
            fuzz::WalkBudget::check();
            if (m_seen.insert(child->getID()).second)
                visit(*child.m_pObject);
        }
    }
    // A view and, along its links, every view it leads to.
    void view(QuorID id)
    {
        std::vector<QuorID> pending{id};
        while (!pending.empty()) {
            fuzz::WalkBudget::check();
            const QuorID next = pending.back();
            pending.pop_back();
            if (!m_views.insert(next).second)
                continue;
            tPersistentRef<SLViewCLASS> v(FindSLObject<SLViewCLASS>(kSLViewClass, next, &m_data));
            if (v.m_pObject == nullptr)
                continue;
            (void)v->GetDirection();
            tPersistentRef<SLNav_ListCLASS> navs(v->GetNavList(&m_data));
            if (navs.m_pObject == nullptr)
                continue;
            tDbListIterator<SLNavCLASS> it(&navs->GetStashList());
            for (tPersistentRef<SLNavCLASS> nav(it.First()); nav.m_pObject; nav = it.Next()) {
                fuzz::WalkBudget::check();
                tPersistentRef<SLHotSpotCLASS> hotSpot(FindSLObject<SLHotSpotCLASS>(kSLHotSpotClass, nav->GetHotSpotDbId(), &m_data));
                pending.push_back(nav->GetDestViewDbId());
            }
        }
    }

    SLGameDataCLASS& m_data;
    std::set<QuorID> m_seen;
    std::set<QuorID> m_views;
};

inline void walk(SLGameDataCLASS& data)
{
    PlaceWalk(data).fromTitle();
    for (const SLGameDataClassEntry& entry : GetGameDataClassTable()) {
        (void)data.GetObjectCount(entry.classID, TRUE);
        SLObjectLoaderCLASS scan(entry.classID, &data);
        for (; scan.IsLoaded(); scan.Next()) {
            fuzz::WalkBudget::check();
            tPersistentRef<CQuorPersist> object(scan.GetObject());
            if (object.m_pObject == nullptr)
                break;
            tPersistentRef<CQuorPersist> again(SLGameDataCLASS::FindObject(entry.classID, object->getID(), &data));
            visit(data, *object.m_pObject);
        }
    }
}

// Writes the pair into the folder as World.hdb and World.gam, opens it
// read-write, walks it and closes it. Answers true when the pair opened.
// Every game-data class must be registered.
inline bool walkPair(const std::string& folder, std::span<const std::uint8_t> input)
{
    const Pair        pair = split(input);
    const std::string staticPath = folder + "/World.hdb";
    const std::string dynamicPath = folder + "/World.gam";
    // A journal left by an earlier input would be played into this one.
    for (const std::string& path : {staticPath, dynamicPath})
        std::remove(CQuorJournal::pathFor(path).c_str());
    if (!writeFile(staticPath, pair.staticBytes) || !writeFile(dynamicPath, pair.dynamicBytes))
        return false;
    bool opened = false;
    {
        SLGameDataCLASS data(FileSpecCLASS(staticPath.c_str()));
        // The files are scratch: their commits need not wait for the disk.
        for (CQuorDatabase* db : {static_cast<CQuorDatabase*>(data.GetStaticDb()), static_cast<CQuorDatabase*>(data.GetDynamicDb())})
            if (auto* stream = dynamic_cast<CQuorFileStream*>(db->getTargetStream()))
                stream->setSynced(FALSE);
        opened = data.Open(SLGameDataCLASS::DBMode_ReadWrite);
        if (opened) {
            SLGameDataCLASS::SetCurrent(&data);
            try {
                walk(data);
            } catch (const CQuorError&) {
                // A damaged record met on the way: the clean end of the walk.
            }
            data.CloseFiles();
        }
    }
    for (const std::string& path : {staticPath, dynamicPath}) {
        std::remove(path.c_str());
        std::remove(CQuorJournal::pathFor(path).c_str());
    }
    return opened;
}

}  // namespace gameworldwalk
