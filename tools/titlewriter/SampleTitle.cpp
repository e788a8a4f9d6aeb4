#include "tools/titlewriter/SampleTitle.h"

#include "gamedata/SLAssetCategoryCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLEventKindCLASS.h"
#include "gamedata/SLIFaceLayoutCLASS.h"
#include "gamedata/SLIconCLASS.h"
#include "gamedata/SLInterfaceItemCLASS.h"
#include "gamedata/SLOperandCLASS.h"
#include "tools/titlewriter/MailScreens.h"
#include "tools/titlewriter/SampleTitleIds.h"
#include "tools/titlewriter/TermScreens.h"
#include "tools/titlewriter/TitleBuilder.h"
#include "tools/titlewriter/ToolScreens.h"

namespace titlewriter {

namespace {

using namespace sampletitle;

// The interface layout's items, below the letterbox: a page, and its text
// in front of it.
const RectCLASS rcPANEL(40, 350, 600, 410);
const RectCLASS rcLABEL(56, 364, 584, 404);

SLOperandCLASS Variable(QuorID id)
{
    SLOperandCLASS operand;
    operand.SetVariable(id);
    return operand;
}

SLOperandCLASS Number(ULONG value)
{
    SLOperandCLASS operand;
    operand.SetNumber(value);
    return operand;
}

SLOperandCLASS EventParam(ULONG index)
{
    SLOperandCLASS operand;
    operand.SetEventParam(SLEventKindCLASS(index));
    return operand;
}

// The places of one Set View action's destination.
struct Place {
    QuorID node;
    QuorID location;
    QuorID viewPoint;
    QuorID view;
};

class SampleTitleWriter : public TitleBuilder {
public:
    explicit SampleTitleWriter(GameWorldWriter& world) : TitleBuilder(world) {}

