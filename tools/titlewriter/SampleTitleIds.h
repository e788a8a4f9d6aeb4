#pragma once

// The object ids, file names and texts of the sample title, shared by the
// writer, the end-to-end tests and the benchmarks. The ids are given out
// in ascending order as the writer adds the objects.

#include <cstdint>

#include "lib/core/Types.h"
#include "lib/objectdb/QuorTypes.h"

namespace sampletitle {

// Static database. The ids leave room for the objects each one brings
// with it (names, lists, asset references).
inline constexpr QuorID kTitle = 1000;
inline constexpr QuorID kNodeHall = 1020;
inline constexpr QuorID kLocationHall = 1040;
inline constexpr QuorID kPointEntrance = 1060;  // three views: left, centre, right
inline constexpr QuorID kPointStairs = 1080;    // one view, ahead of the centre view
inline constexpr QuorID kNodeStudy = 1100;
inline constexpr QuorID kLocationStudy = 1120;
inline constexpr QuorID kPointDesk = 1140;
inline constexpr QuorID kPointWindow = 1160;
inline constexpr QuorID kViewHallLeft = 1200;    // shows the interface layout until left or clicked
inline constexpr QuorID kViewHallCentre = 1220;  // the first view
inline constexpr QuorID kViewHallRight = 1240;
inline constexpr QuorID kViewStairs = 1260;  // the second view
inline constexpr QuorID kViewDesk = 1280;    // starts timer 1
inline constexpr QuorID kViewWindow = 1300;  // where timer 1 leads
inline constexpr QuorID kCursorTurnLeft = 1400;
inline constexpr QuorID kCursorTurnRight = 1420;
inline constexpr QuorID kCursorForward = 1440;
inline constexpr QuorID kCursorExplore = 1460;
inline constexpr QuorID kCursorTalk = 1480;
inline constexpr QuorID kDefaultCursors = 1500;
inline constexpr QuorID kDefaultHotSpots = 1520;
inline constexpr QuorID kHotSpotNavLeft = 1540;  // the default hot spots
inline constexpr QuorID kHotSpotNavRight = 1560;
inline constexpr QuorID kHotSpotNavForward = 1580;
// The links; each link's own hot spot has the id before the link's.
inline constexpr QuorID kNavCentreToLeft = 1601;
inline constexpr QuorID kNavCentreToRight = 1621;
inline constexpr QuorID kNavCentreToStairs = 1641;
inline constexpr QuorID kNavCentreLoad = 1661;  // to its own view: its click opens the Load dialog
inline constexpr QuorID kNavLeftToCentre = 1681;
inline constexpr QuorID kNavRightToCentre = 1701;
inline constexpr QuorID kNavRightToStairs = 1721;  // disabled until the study opens
inline constexpr QuorID kNavStairsToCentre = 1741;
inline constexpr QuorID kNavStairsSave = 1761;    // to its own view: its click opens the Save dialog
inline constexpr QuorID kNavStairsToDesk = 1781;  // the study's door: opens once StudyOpen is set
inline constexpr QuorID kNavDeskToWindow = 1801;
inline constexpr QuorID kNavWindowToDesk = 1821;
inline constexpr QuorID kStartMovie = 1900;     // the start movie's asset reference
inline constexpr QuorID kStartTriggers = 1920;  // the title's start trigger list
inline constexpr QuorID kStartTrigger = 1940;   // "Object Activation"
inline constexpr QuorID kCategoryViews = 1960;  // asset category 1
inline constexpr QuorID kCategoryStart = 1980;  // asset category 2
inline constexpr QuorID kLayout = 2000;         // the interface layout
inline constexpr QuorID kLayoutPanel = 2020;    // its picture item
inline constexpr QuorID kLayoutLabel = 2040;    // its text item
inline constexpr QuorID kDeskNote = 2100;       // the clip the desk plays (made last)
// The caretaker on the stairs, with two questions and a third that only
// the key (an idea icon) asks; the seven dialog graphics are registered by
// the stairs' "Object Activation" trigger.
inline constexpr QuorID kCaretaker = 2200;
inline constexpr QuorID kCaretakerQuestions = 2210;
inline constexpr QuorID kQuestionWho = 2220;    // kept in the history
inline constexpr QuorID kQuestionStudy = 2240;  // not kept
inline constexpr QuorID kQuestionKey = 2260;    // disabled: asked by the key
inline constexpr QuorID kCaretakerIdeas = 2280;
inline constexpr QuorID kKeyIcon = 2290;
inline constexpr QuorID kDialogGraphics = 2300;  // 2300 to 2306
// The window's two action icons, enabled when it shows.
inline constexpr QuorID kChoiceHall = 2400;  // back to the hall's centre view
inline constexpr QuorID kChoiceStay = 2420;  // stays
// The window's link that opens the e-mail screen (its hot spot 2499).
inline constexpr QuorID kNavWindowMail = 2500;
// Dynamic database.
inline constexpr QuorID kVarStudyOpen = 5000;     // Boolean: set 1 s after the stairs show
inline constexpr QuorID kVarStairsVisits = 5010;  // whole number: visits of the stairs view
inline constexpr QuorID kVarDice = 5020;          // whole number: "RandGen" draws into it

inline constexpr BYTE  kViewsCategory = 1;
inline constexpr BYTE  kStartCategory = 2;
inline constexpr ULONG kStairsTimer = 2;       // the timer the stairs view starts
inline constexpr ULONG kStairsTimerMs = 1000;  // after which the study opens

// The assets (in the title folder), made by tools/titlewriter/title-movies.sh:
// captioned clips of 10 frames/s, lossless; the start movie has a tone.
inline constexpr const char* kStartMovieFile = "sample-start.mov";  // 320x240, 2 s
inline constexpr const char* kHallLeftFile = "hall-left.mov";       // 600x240, 1 s each
inline constexpr const char* kHallCentreFile = "hall-centre.mov";
inline constexpr const char* kHallRightFile = "hall-right.mov";
inline constexpr const char* kStairsFile = "stairs.mov";
inline constexpr const char* kDeskFile = "desk.mov";
inline constexpr const char* kWindowFile = "window.mov";
// The note the desk plays once, 1.5 s; its end turns the study to the window.
inline constexpr const char* kDeskNoteFile = "desk-note.mov";
// The caretaker's clips, 1 s each: the opening of every question and the
// three answers.
inline constexpr const char* kCaretakerOpeningFile = "caretaker-opening.mov";
inline constexpr const char* kCaretakerWhoFile = "caretaker-who.mov";
inline constexpr const char* kCaretakerStudyFile = "caretaker-study.mov";
inline constexpr const char* kCaretakerKeyFile = "caretaker-key.mov";
// Where the caretaker stands on the stairs (screen coordinates), and the
// size of the dialog box's tabs.
inline constexpr LONG kCaretakerLeft = 160;
inline constexpr LONG kCaretakerTop = 150;
inline constexpr LONG kCaretakerRight = 250;
inline constexpr LONG kCaretakerBottom = 280;
inline constexpr LONG kDialogWidth = 240;
inline constexpr LONG kDialogHeight = 120;
// The hall's centre view is this colour between the lines of its grid,
// which lie every 60 pixels from its top left corner.
inline constexpr std::uint32_t kHallCentreColour = 0x2E4A62;
inline constexpr const char*   kPanelFile = "panel.pct";  // 560x60, the layout's page
inline constexpr const char*   kLabelFile = "label.txt";  // the layout's text
// The four cursors' pictures, 32x32 PICTs, white edged in black on pure
// blue, which a cursor picture leaves out; each with the point of it that
// lies on the mouse (an arrow's tip, the lens's centre).
inline constexpr LONG        kCursorSide = 32;
inline constexpr const char* kCursorLeftFile = "cursor-left.pct";
inline constexpr LONG        kCursorLeftX = 2, kCursorLeftY = 15;
inline constexpr const char* kCursorRightFile = "cursor-right.pct";
inline constexpr LONG        kCursorRightX = 29, kCursorRightY = 15;
inline constexpr const char* kCursorForwardFile = "cursor-forward.pct";
inline constexpr LONG        kCursorForwardX = 15, kCursorForwardY = 2;
inline constexpr const char* kCursorExploreFile = "cursor-explore.pct";
inline constexpr LONG        kCursorExploreX = 12, kCursorExploreY = 12;
inline constexpr const char* kCursorTalkFile = "cursor-talk.pct";
inline constexpr LONG        kCursorTalkX = 4, kCursorTalkY = 27;

// The game texts of "slT.dll".
inline constexpr ULONG kTextTitleName = 1;
inline constexpr ULONG kTextWelcome = 2;

}  // namespace sampletitle
