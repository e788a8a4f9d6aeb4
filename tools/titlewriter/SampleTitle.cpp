/*
 * Writes a small playable title that uses many of the engine's features at fixed ids. Write builds
 * it from the outside in: places, views, cursors and navs first, then the start movie, categories,
 * notebook layout and variables, and after these the triggers that make them act. Later steps look
 * up or point to objects of earlier ones, so the order matters. The small helpers at the top and
 * bottom fill in action operands, conditions and destinations. WriteSampleTitle runs the whole
 * through WriteTitleFolder, with the texts and asset files the title needs.
 */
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

namespace sample = sampletitle;

// The interface layout's items, below the letterbox: a page, and its text
// in front of it.
const RectCLASS rcSAMPLE_PANEL(40, 350, 600, 410);
// Lies inside the panel, 16 in from its left and right edges, 14 from the top and 6 from the
// bottom, so the page shows around the text.
const RectCLASS rcLABEL(56, 364, 584, 404);

// Wraps a variable's id as an operand, so that an action works with the variable and not with the
// id as a plain number.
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

// An operand that stands for a parameter of the event that set off the action, counted from 0.
// ForTimer uses it to tell timers apart.
SLOperandCLASS EventParam(ULONG index)
{
    SLOperandCLASS operand;
    operand.SetEventParam(SLEventKindCLASS(index));
    return operand;
}

// The places of one Set View action's destination.
struct Place {
    // The four ids must form one chain: the view belongs to the view point, that to the location,
    // and that to the node. The braces at the calls fill the fields by position, so their order
    // must not change.
    QuorID node;
    QuorID location;
    QuorID viewPoint;
    QuorID view;
};

class SampleTitleWriter : public TitleBuilder {
public:
    explicit SampleTitleWriter(GameWorldWriter& world) : TitleBuilder(world) {}