    void Write()
    {
        auto title = Reserved(kSLTitleClass, kTitle, [&] { return m_places.AddTitle("Skyloom Sample"); });
        auto hall = AddNode(*title.m_pObject, kNodeHall, "Hall");
        auto hallPlace = AddLocation(*hall.m_pObject, kLocationHall, "Hall");
        auto entrance = AddViewPoint(*hallPlace.m_pObject, kPointEntrance, "Entrance");
        auto stairs = AddViewPoint(*hallPlace.m_pObject, kPointStairs, "Stairs");
        auto study = AddNode(*title.m_pObject, kNodeStudy, "Study");
        auto studyPlace = AddLocation(*study.m_pObject, kLocationStudy, "Study");
        auto desk = AddViewPoint(*studyPlace.m_pObject, kPointDesk, "Desk");
        auto window = AddViewPoint(*studyPlace.m_pObject, kPointWindow, "Window");

        auto left = AddView(*entrance.m_pObject, kViewHallLeft, lLEFT, kHallLeftFile);
        auto centre = AddView(*entrance.m_pObject, kViewHallCentre, lAHEAD, kHallCentreFile);
        auto right = AddView(*entrance.m_pObject, kViewHallRight, lRIGHT, kHallRightFile);
        auto stairsView = AddView(*stairs.m_pObject, kViewStairs, lAHEAD, kStairsFile);
        auto deskView = AddView(*desk.m_pObject, kViewDesk, lAHEAD, kDeskFile);
        auto windowView = AddView(*window.m_pObject, kViewWindow, lAHEAD, kWindowFile);
        GameWorldPlaces::SetStart(*title.m_pObject, *hall.m_pObject, *hallPlace.m_pObject, *entrance.m_pObject,
                                  *centre.m_pObject);

        AddDefaults({kDefaultCursors, kDefaultHotSpots, kCursorExplore, kHotSpotNavLeft, kCursorTurnLeft,
                     kHotSpotNavRight, kCursorTurnRight, kHotSpotNavForward, kCursorForward, kCursorTalk},
                    {{kCursorExploreFile, PointCLASS(kCursorExploreX, kCursorExploreY)},
                     {kCursorLeftFile, PointCLASS(kCursorLeftX, kCursorLeftY)},
                     {kCursorRightFile, PointCLASS(kCursorRightX, kCursorRightY)},
                     {kCursorForwardFile, PointCLASS(kCursorForwardX, kCursorForwardY)},
                     {kCursorTalkFile, PointCLASS(kCursorTalkX, kCursorTalkY)}});

        (void)AddNav(*centre.m_pObject, *left.m_pObject, rcLEFT_EDGE, kCursorTurnLeft, kNavCentreToLeft);
        (void)AddNav(*centre.m_pObject, *right.m_pObject, rcRIGHT_EDGE, kCursorTurnRight, kNavCentreToRight);
        (void)AddNav(*centre.m_pObject, *stairsView.m_pObject, rcMIDDLE, kCursorForward, kNavCentreToStairs);
        auto load = AddNav(*centre.m_pObject, *centre.m_pObject, rcTOP, kCursorExplore, kNavCentreLoad);
        (void)AddNav(*left.m_pObject, *centre.m_pObject, rcRIGHT_EDGE, kCursorTurnRight, kNavLeftToCentre);
        (void)AddNav(*right.m_pObject, *centre.m_pObject, rcLEFT_EDGE, kCursorTurnLeft, kNavRightToCentre);
        auto shortcut =
            AddNav(*right.m_pObject, *stairsView.m_pObject, rcMIDDLE, kCursorForward, kNavRightToStairs, FALSE);
        (void)AddNav(*stairsView.m_pObject, *centre.m_pObject, rcFOOT, 0, kNavStairsToCentre);
        auto save = AddNav(*stairsView.m_pObject, *stairsView.m_pObject, rcTOP, kCursorExplore, kNavStairsSave);
        auto door =
            AddNav(*stairsView.m_pObject, *deskView.m_pObject, rcRIGHT_EDGE, kCursorTurnRight, kNavStairsToDesk);
        (void)AddNav(*deskView.m_pObject, *windowView.m_pObject, rcRIGHT_EDGE, kCursorTurnRight, kNavDeskToWindow);
        (void)AddNav(*windowView.m_pObject, *deskView.m_pObject, rcLEFT_EDGE, kCursorTurnLeft, kNavWindowToDesk);

        AddStart(*title.m_pObject, kStartMovie, kStartMovieFile, kStartTriggers, kStartTrigger);
        AddCategories();
        AddLayout();

        // The variables, the title's own: a Boolean and two whole numbers.
        const struct {
            QuorID      id;
            const char* name;
            bool        whole;
        } variables[] = {{kVarStudyOpen, "StudyOpen", false},
                         {kVarStairsVisits, "StairsVisits", true},
                         {kVarDice, "Dice", true}};
        for (const auto& v : variables) {
            auto variable =
                Reserved(kSLVariableClass, v.id, [&] { return m_values.AddVariable(v.name, title.m_pObject); });
            if (v.whole)
                variable->SetLong(0, &m_world.Data());
        }

        AddGameTriggers(*load.nav.m_pObject, *save.nav.m_pObject, *door.nav.m_pObject, *shortcut.enabled.m_pObject,
                        *stairsView.m_pObject, *deskView.m_pObject, *left.m_pObject);
        AddCaretaker(*stairsView.m_pObject);
        AddWindowChoices(*windowView.m_pObject);
        ToolScreensBuilder(m_world).Add(*title.m_pObject);
        WriteSampleSearchTerminal(m_world, *windowView.m_pObject, *centre.m_pObject);
        const MailClick mail{windowView.m_pObject, kNavWindowMail, kCursorExplore, rcTOP};
        (void)WriteMailScreens(m_world, 3, &mail);
    }

private:
    // The view movies are of category 1, the start movie of category 2.
    void AddCategories()
    {
        const struct {
            QuorID      id;
            BYTE        number;
            const char* name;
        } categories[] = {{kCategoryViews, kViewsCategory, "View movies"},
                          {kCategoryStart, kStartCategory, "Start movies"}};
        for (const auto& c : categories) {
            auto category = AddNew<SLAssetCategoryCLASS>(kSLAssetCategoryClass, c.id);
            category->SetName(c.name, &m_world.Data());
            category->SetNumber(c.number);
        }
        m_world.Find<SLAssetRefCLASS>(kSLAssetRefClass, kStartMovie)->SetAssetCategoryDbId(kStartCategory);
        for (const QuorID id : {kViewHallLeft, kViewHallCentre, kViewHallRight, kViewStairs, kViewDesk, kViewWindow})
            ViewMovie(id)->SetAssetCategoryDbId(kViewsCategory);
    }

