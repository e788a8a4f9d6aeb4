#include "tools/titlewriter/TestTitle.h"

#include "tools/titlewriter/TestTitleIds.h"
#include "tools/titlewriter/TitleBuilder.h"

namespace titlewriter {

namespace {

using namespace testtitle;

class TestTitleWriter : public TitleBuilder {
public:
    explicit TestTitleWriter(GameWorldWriter& world) : TitleBuilder(world) {}

    void Write()
    {
        auto title = Reserved(kSLTitleClass, kTitle, [&] { return m_places.AddTitle("Test Title"); });
        auto node = AddNode(*title.m_pObject, kNode, "Node");
        auto location = AddLocation(*node.m_pObject, kLocation, "Location");
        auto point1 = AddViewPoint(*location.m_pObject, kViewPoint1, "Point 1");
        auto point2 = AddViewPoint(*location.m_pObject, kViewPoint2, "Point 2");

        auto left = AddView(*point1.m_pObject, kViewLeft, lLEFT, kLeftMovieFile);
        auto centre = AddView(*point1.m_pObject, kViewCentre, lAHEAD, kCentreMovieFile);
        auto right = AddView(*point1.m_pObject, kViewRight, lRIGHT, kRightMovieFile);
        auto forward = AddView(*point2.m_pObject, kViewForward, lAHEAD, kForwardMovieFile);
        GameWorldPlaces::SetStart(*title.m_pObject, *node.m_pObject, *location.m_pObject, *point1.m_pObject,
                                  *centre.m_pObject);
        AddDefaults({kDefaultCursors, kDefaultHotSpots, kCursorExplore, kHotSpotNavLeft, kCursorTurnLeft,
                     kHotSpotNavRight, kCursorTurnRight, kHotSpotNavForward, kCursorForward});

        // Back from the other view point carries no cursor: the down arrow
        // looks for that.
        (void)AddNav(*centre.m_pObject, *left.m_pObject, rcLEFT_EDGE, kCursorTurnLeft, kNavCentreToLeft);
        (void)AddNav(*centre.m_pObject, *right.m_pObject, rcRIGHT_EDGE, kCursorTurnRight, kNavCentreToRight);
        (void)AddNav(*centre.m_pObject, *forward.m_pObject, rcMIDDLE, kCursorForward, kNavCentreToForward);
        (void)AddNav(*left.m_pObject, *centre.m_pObject, rcRIGHT_EDGE, kCursorTurnRight, kNavLeftToCentre);
        (void)AddNav(*right.m_pObject, *centre.m_pObject, rcLEFT_EDGE, kCursorTurnLeft, kNavRightToCentre);
        (void)AddNav(*forward.m_pObject, *centre.m_pObject, rcFOOT, 0, kNavForwardToCentre);
        AddStart(*title.m_pObject, kStartMovie, kStartMovieFile, kStartTriggers, kStartTrigger);
        // The character of the centre view, standing on the white square.
        CharacterPlan character;
        character.charView = kCharView;
        character.hotSpot = RectCLASS(kCharLeft, kCharTop, kCharRight, kCharBottom);
        character.conversations = kConversations;
        character.openingFile = kOpeningClipFile;
        character.questions = {{kQuestionKept, kQuestionKeptText, TRUE, TRUE, kAnswerClipFile},
                               {kQuestionDisabled, kQuestionDisabledText, TRUE, FALSE, kAnswerClipFile},
                               {kQuestionOther, kQuestionOtherText, FALSE, TRUE, kOtherClipFile}};
        character.ideaMaps = kIdeaMaps;
        character.ideaIcon = kIdeaIcon;
        character.ideaQuestion = kQuestionOther;
        character.dialogGraphics = kDialogGraphics;
        character.dialogWidth = kDialogWidth;
        character.dialogHeight = kDialogHeight;
        AddCharacter(*centre.m_pObject, character);
    }
};

}  // namespace

bool WriteTestTitle(const std::filesystem::path& folder, const std::filesystem::path& movieFolder,
                    std::vector<std::string>& failures)
{
    return WriteTitleFolder(
        folder, movieFolder, [](GameWorldWriter& world) { TestTitleWriter(world).Write(); },
        {{kTextTitleName, "Test Title"}, {kTextWelcome, "Welcome to the test title."}},
        {kStartMovieFile, kLeftMovieFile, kCentreMovieFile, kRightMovieFile, kForwardMovieFile, kOpeningClipFile,
         kAnswerClipFile, kOtherClipFile},
        failures);
}

}  // namespace titlewriter