    // Adds the whole sample in one run. References to the places, views and navs are kept in
    // locals, because the later steps hang triggers, screens and characters on them.
    void Write()
    {
        auto title = Reserved(kSLTitleClass, sample::kTitle, [&] { return m_places.AddTitle("Skyloom Sample"); });
        auto hall = AddNode(*title.m_pObject, sample::kNodeHall, "Hall");
        auto hallPlace = AddLocation(*hall.m_pObject, sample::kLocationHall, "Hall");
        auto entrance = AddViewPoint(*hallPlace.m_pObject, sample::kPointEntrance, "Entrance");
        auto stairs = AddViewPoint(*hallPlace.m_pObject, sample::kPointStairs, "Stairs");
        auto study = AddNode(*title.m_pObject, sample::kNodeStudy, "Study");
        auto studyPlace = AddLocation(*study.m_pObject, sample::kLocationStudy, "Study");
        auto desk = AddViewPoint(*studyPlace.m_pObject, sample::kPointDesk, "Desk");
        auto window = AddViewPoint(*studyPlace.m_pObject, sample::kPointWindow, "Window");

        auto left = AddView(*entrance.m_pObject, sample::kViewHallLeft, lLEFT, sample::kHallLeftFile);
        auto centre = AddView(*entrance.m_pObject, sample::kViewHallCentre, lAHEAD, sample::kHallCentreFile);
        auto right = AddView(*entrance.m_pObject, sample::kViewHallRight, lRIGHT, sample::kHallRightFile);
        auto stairsView = AddView(*stairs.m_pObject, sample::kViewStairs, lAHEAD, sample::kStairsFile);
        auto deskView = AddView(*desk.m_pObject, sample::kViewDesk, lAHEAD, sample::kDeskFile);
        auto windowView = AddView(*window.m_pObject, sample::kViewWindow, lAHEAD, sample::kWindowFile);
        // Play begins in the middle view of the entrance. The other two entrance views are reached
        // from it by the edges.
        GameWorldPlaces::SetStart(*title.m_pObject, *hall.m_pObject, *hallPlace.m_pObject, *entrance.m_pObject,
                                  *centre.m_pObject);

        // The five files follow the order of the cursor ids in the first list: explore, left,
        // right, forward, talk. Each brings a point of its own. The two lists have to be changed
        // together.
        AddDefaults({sample::kDefaultCursors, sample::kDefaultHotSpots, sample::kCursorExplore, sample::kHotSpotNavLeft, sample::kCursorTurnLeft,
                     sample::kHotSpotNavRight, sample::kCursorTurnRight, sample::kHotSpotNavForward, sample::kCursorForward, sample::kCursorTalk},
                    {{sample::kCursorExploreFile, PointCLASS(sample::kCursorExploreX, sample::kCursorExploreY)},
                     {sample::kCursorLeftFile, PointCLASS(sample::kCursorLeftX, sample::kCursorLeftY)},
                     {sample::kCursorRightFile, PointCLASS(sample::kCursorRightX, sample::kCursorRightY)},
                     {sample::kCursorForwardFile, PointCLASS(sample::kCursorForwardX, sample::kCursorForwardY)},
                     {sample::kCursorTalkFile, PointCLASS(sample::kCursorTalkX, sample::kCursorTalkY)}});

        (void)AddNav(*centre.m_pObject, *left.m_pObject, rcLEFT_EDGE, sample::kCursorTurnLeft, sample::kNavCentreToLeft);
        (void)AddNav(*centre.m_pObject, *right.m_pObject, rcRIGHT_EDGE, sample::kCursorTurnRight, sample::kNavCentreToRight);
        (void)AddNav(*centre.m_pObject, *stairsView.m_pObject, rcMIDDLE, sample::kCursorForward, sample::kNavCentreToStairs);
        // This nav leads from the centre view to itself, so following it changes no place. It is
        // there to carry the click trigger that AddGameTriggers gives it, which opens the load
        // dialog.
        auto load = AddNav(*centre.m_pObject, *centre.m_pObject, rcTOP, sample::kCursorExplore, sample::kNavCentreLoad);
        (void)AddNav(*left.m_pObject, *centre.m_pObject, rcRIGHT_EDGE, sample::kCursorTurnRight, sample::kNavLeftToCentre);
        (void)AddNav(*right.m_pObject, *centre.m_pObject, rcLEFT_EDGE, sample::kCursorTurnLeft, sample::kNavRightToCentre);
        // The last argument, FALSE, starts the shortcut switched off. Its enable record is kept,
        // because the stairs' timer needs it to switch the nav on.
        auto shortcut =
            AddNav(*right.m_pObject, *stairsView.m_pObject, rcMIDDLE, sample::kCursorForward, sample::kNavRightToStairs, FALSE);
        (void)AddNav(*stairsView.m_pObject, *centre.m_pObject, rcFOOT, 0, sample::kNavStairsToCentre);
        // Like the load nav, this one leads back to its own view and only carries a click trigger,
        // here for the save dialog.
        auto save = AddNav(*stairsView.m_pObject, *stairsView.m_pObject, rcTOP, sample::kCursorExplore, sample::kNavStairsSave);
        auto door =
            AddNav(*stairsView.m_pObject, *deskView.m_pObject, rcRIGHT_EDGE, sample::kCursorTurnRight, sample::kNavStairsToDesk);
        (void)AddNav(*deskView.m_pObject, *windowView.m_pObject, rcRIGHT_EDGE, sample::kCursorTurnRight, sample::kNavDeskToWindow);
        (void)AddNav(*windowView.m_pObject, *deskView.m_pObject, rcLEFT_EDGE, sample::kCursorTurnLeft, sample::kNavWindowToDesk);

        // Must run before AddCategories, which looks the start movie up by its id.
        AddStart(*title.m_pObject, sample::kStartMovie, sample::kStartMovieFile, sample::kStartTriggers, sample::kStartTrigger);
        AddCategories();
        AddLayout();

        // The variables, the title's own: a Boolean and two whole numbers.
        const struct {
            // The id is reserved for each variable in turn, so the rows have to stay in ascending
            // order of id.
            QuorID      id;
            const char* name;
            bool        whole;
        } variables[] = {{sample::kVarStudyOpen, "StudyOpen", false},
                         {sample::kVarStairsVisits, "StairsVisits", true},
                         {sample::kVarDice, "Dice", true}};
        for (const auto& v : variables) {
            auto variable =
                Reserved(kSLVariableClass, v.id, [&] { return m_values.AddVariable(v.name, title.m_pObject); });
            // Only the whole numbers are given a value here, a long of 0. StudyOpen stays as
            // AddVariable makes it.
            if (v.whole)
                variable->SetLong(0, &m_world.Data());
        }

        // Besides navs and views this passes the shortcut's enable record, since the action that
        // opens the shortcut names the record and not the nav.
        AddGameTriggers(*load.nav.m_pObject, *save.nav.m_pObject, *door.nav.m_pObject, *shortcut.enabled.m_pObject,
                        *stairsView.m_pObject, *deskView.m_pObject, *left.m_pObject);
        AddCaretaker(*stairsView.m_pObject);
        AddWindowChoices(*windowView.m_pObject);
        ToolScreensBuilder(m_world).Add(*title.m_pObject);
        WriteSampleSearchTerminal(m_world, *windowView.m_pObject, *centre.m_pObject);
        // The mail's click area takes the top of the window view, which the nav back to the desk,
        // on the left edge, leaves free. The struct is passed by address and must live until the
        // call returns.
        const MailClick mail{windowView.m_pObject, sample::kNavWindowMail, sample::kCursorExplore, rcTOP};
        (void)WriteMailScreens(m_world, 3, &mail);
    }

private:
    // The view movies are of category 1, the start movie of category 2.
    void AddCategories()
    {
        const struct {
            // A category has two numbers: the id of its object, and the category number stored in
            // it.
            QuorID      id;
            BYTE        number;
            const char* name;
        } categories[] = {{sample::kCategoryViews, sample::kViewsCategory, "View movies"},
                          {sample::kCategoryStart, sample::kStartCategory, "Start movies"}};
        for (const auto& c : categories) {
            auto category = AddNew<SLAssetCategoryCLASS>(kSLAssetCategoryClass, c.id);
            category->SetName(c.name, &m_world.Data());
            category->SetNumber(c.number);
        }
        // The asset references are given the category number, not the id of the category's object,
        // although the setter's name speaks of an id. The number has to match the one stored in
        // the category above.
        m_world.Find<SLAssetRefCLASS>(kSLAssetRefClass, sample::kStartMovie)->SetAssetCategoryDbId(sample::kStartCategory);
        for (const QuorID id : {sample::kViewHallLeft, sample::kViewHallCentre, sample::kViewHallRight, sample::kViewStairs, sample::kViewDesk, sample::kViewWindow})
            ViewMovie(id)->SetAssetCategoryDbId(sample::kViewsCategory);
    }