    // The first asset reference of the view's list.
    tPersistentRef<SLAssetRefCLASS> ViewMovie(QuorID idView)
    {
        auto view = m_world.Find<SLViewCLASS>(kSLViewClass, idView);
        if (!m_world.Check(view.m_pObject != nullptr, "view " + std::to_string(idView)))
            return tPersistentRef<SLAssetRefCLASS>();
        auto                      list = m_world.Find<SLAssetRefListCLASS>(kSLAssetRefListClass, view->GetAssetRefListDbId());
        const std::vector<QuorID> ids = list.m_pObject != nullptr ? MemberIds(*list.m_pObject) : std::vector<QuorID>{};
        if (!m_world.Check(!ids.empty(), "the movie of view " + std::to_string(idView)))
            return tPersistentRef<SLAssetRefCLASS>();
        return m_world.Find<SLAssetRefCLASS>(kSLAssetRefClass, ids[0]);
    }

    // The caretaker on the stairs: two questions, and the key, an idea icon
    // shown with the dialog box, which asks the third.
    void AddCaretaker(SLViewCLASS& stairs)
    {
        CharacterPlan caretaker;
        caretaker.charView = kCaretaker;
        caretaker.hotSpot = RectCLASS(kCaretakerLeft, kCaretakerTop, kCaretakerRight, kCaretakerBottom);
        caretaker.conversations = kCaretakerQuestions;
        caretaker.openingFile = kCaretakerOpeningFile;
        caretaker.questions = {{kQuestionWho, "Who are you?", TRUE, TRUE, kCaretakerWhoFile},
                               {kQuestionStudy, "Is the study open?", FALSE, TRUE, kCaretakerStudyFile},
                               {kQuestionKey, "What does this key open?", TRUE, FALSE, kCaretakerKeyFile}};
        caretaker.ideaMaps = kCaretakerIdeas;
        caretaker.ideaIcon = kKeyIcon;
        caretaker.ideaQuestion = kQuestionKey;
        caretaker.ideaPicture = RectCLASS(0, 0, 30, 30);
        caretaker.dialogGraphics = kDialogGraphics;
        caretaker.dialogWidth = kDialogWidth;
        caretaker.dialogHeight = kDialogHeight;
        // Dark behind the light questions, light behind the blue history.
        caretaker.talkTab = {40, 44, 56};
        caretaker.historyTab = {240, 244, 248};
        AddCharacter(stairs, caretaker);
    }

    // Two action icons the window offers when it shows: one goes back to
    // the hall, the other stays; a click on either takes both away.
    void AddWindowChoices(SLViewCLASS& window)
    {
        const struct {
            QuorID                    id;
            const char*               name;
            SLAssetRefCLASS::RgbBytes rgb;
        } choices[] = {{kChoiceHall, "Back to the hall", {90, 160, 220}}, {kChoiceStay, "Stay", {200, 120, 60}}};
        auto shown = AddTrigger(window, SLEventKindCLASS::Event_ObjectActivation);
        for (const auto& c : choices) {
            auto icon = AddNew<SLActionIconCLASS>(kSLActionIconClass, c.id);
            icon->SetName(c.name, &m_world.Data());
            tPersistentRef<SLAssetRefCLASS> picture(SLAssetRefCLASS::Create());
            m_world.Add(picture);
            picture->SetColor(c.rgb, RectCLASS(0, 0, 40, 30));
            icon->SetAssetRefList2DbId(m_world.AddAssetRefList({picture->getID()}));
            auto record = m_actions.AddEnabled(*icon.m_pObject, FALSE);
            auto enable = m_actions.AddAction(*shown.m_pObject, SLActionCLASS::ActionType_Enable);
            enable->SetEnableRecord(record->getID());
            enable->SetEnableFlag(1);
        }
        auto icon = m_world.Find<SLActionIconCLASS>(kSLActionIconClass, kChoiceHall);
        auto back = m_actions.AddAction(*AddTrigger(*icon.m_pObject, SLEventKindCLASS::Event_MouseClick).m_pObject,
                                        SLActionCLASS::ActionType_SetView);
        SetPlace(*back.m_pObject, {kNodeHall, kLocationHall, kPointEntrance, kViewHallCentre});
    }

