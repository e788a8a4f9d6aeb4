/*
 * Builds the small title the tests run on: one location with two view points, links between their
 * views, a start movie and a character with questions. WriteTestTitle hands WriteTitleFolder a
 * callback that runs TestTitleWriter::Write on the open world, and with it the game texts and the
 * movies to copy. Write adds its objects in ascending order of their fixed ids, and later steps
 * use the objects and ids of earlier ones, so a new object belongs where its id falls in that
 * order.
 */
#include "tools/titlewriter/TestTitle.h"

#include "tools/titlewriter/TestTitleIds.h"
#include "tools/titlewriter/TitleBuilder.h"

namespace titlewriter {

namespace {

namespace testids = testtitle;

class TestTitleWriter : public TitleBuilder {
public:
    explicit TestTitleWriter(GameWorldWriter& world) : TitleBuilder(world) {}

    void Write()
    {
        auto title = Reserved(kSLTitleClass, testids::kTitle, [&] { return m_places.AddTitle("Test Title"); });
        auto node = AddNode(*title.m_pObject, testids::kNode, "Node");
        auto location = AddLocation(*node.m_pObject, testids::kLocation, "Location");
        auto point1 = AddViewPoint(*location.m_pObject, testids::kViewPoint1, "Point 1");
        auto point2 = AddViewPoint(*location.m_pObject, testids::kViewPoint2, "Point 2");

        auto left = AddView(*point1.m_pObject, testids::kViewLeft, lLEFT, testids::kLeftMovieFile);
        auto centre = AddView(*point1.m_pObject, testids::kViewCentre, lAHEAD, testids::kCentreMovieFile);
        auto right = AddView(*point1.m_pObject, testids::kViewRight, lRIGHT, testids::kRightMovieFile);
        auto forward = AddView(*point2.m_pObject, testids::kViewForward, lAHEAD, testids::kForwardMovieFile);
        GameWorldPlaces::SetStart(*title.m_pObject, *node.m_pObject, *location.m_pObject, *point1.m_pObject,
                                  *centre.m_pObject);
        // The ids go in by position. The cursors (1100 to 1130) have to come after the views (up
        // to 1080) and before the links (from 1201), which name three of them.
        AddDefaults({testids::kDefaultCursors, testids::kDefaultHotSpots, testids::kCursorExplore, testids::kHotSpotNavLeft, testids::kCursorTurnLeft,
                     testids::kHotSpotNavRight, testids::kCursorTurnRight, testids::kHotSpotNavForward, testids::kCursorForward});

        // Back from the other view point carries no cursor: the down arrow
        // looks for that.
        (void)AddNav(*centre.m_pObject, *left.m_pObject, rcLEFT_EDGE, testids::kCursorTurnLeft, testids::kNavCentreToLeft);
        (void)AddNav(*centre.m_pObject, *right.m_pObject, rcRIGHT_EDGE, testids::kCursorTurnRight, testids::kNavCentreToRight);
        (void)AddNav(*centre.m_pObject, *forward.m_pObject, rcMIDDLE, testids::kCursorForward, testids::kNavCentreToForward);
        (void)AddNav(*left.m_pObject, *centre.m_pObject, rcRIGHT_EDGE, testids::kCursorTurnRight, testids::kNavLeftToCentre);
        (void)AddNav(*right.m_pObject, *centre.m_pObject, rcLEFT_EDGE, testids::kCursorTurnLeft, testids::kNavRightToCentre);
        (void)AddNav(*forward.m_pObject, *centre.m_pObject, rcFOOT, 0, testids::kNavForwardToCentre);
        AddStart(*title.m_pObject, testids::kStartMovie, testids::kStartMovieFile, testids::kStartTriggers, testids::kStartTrigger);
        // The character of the centre view, standing on the white square.
        CharacterPlan character;
        character.charView = testids::kCharView;
        // The white square covers x 280 to 319 and y 100 to 139 of the picture. Shifted by (20,
        // 90), with right and bottom one past the last pixel, that gives 300, 190, 340, 230.
        character.hotSpot = RectCLASS(testids::kCharLeft, testids::kCharTop, testids::kCharRight, testids::kCharBottom);
        character.conversations = testids::kConversations;
        character.openingFile = testids::kOpeningClipFile;
        // The two flags are kept in the history, then enabled. The first two questions name the
        // same answer clip, so AddCharacter makes one asset reference for both.
        character.questions = {{testids::kQuestionKept, testids::kQuestionKeptText, TRUE, TRUE, testids::kAnswerClipFile},
                               {testids::kQuestionDisabled, testids::kQuestionDisabledText, TRUE, FALSE, testids::kAnswerClipFile},
                               {testids::kQuestionOther, testids::kQuestionOtherText, FALSE, TRUE, testids::kOtherClipFile}};
        character.ideaMaps = testids::kIdeaMaps;
        character.ideaIcon = testids::kIdeaIcon;
        character.ideaQuestion = testids::kQuestionOther;
        character.dialogGraphics = testids::kDialogGraphics;
        character.dialogWidth = testids::kDialogWidth;
        character.dialogHeight = testids::kDialogHeight;
        AddCharacter(*centre.m_pObject, character);
    }
};

}  // namespace

bool WriteTestTitle(const std::filesystem::path& folder, const std::filesystem::path& movieFolder,
                    std::vector<std::string>& failures)
{
    // The movie list is not derived from the world's asset references: a clip named in Write must
    // be listed here as well, or it is not copied into the folder.
    return WriteTitleFolder(
        folder, movieFolder, [](GameWorldWriter& world) { TestTitleWriter(world).Write(); },
        {{testids::kTextTitleName, "Test Title"}, {testids::kTextWelcome, "Welcome to the test title."}},
        {testids::kStartMovieFile, testids::kLeftMovieFile, testids::kCentreMovieFile, testids::kRightMovieFile, testids::kForwardMovieFile, testids::kOpeningClipFile,
         testids::kAnswerClipFile, testids::kOtherClipFile},
        failures);
}

}  // namespace titlewriter