    // The first asset reference of the view's list.
    tPersistentRef<SLAssetRefCLASS> ViewMovie(QuorID idView)
    {
        // Goes from the view to its asset list and from there to the list's first member. Each
        // stage that finds nothing goes through Check and ends in an empty reference.
        auto view = m_world.Find<SLViewCLASS>(kSLViewClass, idView);
        if (!m_world.Check(view.m_pObject != nullptr, "view " + std::to_string(idView)))
            return tPersistentRef<SLAssetRefCLASS>();
        auto                      list = m_world.Find<SLAssetRefListCLASS>(kSLAssetRefListClass, view->GetAssetRefListDbId());
        // A missing list is treated as an empty one, so the single check below covers both cases.
        const std::vector<QuorID> ids = list.m_pObject != nullptr ? MemberIds(*list.m_pObject) : std::vector<QuorID>{};
        if (!m_world.Check(!ids.empty(), "the movie of view " + std::to_string(idView)))
            return tPersistentRef<SLAssetRefCLASS>();
        return m_world.Find<SLAssetRefCLASS>(kSLAssetRefClass, ids[0]);
    }

    // The caretaker on the stairs: two questions, and the key, an idea icon
    // shown with the dialog box, which asks the third.
    void AddCaretaker(SLViewCLASS& stairs)
    {
        // The plan is filled completely before AddCharacter sees it. The hot spot is where the
        // caretaker stands in the stairs view, and the opening file is separate from the files of
        // the three answers.
        CharacterPlan caretaker;
        caretaker.charView = sample::kCaretaker;
        caretaker.hotSpot = RectCLASS(sample::kCaretakerLeft, sample::kCaretakerTop, sample::kCaretakerRight, sample::kCaretakerBottom);
        caretaker.conversations = sample::kCaretakerQuestions;
        caretaker.openingFile = sample::kCaretakerOpeningFile;
        // The third question is the one the key asks: ideaQuestion below repeats its id, so the
        // two must be changed together.
        caretaker.questions = {{sample::kQuestionWho, "Who are you?", TRUE, TRUE, sample::kCaretakerWhoFile},
                               {sample::kQuestionStudy, "Is the study open?", FALSE, TRUE, sample::kCaretakerStudyFile},
                               {sample::kQuestionKey, "What does this key open?", TRUE, FALSE, sample::kCaretakerKeyFile}};
        caretaker.ideaMaps = sample::kCaretakerIdeas;
        caretaker.ideaIcon = sample::kKeyIcon;
        caretaker.ideaQuestion = sample::kQuestionKey;
        caretaker.ideaPicture = RectCLASS(0, 0, 30, 30);
        caretaker.dialogGraphics = sample::kDialogGraphics;
        caretaker.dialogWidth = sample::kDialogWidth;
        caretaker.dialogHeight = sample::kDialogHeight;
        // Dark behind the light questions, light behind the blue history.
        caretaker.talkTab = {40, 44, 56};
        caretaker.historyTab = {240, 244, 248};
        AddCharacter(stairs, caretaker);
    }

