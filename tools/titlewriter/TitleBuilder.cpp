/*
 * Holds the building steps for titles whose objects must land on fixed ids, and the function that
 * turns such a build into a title folder. The steps add an object under its given id first and
 * then the names, lists and asset references it needs, which take the ids that follow; callers
 * therefore go through their ids in ascending order and leave gaps between them. WriteTitleFolder
 * opens the world, runs the caller's build on it, closes it and then writes the text, font, marker
 * and asset files beside the databases.
 */
#include "tools/titlewriter/TitleBuilder.h"

#include <system_error>

#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLCharViewCLASS.h"
#include "gamedata/SLCharViewListCLASS.h"
#include "gamedata/SLConversationCLASS.h"
#include "gamedata/SLConversationListCLASS.h"
#include "gamedata/SLCursorCLASS.h"
#include "gamedata/SLDefaultCursorsCLASS.h"
#include "gamedata/SLDefaultHotSpotsCLASS.h"
#include "gamedata/SLEventKindCLASS.h"
#include "gamedata/SLHotSpotCLASS.h"
#include "gamedata/SLIconCLASS.h"
#include "gamedata/SLIdeaMapCLASS.h"
#include "gamedata/SLIdeaMapListCLASS.h"
#include "tools/titlewriter/TitleFolderWriter.h"

namespace titlewriter {

// Compares after the object exists, so it detects a wrong id but does not change it. The result of
// the check is dropped and building goes on.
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
    // The inner call runs first, so the asset reference is made before the list that holds it.
    // Both come after the view and use up ids in the gap behind it.
    view->SetAssetRefListDbId(m_world.AddAssetRefList({m_world.AddLocalAssetRef(movie, movie)}));
    return view;
}

void TitleBuilder::AddCursor(QuorID id, const char* name, const CursorPicture& picture)
{
    auto cursor = AddNew<SLCursorCLASS>(kSLCursorClass, id);
    cursor->SetName(name);
    // With a picture file the cursor gets an attach point and a local asset reference to that
    // file. Without one it gets an asset reference that carries just the cursor's name.
    if (picture.file != nullptr) {
        cursor->SetAttachPoint(picture.attach);
        cursor->SetAssetRefListId(m_world.AddAssetRefList({m_world.AddLocalAssetRef(name, picture.file)}));
        return;
    }
    tPersistentRef<SLAssetRefCLASS> image(SLAssetRefCLASS::Create());
    image->SetName(name, &m_world.Data());
    cursor->SetAssetRefListId(m_world.AddAssetRefList({m_world.Add(image)}));
}

// The order of the calls is the order of the ids: the four cursors, the cursor table, the optional
// character cursor, the hot spot table, then its three hot spots. In the test title that runs from
// 1100 to 1180. The turn and forward cursors are not entered in the cursor table; they are reached
// through the default hot spots.
void TitleBuilder::AddDefaults(const DefaultIds& ids, const DefaultPictures& pictures)
{
    AddCursor(ids.cursorLeft, "Turn Left", pictures.left);
    AddCursor(ids.cursorRight, "Turn Right", pictures.right);
    AddCursor(ids.cursorForward, "Forward", pictures.forward);
    AddCursor(ids.cursorExplore, "Explore", pictures.explore);
    auto cursors = AddNew<SLDefaultCursorsCLASS>(kSLDefaultCursorsClass, ids.cursors);
    (void)m_world.Check(
        cursors->SetCursorId(SLDefaultCursorsCLASS::Default_CursorExplorable, ids.cursorExplore) != 0,
        "the explorable cursor");
    // Zero means the title has no character cursor. Any other id must lie between those of the
    // cursor table and the hot spot table, since it is added between them.
    if (ids.cursorCharacter != 0) {
        AddCursor(ids.cursorCharacter, "Talk", pictures.character);
        (void)m_world.Check(
            cursors->SetCursorId(SLDefaultCursorsCLASS::Default_CursorCharacter, ids.cursorCharacter) != 0,
            "the character cursor");
    }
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
    // The link's hot spot is made before the link itself, so the id reserved is the one before:
    // for link 1201 the hot spot takes 1200 and the link the next one. Expect catches any other
    // object slipping in between.
    m_world.ReserveID(kSLHotSpotClass, id - 1);
    auto nav = m_places.AddNav(from, to, rect, cursor);
    Expect(*nav.m_pObject, id);
    auto record = m_actions.AddEnabled(*nav.m_pObject, enabled);
    return {nav, record};
}