    // A layout of two items under the letterbox: a page and the text on
    // it, each of which closes the layout when clicked.
    void AddLayout()
    {
        auto layout = AddNew<SLIFaceLayoutCLASS>(kSLIFaceLayoutClass, kLayout);
        layout->SetName(StrCLASS("Notebook"), &m_world.Data());
        layout->SetDescription(StrCLASS("The sample's notebook"), &m_world.Data());
        const struct {
            QuorID           id;
            const RectCLASS& rect;
            const char*      file;
            ULONG            zOrder;
        } items[] = {{kLayoutPanel, rcPANEL, kPanelFile, 1}, {kLayoutLabel, rcLABEL, kLabelFile, 0}};
        for (const auto& i : items) {
            auto item = AddNew<SLInterfaceItemCLASS>(kSLInterfaceItemClass, i.id);
            item->GetHotSpotStash().SetRect(i.rect);
            item->SetZOrder(i.zOrder);
            item->SetAssetRefListDbId(m_world.AddAssetRefList({m_world.AddLocalAssetRef(i.file, i.file)}));
            (void)m_world.Check(layout->GetStashList().Add(item.m_pObject), "adding an item to the layout");
            CloseLayout(*AddTrigger(*item.m_pObject, SLEventKindCLASS::Event_MouseClick).m_pObject);
        }
    }

    // An action that takes the notebook layout away.
    void CloseLayout(SLActionListCLASS& list)
    {
        auto close = m_actions.AddAction(list, SLActionCLASS::ActionType_Interface);
        close->SetInterfaceLayout(kLayout);
        close->SetInterfaceOperation(1);  // take away
    }

    void AddGameTriggers(SLNavCLASS& load, SLNavCLASS& save, SLNavCLASS& door, const SLEnabledCLASS& shortcut,
                         SLViewCLASS& stairs, SLViewCLASS& desk, SLViewCLASS& left)
    {
        const BYTE click = SLEventKindCLASS::Event_MouseClick;
        (void)m_actions.AddAction(*AddTrigger(load, click).m_pObject, SLActionCLASS::ActionType_LoadGameDialog);
        (void)m_actions.AddAction(*AddTrigger(save, click).m_pObject, SLActionCLASS::ActionType_SaveGameDialog);

        // Each visit of the stairs counts and starts timer 2; when it
        // expires the study opens and the shortcut from the right view is
        // enabled.
        QuorID idArrival = 0;
        auto   arrived = AddTrigger(stairs, SLEventKindCLASS::Event_ObjectActivation, &idArrival);
        auto   visits = m_actions.AddAction(*arrived.m_pObject, SLActionCLASS::ActionType_Statement);
        SetStatement(*visits.m_pObject, SLOperandCLASS::Assign_Increment, kVarStairsVisits, 0);
        StartTimer(*arrived.m_pObject, kStairsTimer, kStairsTimerMs);
        auto expired = AddTrigger(stairs, SLEventKindCLASS::Event_TimerExpiration);
        auto open = m_actions.AddAction(*expired.m_pObject, SLActionCLASS::ActionType_Statement);
        ForTimer(*open.m_pObject, kStairsTimer);
        SetStatement(*open.m_pObject, SLOperandCLASS::Assign_Set, kVarStudyOpen, 1);
        auto enable = m_actions.AddAction(*expired.m_pObject, SLActionCLASS::ActionType_Enable);
        ForTimer(*enable.m_pObject, kStairsTimer);
        enable->SetEnableRecord(shortcut.getID());
        enable->SetEnableFlag(1);

        // The door leaves the node, so its click moves by a Set View, and
        // only once the study is open.
        auto enter = m_actions.AddAction(*AddTrigger(door, click).m_pObject, SLActionCLASS::ActionType_SetView);
        SetPlace(*enter.m_pObject, {kNodeStudy, kLocationStudy, kPointDesk, kViewDesk});
        enter->SetConditionOperand1(Variable(kVarStudyOpen));
        enter->SetConditionOperand2(Number(1));
        enter->SetConditionOperator(SLOperandCLASS::Compare_Equal);

        // The desk plays its note once; when the note's clip ends, its
        // asset reference's deactivation turns the study to the window.
        auto note = AddNew<SLAssetRefCLASS>(kSLAssetRefClass, kDeskNote);
        note->SetName(kDeskNoteFile, &m_world.Data());
        note->SetFile(kDeskNoteFile);
        GameWorldWriter::MakeLocal(*note.m_pObject);
        auto           play = m_actions.AddAction(*AddTrigger(desk, SLEventKindCLASS::Event_ObjectActivation).m_pObject,
                                                  SLActionCLASS::ActionType_Asset);
        SLOperandCLASS notes;
        notes.SetAssetRefList(m_world.AddAssetRefList({note->getID()}));
        play->SetAssetList(notes, FALSE);
        play->SetAssetOperation(1);  // play once
        auto turn = m_actions.AddAction(*AddTrigger(*note.m_pObject, SLEventKindCLASS::Event_ObjectDeactivation).m_pObject,
                                        SLActionCLASS::ActionType_SetView);
        SetPlace(*turn.m_pObject, {kNodeStudy, kLocationStudy, kPointWindow, kViewWindow});

        // The left view shows the notebook layout and calls two script
        // functions: a die cast into Dice, and the stairs' arrival list run
        // as if the stairs were reached (a visit counted, the study's timer
        // started). Leaving the view takes the notebook away.
        auto shown = AddTrigger(left, SLEventKindCLASS::Event_ObjectActivation);
        auto display = m_actions.AddAction(*shown.m_pObject, SLActionCLASS::ActionType_Interface);
        display->SetInterfaceLayout(kLayout);
        display->SetInterfaceOperation(0);  // display
        (void)AddFunction(*shown.m_pObject, "RandGen", {Variable(kVarDice), Number(6)});
        (void)AddFunction(*shown.m_pObject, "DoActionList", {Number(ULONG(idArrival)), Number(ULONG(arrived->getID()))});
        CloseLayout(*AddTrigger(left, SLEventKindCLASS::Event_ObjectDeactivation).m_pObject);
    }