    // Two action icons the window offers when it shows: one goes back to
    // the hall, the other stays; a click on either takes both away.
    void AddWindowChoices(SLViewCLASS& window)
    {
        // The rows drive one loop, so both icons are built alike and differ only in id, name and
        // colour.
        const struct {
            QuorID                    id;
            const char*               name;
            SLAssetRefCLASS::RgbBytes rgb;
        } choices[] = {{sample::kChoiceHall, "Back to the hall", {90, 160, 220}}, {sample::kChoiceStay, "Stay", {200, 120, 60}}};
        // One trigger on the window's arrival serves both icons; the loop adds an enable action
        // for each to its list.
        auto shown = AddTrigger(window, SLEventKindCLASS::Event_ObjectActivation);
        for (const auto& c : choices) {
            auto icon = AddNew<SLActionIconCLASS>(kSLActionIconClass, c.id);
            icon->SetName(c.name, &m_world.Data());
            tPersistentRef<SLAssetRefCLASS> picture(SLAssetRefCLASS::Create());
            // The picture is added first, so that it has an id by the time the list below is made
            // of it.
            m_world.Add(picture);
            picture->SetColor(c.rgb, RectCLASS(0, 0, 40, 30));
            icon->SetAssetRefList2DbId(m_world.AddAssetRefList({picture->getID()}));
            // The icon starts switched off, and the action added next switches the same record on
            // when the window shows. On every arrival both choices are thus offered again.
            auto record = m_actions.AddEnabled(*icon.m_pObject, FALSE);
            auto enable = m_actions.AddAction(*shown.m_pObject, SLActionCLASS::ActionType_Enable);
            enable->SetEnableRecord(record->getID());
            enable->SetEnableFlag(1);
        }
        // Only the hall icon gets a click trigger. The other has no action of its own, so choosing
        // it leaves the player at the window.
        auto icon = m_world.Find<SLActionIconCLASS>(kSLActionIconClass, sample::kChoiceHall);
        auto back = m_actions.AddAction(*AddTrigger(*icon.m_pObject, SLEventKindCLASS::Event_MouseClick).m_pObject,
                                        SLActionCLASS::ActionType_SetView);
        SetPlace(*back.m_pObject, {sample::kNodeHall, sample::kLocationHall, sample::kPointEntrance, sample::kViewHallCentre});
    }

    // A layout of two items under the letterbox: a page and the text on
    // it, each of which closes the layout when clicked.
    void AddLayout()
    {
        // The layout must be in the world before its items, which are added to its stash list one
        // by one.
        auto layout = AddNew<SLIFaceLayoutCLASS>(kSLIFaceLayoutClass, sample::kLayout);
        layout->SetName(StrCLASS("Notebook"), &m_world.Data());
        layout->SetDescription(StrCLASS("The sample's notebook"), &m_world.Data());
        const struct {
            QuorID           id;
            // A reference to one of the rectangles at the top of the file, which outlive the
            // table.
            const RectCLASS& rect;
            const char*      file;
            ULONG            zOrder;
        } items[] = {{sample::kLayoutPanel, rcSAMPLE_PANEL, sample::kPanelFile, 1}, {sample::kLayoutLabel, rcLABEL, sample::kLabelFile, 0}};
        for (const auto& i : items) {
            auto item = AddNew<SLInterfaceItemCLASS>(kSLInterfaceItemClass, i.id);
            item->GetHotSpotStash().SetRect(i.rect);
            // The text has depth 0 and the page 1, and the smaller depth lies in front, so the
            // text is drawn over the page.
            item->SetZOrder(i.zOrder);
            item->SetAssetRefListDbId(m_world.AddAssetRefList({m_world.AddLocalAssetRef(i.file, i.file)}));
            (void)m_world.Check(layout->GetStashList().Add(item.m_pObject), "adding an item to the layout");
            // Every item gets a trigger of its own, since a click reaches the item it hits.
            // Without the one on the text, a click there would not close the layout.
            CloseLayout(*AddTrigger(*item.m_pObject, SLEventKindCLASS::Event_MouseClick).m_pObject);
        }
    }

