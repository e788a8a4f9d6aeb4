#include "tools/titlewriter/TestTitle.h"

#include <system_error>
#include <type_traits>

#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLCursorCLASS.h"
#include "gamedata/SLDefaultCursorsCLASS.h"
#include "gamedata/SLDefaultHotSpotsCLASS.h"
#include "gamedata/SLEventKindCLASS.h"
#include "gamedata/SLHotSpotCLASS.h"
#include "tools/titlewriter/GameWorldWriter.h"
#include "tools/titlewriter/TestTitleIds.h"
#include "tools/titlewriter/TitleFolderWriter.h"

namespace titlewriter {

namespace {

using namespace testtitle;

// The letterbox of the views is (20, 90) to (620, 330); the links' hot
// spots lie on its sides, in the middle and along its foot.
const RectCLASS rcLEFT_EDGE(20, 90, 140, 330);
const RectCLASS rcRIGHT_EDGE(500, 90, 620, 330);
const RectCLASS rcMIDDLE(260, 150, 380, 270);
const RectCLASS rcFOOT(140, 290, 500, 330);

// The view directions: ahead, right and left.
constexpr LONG lAHEAD = 1;
constexpr LONG lRIGHT = 3;
constexpr LONG lLEFT = 7;

class TestTitleWriter {
public:
    explicit TestTitleWriter(GameWorldWriter& world) : m_world(world), m_places(world), m_values(world), m_actions(world)
    {
    }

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
        AddDefaults();

        // Back from the other view point carries no cursor: the down arrow
        // looks for that.
        AddNav(*centre.m_pObject, *left.m_pObject, rcLEFT_EDGE, kCursorTurnLeft, kNavCentreToLeft);
        AddNav(*centre.m_pObject, *right.m_pObject, rcRIGHT_EDGE, kCursorTurnRight, kNavCentreToRight);
        AddNav(*centre.m_pObject, *forward.m_pObject, rcMIDDLE, kCursorForward, kNavCentreToForward);
        AddNav(*left.m_pObject, *centre.m_pObject, rcRIGHT_EDGE, kCursorTurnRight, kNavLeftToCentre);
        AddNav(*right.m_pObject, *centre.m_pObject, rcLEFT_EDGE, kCursorTurnLeft, kNavRightToCentre);
        AddNav(*forward.m_pObject, *centre.m_pObject, rcFOOT, 0, kNavForwardToCentre);

        auto start = AddNew<SLAssetRefCLASS>(kSLAssetRefClass, kStartMovie);
        start->SetName("Start", &m_world.Data());
        start->SetFile(kStartMovieFile);
        title->SetStartAssetRefListDbId(m_world.AddAssetRefList({kStartMovie}));
        AddStartTriggers(*title.m_pObject);
    }

private:
    // The object the function adds, made to carry the id.
    template <class Make>
    std::invoke_result_t<Make> Reserved(LONG classID, QuorID id, Make make)
    {
        m_world.ReserveID(classID, id);
        auto object = make();
        Expect(*object.m_pObject, id);
        return object;
    }

    // A new object of the class, added under the id.
    template <class T>
    tPersistentRef<T> AddNew(LONG classID, QuorID id)
    {
        return Reserved(classID, id, [this] {
            tPersistentRef<T> object(T::Create());
            m_world.Add(object);
            return object;
        });
    }

    void Expect(const CQuorPersist& object, QuorID id)
    {
        (void)m_world.Check(object.getID() == id,
                            "object " + std::to_string(object.getID()) + " should be " + std::to_string(id));
    }

    tPersistentRef<SLViewCLASS> AddView(SLViewPointCLASS& point, QuorID id, LONG direction, const char* movie)
    {
        auto view = Reserved(kSLViewClass, id, [&] { return m_places.AddView(point, direction); });
        view->SetAssetRefListDbId(m_world.AddAssetRefList({m_world.AddAssetRef(movie, movie)}));
        return view;
    }

