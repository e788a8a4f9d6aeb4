#include "tools/titlewriter/TestTitle.h"

#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLEventKindCLASS.h"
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
        auto node = Reserved(kSLNodeClass, kNode, [&] { return m_places.AddNode(*title.m_pObject, "Node"); });
        auto location =
            Reserved(kSLLocationClass, kLocation, [&] { return m_places.AddLocation(*node.m_pObject, "Location"); });
        auto point1 = Reserved(kSLViewPointClass, kViewPoint1,
                               [&] { return m_places.AddViewPoint(*location.m_pObject, "Point 1"); });
        auto point2 = Reserved(kSLViewPointClass, kViewPoint2,
                               [&] { return m_places.AddViewPoint(*location.m_pObject, "Point 2"); });

        auto left = AddView(*point1.m_pObject, kViewLeft, lLEFT, kLeftMovieFile);
        auto centre = AddView(*point1.m_pObject, kViewCentre, lAHEAD, kCentreMovieFile);
        auto right = AddView(*point1.m_pObject, kViewRight, lRIGHT, kRightMovieFile);
        auto forward = AddView(*point2.m_pObject, kViewForward, lAHEAD, kForwardMovieFile);
        GameWorldPlaces::SetStart(*title.m_pObject, *node.m_pObject, *location.m_pObject, *point1.m_pObject,
                                  *centre.m_pObject);

        AddCursor(kCursorTurnLeft, "Turn Left");
        AddCursor(kCursorTurnRight, "Turn Right");
        AddCursor(kCursorForward, "Forward");
        AddCursor(kCursorExplore, "Explore");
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

        auto start = AddNew<SLAssetRefCLASS>(kSLAssetRefClass, kStartMovie);
        start->SetName("Start", &m_world.Data());
        start->SetFile(kStartMovieFile);
        title->SetStartAssetRefListDbId(m_world.AddAssetRefList({kStartMovie}));
        AddStartTriggers(*title.m_pObject);
    }

private:
    // The start trigger list: one "Object Activation" trigger that runs the
    // preference registrations and starts a new game at the start place.
    void AddStartTriggers(SLTitleCLASS& title)
    {
        auto list = AddNew<SLTriggerListCLASS>(kSLTriggerListClass, kStartTriggers);
        title.SetTriggerListDbId(list->getID(), SLTitleCLASS::Tag_StartupTriggerListId);
        auto trigger = Reserved(kSLTriggerClass, kStartTrigger, [&] {
            return m_values.AddTrigger(*list.m_pObject, SLEventKindCLASS::Event_ObjectActivation);
        });
        auto actions = m_actions.AddActionList(*trigger.m_pObject);
        (void)AddFunction(*actions.m_pObject, "RegPreferences");
        (void)m_actions.AddAction(*actions.m_pObject, SLActionCLASS::ActionType_NewGame);
    }
};

}  // namespace

bool WriteTestTitle(const std::filesystem::path& folder, const std::filesystem::path& movieFolder,
                    std::vector<std::string>& failures)
{
    return WriteTitleFolder(
        folder, movieFolder, [](GameWorldWriter& world) { TestTitleWriter(world).Write(); },
        {{kTextTitleName, "Test Title"}, {kTextWelcome, "Welcome to the test title."}},
        {kStartMovieFile, kLeftMovieFile, kCentreMovieFile, kRightMovieFile, kForwardMovieFile}, failures);
}

}  // namespace titlewriter