    void StartTimer(SLActionListCLASS& list, ULONG number, ULONG ms)
    {
        auto timer = m_actions.AddAction(list, SLActionCLASS::ActionType_Timer);
        timer->SetTimerNumber(number);
        timer->SetTimerDuration(MilliSecCLASS(ms));
        timer->SetTimerOperation(0);  // start
    }

    // The action runs on the expiry of the timer with the number only: it
    // compares the event's timer with it.
    static void ForTimer(SLActionCLASS& action, ULONG number)
    {
        action.SetConditionOperand1(EventParam(0));
        action.SetConditionOperand2(Number(number));
        action.SetConditionOperator(SLOperandCLASS::Compare_Equal);
    }

    static void SetStatement(SLActionCLASS& action, ULONG assign, QuorID idVariable, ULONG value)
    {
        action.SetStatementOperand1(Variable(idVariable));
        action.SetStatementOperand2(Number(value));
        // The operator has no setter: it is the byte after both operands
        // and their kinds.
        const std::size_t at = (action.HasCondition() ? SLActionCLASS::ulCONDITION_SIZE : 0) + 10;
        std::vector<BYTE> bytes(action.GetBlobBytes().begin(), action.GetBlobBytes().end());
        if (bytes.size() > at) {
            bytes[at] = static_cast<BYTE>(assign);
            action.SetStoredBytes(bytes);
        }
    }

    static void SetPlace(SLActionCLASS& action, const Place& place)
    {
        action.SetNodeId(place.node);
        action.SetLocationId(place.location);
        action.SetViewPointId(place.viewPoint);
        action.SetViewId(place.view);
    }
};

}  // namespace

bool WriteSampleTitle(const std::filesystem::path& folder, const std::filesystem::path& assetFolder,
                      std::vector<std::string>& failures)
{
    return WriteTitleFolder(
        folder, assetFolder, [](GameWorldWriter& world) { SampleTitleWriter(world).Write(); },
        {{kTextTitleName, "Skyloom Sample"}, {kTextWelcome, "Welcome to the sample title."}},
        {kStartMovieFile, kHallLeftFile, kHallCentreFile, kHallRightFile, kStairsFile, kDeskFile, kWindowFile,
         kDeskNoteFile, kCaretakerOpeningFile, kCaretakerWhoFile, kCaretakerStudyFile, kCaretakerKeyFile, kPanelFile,
         kLabelFile, kCursorLeftFile, kCursorRightFile, kCursorForwardFile, kCursorExploreFile,
         kCursorTalkFile},
        failures);
}

}  // namespace titlewriter