// The ids in the plan must ascend in this order: character view, conversation list, questions in
// their listed order, idea map list, idea icon, dialog graphics. The unnumbered objects made
// between them must fit into the gaps.
void TitleBuilder::AddCharacter(SLViewCLASS& view, const CharacterPlan& character)
{
    auto                charView = AddNew<SLCharViewCLASS>(kSLCharViewClass, character.charView);
    SLHotSpotStashCLASS stash;
    stash.SetRect(character.hotSpot);
    charView->SetHotSpotStash(stash);
    tPersistentRef<SLCharViewListCLASS> charViews(SLCharViewListCLASS::Create());
    m_world.Add(charViews);
    (void)m_world.Check(charViews->GetStashList().Add(charView.m_pObject), "adding the character view");
    // The view is pointed at a new list that holds this one character, so a second call for the
    // same view would replace the first character's list.
    view.SetCharViewListDbId(charViews->getID());
    (void)m_actions.AddEnabled(*charView.m_pObject, TRUE);

    // The clips, one asset reference per file.
    auto conversations = AddNew<SLConversationListCLASS>(kSLConversationListClass, character.conversations);
    charView->SetConversationListDbId(conversations->getID());
    std::map<std::string, QuorID> clips;
    // The emplace succeeds just once per file name, so a repeated file gets the id made the first
    // time. The test title's opening clip and three answers come to three references.
    const auto                    clip = [&](const char* file) {
        auto [it, added] = clips.emplace(file, 0);
        if (added)
            it->second = m_world.AddLocalAssetRef(file, file);
        return it->second;
    };
    const QuorID idOpening = clip(character.openingFile);
    // Makes the answer clips' references now, ahead of the first question, so that they use the
    // gap before it (1410 to 1420 in the test title) and not the smaller room behind each
    // question. The calls in the next loop then just look the ids up.
    for (const QuestionPlan& question : character.questions)
        (void)clip(question.answerFile);
    for (const QuestionPlan& question : character.questions) {
        auto conversation = AddNew<SLConversationCLASS>(kSLConversationClass, question.id);
        conversation->SetName(question.text, &m_world.Data());
        tPersistentRef<SLAssetRefCLASS> caption(SLAssetRefCLASS::Create());
        m_world.Add(caption);
        caption->SetString(StrCLASS(question.text), SLAssetRefCLASS::RgbBytes{}, RectCLASS(0, 0, 200, 14));
        // A question has three lists: its caption, the opening clip that all questions share, and
        // its own answer clip.
        conversation->SetAssetRefList1DbId(m_world.AddAssetRefList({caption->getID()}));
        conversation->SetAssetRefList2DbId(m_world.AddAssetRefList({idOpening}));
        conversation->SetAssetRefList3DbId(m_world.AddAssetRefList({clip(question.answerFile)}));
        conversation->SetKeptInHistory(question.kept);
        (void)m_actions.AddEnabled(*conversation.m_pObject, question.enabled);
        (void)m_world.Check(conversations->GetStashList().Add(conversation.m_pObject), "adding a question");
    }

    auto ideaMaps = AddNew<SLIdeaMapListCLASS>(kSLIdeaMapListClass, character.ideaMaps);
    charView->SetIdeaMapListDbId(ideaMaps->getID());
    tPersistentRef<SLIdeaMapCLASS> ideaMap(SLIdeaMapCLASS::Create());
    m_world.Add(ideaMap);
    (void)m_world.Check(ideaMaps->GetStashList().Add(ideaMap.m_pObject), "adding the idea map");
    auto ideaIcon = AddNew<SLIdeaIconCLASS>(kSLIdeaIconClass, character.ideaIcon);
    ideaMap->SetIdeaIconDbId(ideaIcon->getID());
    // Stored as a bare id with no check here, so the plan must name one of its own questions.
    ideaMap->SetConversationDbId(character.ideaQuestion);
    // With an empty rectangle the icon gets neither an image nor an enabled record.
    if (!character.ideaPicture.IsEmpty()) {
        tPersistentRef<SLAssetRefCLASS> picture(SLAssetRefCLASS::Create());
        m_world.Add(picture);
        picture->SetColor({230, 190, 60}, character.ideaPicture);
        ideaIcon->SetAssetRefList2DbId(m_world.AddAssetRefList({picture->getID()}));  // the image (tag 103)
        (void)m_actions.AddEnabled(*ideaIcon.m_pObject, TRUE);
    }

    // Talk tab, history tab, the two pictures of the list pair, the upper
    // and lower pictures, the history patch.
    const struct {
        SLAssetRefCLASS::RgbBytes rgb;
        RectCLASS                 rc;
    } graphics[] = {
        {character.talkTab, RectCLASS(0, 0, character.dialogWidth, character.dialogHeight)},
        {character.historyTab, RectCLASS(0, 0, character.dialogWidth, character.dialogHeight)},
        {{120, 120, 120}, RectCLASS(0, 0, 6, 8)},
        {{90, 90, 90}, RectCLASS(0, 0, 6, 8)},
        {{60, 60, 60}, RectCLASS(0, 0, 6, 6)},
        {{60, 60, 60}, RectCLASS(0, 0, 6, 6)},
        {character.talkTab, RectCLASS(0, 0, 92, 12)},
    };
    std::vector<SLOperandCLASS> ids;
    for (const auto& graphic : graphics) {
        // The number of operands so far doubles as the index, giving 1500 to 1506 for a base of
        // 1500. The ids are consecutive, so nothing else may be added to this database inside the
        // loop.
        const QuorID id = character.dialogGraphics + QuorID(ids.size());
        auto         asset = AddNew<SLAssetRefCLASS>(kSLAssetRefClass, id);
        asset->SetColor(graphic.rgb, graphic.rc);
        SLOperandCLASS number;
        number.SetNumber(id);
        ids.push_back(number);
    }
    // Activating the view passes the seven ids to the function in the order of the table above.
    auto actions = AddTrigger(view, SLEventKindCLASS::Event_ObjectActivation);
    (void)AddFunction(*actions.m_pObject, "RegDlgAss", ids);
}

