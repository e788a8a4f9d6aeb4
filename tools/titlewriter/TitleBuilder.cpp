#include "tools/titlewriter/TitleBuilder.h"

#include <system_error>

#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLCursorCLASS.h"
#include "gamedata/SLDefaultCursorsCLASS.h"
#include "gamedata/SLDefaultHotSpotsCLASS.h"
#include "gamedata/SLEventKindCLASS.h"
#include "gamedata/SLHotSpotCLASS.h"
#include "tools/titlewriter/TitleFolderWriter.h"

namespace titlewriter {

void TitleBuilder::Expect(const CQuorPersist& object, QuorID id)
{
    (void)m_world.Check(object.getID() == id,
                        "object " + std::to_string(object.getID()) + " should be " + std::to_string(id));
}

tPersistentRef<SLNodeCLASS> TitleBuilder::AddNode(SLTitleCLASS& title, QuorID id, const char* name)
{
    return Reserved(kSLNodeClass, id, [&] { return m_places.AddNode(title, name); });
}

tPersistentRef<SLLocationCLASS> TitleBuilder::AddLocation(SLNodeCLASS& node, QuorID id, const char* name)
{
    return Reserved(kSLLocationClass, id, [&] { return m_places.AddLocation(node, name); });
}

tPersistentRef<SLViewPointCLASS> TitleBuilder::AddViewPoint(SLLocationCLASS& location, QuorID id, const char* name)
{
    return Reserved(kSLViewPointClass, id, [&] { return m_places.AddViewPoint(location, name); });
}

tPersistentRef<SLViewCLASS> TitleBuilder::AddView(SLViewPointCLASS& point, QuorID id, LONG direction,
                                                  const char* movie)
{
    auto view = Reserved(kSLViewClass, id, [&] { return m_places.AddView(point, direction); });
    view->SetAssetRefListDbId(m_world.AddAssetRefList({m_world.AddAssetRef(movie, movie)}));
    return view;
}

void TitleBuilder::AddCursor(QuorID id, const char* name)
{
    auto cursor = AddNew<SLCursorCLASS>(kSLCursorClass, id);
    cursor->SetName(name);
    tPersistentRef<SLAssetRefCLASS> image(SLAssetRefCLASS::Create());
    image->SetName(name, &m_world.Data());
    cursor->SetAssetRefListId(m_world.AddAssetRefList({m_world.Add(image)}));
}

void TitleBuilder::AddDefaults(const DefaultIds& ids)
{
    AddCursor(ids.cursorLeft, "Turn Left");
    AddCursor(ids.cursorRight, "Turn Right");
    AddCursor(ids.cursorForward, "Forward");
    AddCursor(ids.cursorExplore, "Explore");
    auto cursors = AddNew<SLDefaultCursorsCLASS>(kSLDefaultCursorsClass, ids.cursors);
    (void)m_world.Check(
        cursors->SetCursorId(SLDefaultCursorsCLASS::Default_CursorExplorable, ids.cursorExplore) != 0,
        "the explorable cursor");
    auto hotSpots = AddNew<SLDefaultHotSpotsCLASS>(kSLDefaultHotSpotsClass, ids.hotSpots);
    const struct {
        ULONG       slot;
        QuorID      id;
        QuorID      cursor;
        const char* name;
    } defaults[] = {
        {SLDefaultHotSpotsCLASS::Default_NavLeft, ids.navLeft, ids.cursorLeft, "Default_NavLeft"},
        {SLDefaultHotSpotsCLASS::Default_NavRight, ids.navRight, ids.cursorRight, "Default_NavRight"},
        {SLDefaultHotSpotsCLASS::Default_NavForward, ids.navForward, ids.cursorForward, "Default_NavForward"},
    };
    for (const auto& d : defaults) {
        auto hotSpot = AddNew<SLHotSpotCLASS>(kSLHotSpotClass, d.id);
        hotSpot->SetName(d.name);
        hotSpot->GetHotSpotStash().SetCursorDbId(d.cursor, hotSpot.m_pObject);
        (void)m_world.Check(hotSpots->SetHotSpotDbId(d.slot, d.id) != 0, d.name);
    }
}

AddedNav TitleBuilder::AddNav(SLViewCLASS& from, const SLViewCLASS& to, const RectCLASS& rect, QuorID cursor,
                              QuorID id, Boolean enabled)
{
    m_world.ReserveID(kSLHotSpotClass, id - 1);
    auto nav = m_places.AddNav(from, to, rect, cursor);
    Expect(*nav.m_pObject, id);
    auto record = m_actions.AddEnabled(*nav.m_pObject, enabled);
    return {nav, record};
}

void TitleBuilder::AddStart(SLTitleCLASS& title, QuorID idMovie, const char* file, QuorID idList, QuorID idTrigger)
{
    auto start = AddNew<SLAssetRefCLASS>(kSLAssetRefClass, idMovie);
    start->SetName("Start", &m_world.Data());
    start->SetFile(file);
    title.SetStartAssetRefListDbId(m_world.AddAssetRefList({idMovie}));

    auto list = AddNew<SLTriggerListCLASS>(kSLTriggerListClass, idList);
    title.SetTriggerListDbId(list->getID(), SLTitleCLASS::Tag_StartupTriggerListId);
    auto trigger = Reserved(kSLTriggerClass, idTrigger, [&] {
        return m_values.AddTrigger(*list.m_pObject, SLEventKindCLASS::Event_ObjectActivation);
    });
    auto actions = m_actions.AddActionList(*trigger.m_pObject);
    (void)AddFunction(*actions.m_pObject, "RegPreferences");
    (void)m_actions.AddAction(*actions.m_pObject, SLActionCLASS::ActionType_NewGame);
}

tPersistentRef<SLActionCLASS> TitleBuilder::AddFunction(SLActionListCLASS& list, const char* name,
                                                        const std::vector<SLOperandCLASS>& args)
{
    auto action = m_actions.AddAction(list, SLActionCLASS::ActionType_Function);
    if (!args.empty()) {
        // The argument count has no setter: a zeroed block that holds it.
        const auto        count = static_cast<ULONG>(args.size());
        std::vector<BYTE> bytes(SLActionCLASS::GetParamSize(SLActionCLASS::ActionType_Function, FALSE, count), 0);
        bytes[SLActionCLASS::ulFUNCTION_NAME_FIELD] = static_cast<BYTE>(count);
        action->SetStoredBytes(bytes);
    }
    action->SetFunctionName(StrCLASS(name));
    for (std::size_t i = 0; i < args.size(); ++i)
        action->SetFunctionArg(static_cast<ULONG>(i), args[i]);
    return action;
}

bool WriteTitleFolder(const std::filesystem::path& folder, const std::filesystem::path& assetFolder,
                      const std::function<void(GameWorldWriter&)>& build,
                      const std::map<std::uint32_t, std::string>& gameTexts, const std::vector<std::string>& assets,
                      std::vector<std::string>& failures)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (const char* name : {kStaticDbFile, kNewGameDbFile})
        std::filesystem::remove(folder / name, ec);
    {
        GameWorldWriter world((folder / kStaticDbFile).string(), (folder / kNewGameDbFile).string());
        build(world);
        world.Close();
        failures.insert(failures.end(), world.Failures().begin(), world.Failures().end());
    }
    std::string error;
    auto        note = [&failures, &error](bool ok) {
        if (!ok)
            failures.push_back(error);
    };
    note(WriteTextLibrary(folder / kErrorTextFile, ErrorTexts(), error));
    note(WriteTextLibrary(folder / kGameTextFile, gameTexts, error));
    note(WriteFonts(folder, error));
    note(WriteInstallMarker(folder, error));
    note(CopyAssets(folder, assetFolder, assets, error));
    return failures.empty();
}

}  // namespace titlewriter