    // An action that takes the notebook layout away.
    void CloseLayout(SLActionListCLASS& list)
    {
        // Used for the click on either item and for leaving the left view, so all ways of closing
        // the notebook run the same action.
        auto close = m_actions.AddAction(list, SLActionCLASS::ActionType_Interface);
        close->SetInterfaceLayout(sample::kLayout);
        close->SetInterfaceOperation(1);  // take away
    }

    // Connects navs, views and variables to actions. The stairs' part comes first, because the
    // left view at the end runs the stairs' arrival list again and needs its ids.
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
        // The trigger's own id is taken out as well as its list, since DoActionList below is given
        // both.
        auto   arrived = AddTrigger(stairs, SLEventKindCLASS::Event_ObjectActivation, &idArrival);
        auto   visits = m_actions.AddAction(*arrived.m_pObject, SLActionCLASS::ActionType_Statement);
        SetStatement(*visits.m_pObject, SLOperandCLASS::Assign_Increment, sample::kVarStairsVisits, 0);
        // Added after the counting action, in the same list, so one arrival, or one call of the
        // list from the left view, does both.
        StartTimer(*arrived.m_pObject, sample::kStairsTimer, sample::kStairsTimerMs);
        // The trigger answers to timer expirations in general, so each action in its list carries
        // the condition that the timer is the stairs' own.
        auto expired = AddTrigger(stairs, SLEventKindCLASS::Event_TimerExpiration);
        auto open = m_actions.AddAction(*expired.m_pObject, SLActionCLASS::ActionType_Statement);
        // The condition is set before the statement, because SetStatement looks at HasCondition to
        // work out where the operator byte lies.
        ForTimer(*open.m_pObject, sample::kStairsTimer);
        SetStatement(*open.m_pObject, SLOperandCLASS::Assign_Set, sample::kVarStudyOpen, 1);
        // Acts on the shortcut's existing enable record. Later visits repeat both actions with the
        // same result: StudyOpen is 1 and the shortcut is on.
        auto enable = m_actions.AddAction(*expired.m_pObject, SLActionCLASS::ActionType_Enable);
        ForTimer(*enable.m_pObject, sample::kStairsTimer);
        enable->SetEnableRecord(shortcut.getID());
        enable->SetEnableFlag(1);

        // The door leaves the node, so its click moves by a Set View, and
        // only once the study is open.
        auto enter = m_actions.AddAction(*AddTrigger(door, click).m_pObject, SLActionCLASS::ActionType_SetView);
        SetPlace(*enter.m_pObject, {sample::kNodeStudy, sample::kLocationStudy, sample::kPointDesk, sample::kViewDesk});
        // The move is made only when StudyOpen equals 1, the value the timer's list above sets.
        // Until then a click on the door runs the trigger but this action is passed over.
        enter->SetConditionOperand1(Variable(sample::kVarStudyOpen));
        enter->SetConditionOperand2(Number(1));
        enter->SetConditionOperator(SLOperandCLASS::Compare_Equal);

        // The desk plays its note once; when the note's clip ends, its
        // asset reference's deactivation turns the study to the window.
        auto note = AddNew<SLAssetRefCLASS>(kSLAssetRefClass, sample::kDeskNote);
        note->SetName(sample::kDeskNoteFile, &m_world.Data());
        note->SetFile(sample::kDeskNoteFile);
        GameWorldWriter::MakeLocal(*note.m_pObject);
        auto           play = m_actions.AddAction(*AddTrigger(desk, SLEventKindCLASS::Event_ObjectActivation).m_pObject,
                                                  SLActionCLASS::ActionType_Asset);
        // The asset action takes its assets as an operand, so even a single note is wrapped in a
        // list.
        SLOperandCLASS notes;
        notes.SetAssetRefList(m_world.AddAssetRefList({note->getID()}));
        play->SetAssetList(notes, FALSE);
        play->SetAssetOperation(1);  // play once
        // The trigger sits on the note and not on the desk view: it is the end of the clip that
        // moves the player on, however long the clip is. The sequence is desk shows, note plays,
        // note ends, window shows.
        auto turn = m_actions.AddAction(*AddTrigger(*note.m_pObject, SLEventKindCLASS::Event_ObjectDeactivation).m_pObject,
                                        SLActionCLASS::ActionType_SetView);
        SetPlace(*turn.m_pObject, {sample::kNodeStudy, sample::kLocationStudy, sample::kPointWindow, sample::kViewWindow});