// Gives the title its start movie and a startup trigger whose action list holds the preferences
// call first and the new game action second. The movie, list and trigger ids must ascend.
void TitleBuilder::AddStart(SLTitleCLASS& title, QuorID idMovie, const char* file, QuorID idList, QuorID idTrigger)
{
    auto start = AddNew<SLAssetRefCLASS>(kSLAssetRefClass, idMovie);
    start->SetName("Start", &m_world.Data());
    start->SetFile(file);
    GameWorldWriter::MakeLocal(*start.m_pObject);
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
    // For seven arguments the block is sized for seven and its count byte set to 7. The count has
    // to fit that one byte, so 255 is the limit. Storing the block replaces the action's bytes,
    // which is why the name and the arguments are set after it.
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
    // Clears the databases of an earlier run. A file that does not exist is no error for remove,
    // so a first run passes too.
    for (const char* name : {kStaticDbFile, kNewGameDbFile})
        std::filesystem::remove(folder / name, ec);
    {
        GameWorldWriter world((folder / kStaticDbFile).string(), (folder / kNewGameDbFile).string());
        build(world);
        world.Close();
        // Copied after Close, so that faults found while closing are included, and inside the
        // block, because the world ends with it.
        failures.insert(failures.end(), world.Failures().begin(), world.Failures().end());
    }
    std::string error;
    // Reads the error text by reference, after the call in its argument has filled it. A failed
    // step does not stop the later ones, so one run can report several faults.
    auto        note = [&failures, &error](bool ok) {
        if (!ok)
            failures.push_back(error);
    };
    note(WriteTextLibrary(folder / kErrorTextFile, ErrorTexts(), error));
    note(WriteTextLibrary(folder / kGameTextFile, gameTexts, error));
    note(WriteFonts(folder, error));
    note(WriteInstallMarker(folder, error));
    note(CopyAssets(folder, assetFolder, assets, error));
    // Also false when the caller's vector already held entries on the way in, so pass an empty
    // one.
    return failures.empty();
}

}  // namespace titlewriter
