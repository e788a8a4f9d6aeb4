#pragma once

// The object ids, file names and texts of the test title, shared by the
// writer, the tests and the benchmark. The ids are given out in ascending
// order as the writer adds the objects.

#include <cstdint>

#include "lib/core/Types.h"
#include "lib/objectdb/QuorTypes.h"

namespace testtitle {

// Static database (its first free id is 256). The ids leave room for the objects each one brings
// with it (names, lists, asset references).
inline constexpr QuorID kTitle = 1000;
inline constexpr QuorID kNode = 1010;
inline constexpr QuorID kLocation = 1020;
inline constexpr QuorID kViewPoint1 = 1030;  // three views: left, centre, right
inline constexpr QuorID kViewPoint2 = 1040;  // one view, ahead of the centre view
inline constexpr QuorID kViewLeft = 1050;
inline constexpr QuorID kViewCentre = 1060;  // the first view
inline constexpr QuorID kViewRight = 1070;
inline constexpr QuorID kViewForward = 1080;
inline constexpr QuorID kCursorTurnLeft = 1100;
inline constexpr QuorID kCursorTurnRight = 1110;
inline constexpr QuorID kCursorForward = 1120;
inline constexpr QuorID kCursorExplore = 1130;
inline constexpr QuorID kDefaultCursors = 1140;
inline constexpr QuorID kDefaultHotSpots = 1150;
inline constexpr QuorID kHotSpotNavLeft = 1160;  // the default hot spots
inline constexpr QuorID kHotSpotNavRight = 1170;
inline constexpr QuorID kHotSpotNavForward = 1180;
// The links; each link's own hot spot has the id before the link's.
inline constexpr QuorID kNavCentreToLeft = 1201;
inline constexpr QuorID kNavCentreToRight = 1211;
inline constexpr QuorID kNavCentreToForward = 1221;
inline constexpr QuorID kNavLeftToCentre = 1231;
inline constexpr QuorID kNavRightToCentre = 1241;
inline constexpr QuorID kNavForwardToCentre = 1251;
inline constexpr QuorID kStartMovie = 1300;  // the start movie's asset reference
inline constexpr QuorID kStartTriggers = 1310;
inline constexpr QuorID kStartTrigger = 1320;  // "Object Activation"
// The character in the centre view, standing on the white square, with
// three questions: one kept in the history, one disabled, one not kept.
// Each shows its caption in the dialog box and plays the opening clip and
// its answer clip. The character's idea map maps its idea icon to the
// third question.
inline constexpr QuorID kCharView = 1400;
inline constexpr QuorID kConversations = 1410;
inline constexpr QuorID kQuestionKept = 1420;
inline constexpr QuorID kQuestionDisabled = 1440;
inline constexpr QuorID kQuestionOther = 1460;
inline constexpr QuorID kIdeaMaps = 1480;
inline constexpr QuorID kIdeaIcon = 1490;
// The seven dialog graphics (colour rectangles), registered by the centre
// view's "Object Activation" trigger.
inline constexpr QuorID      kDialogGraphics = 1500;  // 1500 to 1506
inline constexpr const char* kQuestionKeptText = "Where were you last night?";
inline constexpr const char* kQuestionDisabledText = "Who is she?";
inline constexpr const char* kQuestionOtherText = "What happens now?";
// The character's hot spot in screen coordinates: the centre view's white
// square.
inline constexpr LONG kCharLeft = 300;
inline constexpr LONG kCharTop = 190;
inline constexpr LONG kCharRight = 340;
inline constexpr LONG kCharBottom = 230;
// The dialog box: the two tabs are 240 x 120; the box stands at
// (200, 285), centred over the character.
inline constexpr LONG kDialogWidth = 240;
inline constexpr LONG kDialogHeight = 120;

// The movies (in the title folder), made by tools/titlewriter/title-movies.sh:
// solid colours, 10 frames/s, 1 s, lossless.
inline constexpr const char*   kStartMovieFile = "start.mov";          // 320x240 (150, 60, 170)
inline constexpr const char*   kLeftMovieFile = "vp1-left.mov";        // 600x240 (200, 40, 40)
inline constexpr const char*   kCentreMovieFile = "vp1-centre.mov";    // 600x240 (40, 160, 60)
inline constexpr const char*   kRightMovieFile = "vp1-right.mov";      // 600x240 (40, 60, 200)
inline constexpr const char*   kForwardMovieFile = "vp2-forward.mov";  // 600x240 (220, 200, 40)
inline constexpr std::uint32_t kLeftColour = 0xC82828;
inline constexpr std::uint32_t kCentreColour = 0x28A03C;
inline constexpr std::uint32_t kRightColour = 0x283CC8;
inline constexpr std::uint32_t kForwardColour = 0xDCC828;
// Each view movie has a white (255, 255, 255) 40x40 square at x 280-319,
// y 100-139 of its picture.
inline constexpr std::uint32_t kMarkColour = 0xFFFFFF;

// The conversation clips: captioned, 600x240, 1 s.
inline constexpr const char* kOpeningClipFile = "talk-opening.mov";  // caption "Opening"
inline constexpr const char* kAnswerClipFile = "talk-answer.mov";    // caption "Answer"
inline constexpr const char* kOtherClipFile = "talk-other.mov";      // caption "Other answer"

// The game texts of "slT.dll".
inline constexpr ULONG kTextTitleName = 1;
inline constexpr ULONG kTextWelcome = 2;

}  // namespace testtitle