        // The left view shows the notebook layout and calls two script
        // functions: a die cast into Dice, and the stairs' arrival list run
        // as if the stairs were reached (a visit counted, the study's timer
        // started). Leaving the view takes the notebook away.
        auto shown = AddTrigger(left, SLEventKindCLASS::Event_ObjectActivation);
        auto display = m_actions.AddAction(*shown.m_pObject, SLActionCLASS::ActionType_Interface);
        display->SetInterfaceLayout(sample::kLayout);
        display->SetInterfaceOperation(0);  // display
        (void)AddFunction(*shown.m_pObject, "RandGen", {Variable(sample::kVarDice), Number(6)});
        (void)AddFunction(*shown.m_pObject, "DoActionList", {Number(ULONG(idArrival)), Number(ULONG(arrived->getID()))});
        // The closing action is the same as the one on the items, so it also runs when the player
        // has already clicked the notebook away.
        CloseLayout(*AddTrigger(left, SLEventKindCLASS::Event_ObjectDeactivation).m_pObject);
    }

    // The number given here is what the expiry event reports, so a list that waits for this timer
    // must pass the same number to ForTimer.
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
        // The comparison is event parameter 0 against the number. It uses the action's single
        // condition, so an action limited to a timer cannot also test a variable this way.
        action.SetConditionOperand1(EventParam(0));
        action.SetConditionOperand2(Number(number));
        action.SetConditionOperator(SLOperandCLASS::Compare_Equal);
    }

    // Fills in a statement: the variable on the left, a plain number on the right, and the way
    // they are combined. For Assign_Set with value 1, the variable becomes 1. Any condition must
    // already be set on the action.
    static void SetStatement(SLActionCLASS& action, ULONG assign, QuorID idVariable, ULONG value)
    {
        action.SetStatementOperand1(Variable(idVariable));
        action.SetStatementOperand2(Number(value));
        // The operator has no setter: it is the byte after both operands
        // and their kinds.
        const std::size_t at = (action.HasCondition() ? SLActionCLASS::ulCONDITION_SIZE : 0) + 10;
        // The stored bytes are replaced as a whole, so they are copied, changed in one place and
        // written back. The operands are set before the copy, or it would lack them.
        std::vector<BYTE> bytes(action.GetBlobBytes().begin(), action.GetBlobBytes().end());
        // With a condition the operator lies ulCONDITION_SIZE + 10 bytes in, without one at 10. An
        // action with too few bytes is left unchanged, and no failure is reported.
        if (bytes.size() > at) {
            bytes[at] = static_cast<BYTE>(assign);
            action.SetStoredBytes(bytes);
        }
    }

    // Sets all four levels of the destination at once, so that no action is left with a node of
    // one place and a view of another.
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
    // The file names repeat those the writer uses, because WriteTitleFolder takes the assets as a
    // separate list. A movie or picture newly used in the writer has to be added here too.
    return WriteTitleFolder(
        folder, assetFolder, [](GameWorldWriter& world) { SampleTitleWriter(world).Write(); },
        {{sample::kTextTitleName, "Skyloom Sample"}, {sample::kTextWelcome, "Welcome to the sample title."}},
        {sample::kStartMovieFile, sample::kHallLeftFile, sample::kHallCentreFile, sample::kHallRightFile, sample::kStairsFile, sample::kDeskFile, sample::kWindowFile,
         sample::kDeskNoteFile, sample::kCaretakerOpeningFile, sample::kCaretakerWhoFile, sample::kCaretakerStudyFile, sample::kCaretakerKeyFile, sample::kPanelFile,
         sample::kLabelFile, sample::kCursorLeftFile, sample::kCursorRightFile, sample::kCursorForwardFile, sample::kCursorExploreFile,
         sample::kCursorTalkFile},
        failures);
}

}  // namespace titlewriter