    // A cursor whose one image reference names no file (asset format 0).
    void AddCursor(QuorID id, const char* name)
    {
        auto cursor = AddNew<SLCursorCLASS>(kSLCursorClass, id);
        cursor->SetName(name);
        tPersistentRef<SLAssetRefCLASS> image(SLAssetRefCLASS::Create());
        image->SetName(name, &m_world.Data());
        cursor->SetAssetRefListId(m_world.AddAssetRefList({m_world.Add(image)}));
    }

    void AddDefaults()
    {
        auto cursors = AddNew<SLDefaultCursorsCLASS>(kSLDefaultCursorsClass, kDefaultCursors);
        (void)m_world.Check(cursors->SetCursorId(SLDefaultCursorsCLASS::Default_CursorExplorable, kCursorExplore) != 0,
                            "the explorable cursor");
        auto hotSpots = AddNew<SLDefaultHotSpotsCLASS>(kSLDefaultHotSpotsClass, kDefaultHotSpots);
        const struct {
            ULONG       slot;
            QuorID      id;
            QuorID      cursor;
            const char* name;
        } defaults[] = {
            {SLDefaultHotSpotsCLASS::Default_NavLeft, kHotSpotNavLeft, kCursorTurnLeft, "Default_NavLeft"},
            {SLDefaultHotSpotsCLASS::Default_NavRight, kHotSpotNavRight, kCursorTurnRight, "Default_NavRight"},
            {SLDefaultHotSpotsCLASS::Default_NavForward, kHotSpotNavForward, kCursorForward, "Default_NavForward"},
        };
        for (const auto& d : defaults) {
            auto hotSpot = AddNew<SLHotSpotCLASS>(kSLHotSpotClass, d.id);
            hotSpot->SetName(d.name);
            hotSpot->GetHotSpotStash().SetCursorDbId(d.cursor, hotSpot.m_pObject);
            (void)m_world.Check(hotSpots->SetHotSpotDbId(d.slot, d.id) != 0, d.name);
        }
    }

    void AddNav(SLViewCLASS& from, const SLViewCLASS& to, const RectCLASS& rect, QuorID cursor, QuorID id)
    {
        m_world.ReserveID(kSLHotSpotClass, id - 1);
        auto nav = m_places.AddNav(from, to, rect, cursor);
        Expect(*nav.m_pObject, id);
        (void)m_actions.AddEnabled(*nav.m_pObject, TRUE);
    }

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
        auto preferences = m_actions.AddAction(*actions.m_pObject, SLActionCLASS::ActionType_Function);
        preferences->SetFunctionName(StrCLASS("RegPreferences"));
        (void)m_actions.AddAction(*actions.m_pObject, SLActionCLASS::ActionType_NewGame);
    }

    GameWorldWriter& m_world;
    GameWorldPlaces  m_places;
    GameWorldValues  m_values;
    GameWorldActions m_actions;
};

}  // namespace

bool WriteTestTitle(const std::filesystem::path& folder, const std::filesystem::path& movieFolder,
                    std::vector<std::string>& failures)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (const char* name : {kStaticDbFile, kNewGameDbFile})
        std::filesystem::remove(folder / name, ec);
    {
        GameWorldWriter world((folder / kStaticDbFile).string(), (folder / kNewGameDbFile).string());
        TestTitleWriter(world).Write();
        world.Close();
        failures.insert(failures.end(), world.Failures().begin(), world.Failures().end());
    }
    std::string error;
    auto        note = [&failures, &error](bool ok) {
        if (!ok)
            failures.push_back(error);
    };
    note(WriteTextLibrary(folder / kErrorTextFile, ErrorTexts(), error));
    note(WriteTextLibrary(folder / kGameTextFile,
                          {{kTextTitleName, "Test Title"}, {kTextWelcome, "Welcome to the test title."}}, error));
    note(WriteFonts(folder, error));
    note(WriteInstallMarker(folder, error));
    note(CopyAssets(folder, movieFolder,
                    {kStartMovieFile, kLeftMovieFile, kCentreMovieFile, kRightMovieFile, kForwardMovieFile}, error));
    return failures.empty();
}

}  // namespace titlewriter
