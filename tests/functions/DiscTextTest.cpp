/*
 * Checks the mapping from story segments to discs, dates and time lines, and then the script
 * function bodies that build on it. The plain functions are tested with tables of values, the
 * bodies with a message list and a calling action. The last test runs a whole application: the
 * swap saves, posts releases for the old place and holds the new one in a pending message until
 * frames have run. Preloaded cursors and the pending swap are reached through static functions, so
 * they are shared between tests and must not be left behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/SLEngineAppCLASS.h"
#include "engine/app/VarEnAssocCLASS.h"
#include "engine/functions/AssetFunctions.h"
#include "engine/functions/DiscTextFunctions.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineTimedTextLinksCLASS.h"
#include "engine/present/EngineVideoText.h"
#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLCursorCLASS.h"
#include "gamedata/SLEnabledCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "lib/platform/PlatformText.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/engine/KernelTestSupport.h"
#include "tests/present/WiredApp.h"
#include "tests/support/GameWorldBuilder.h"
#include "tests/support/TestSupport.h"

// The disc a story segment lies on, the video text's lines, and the disc
// swap in a running game.
namespace {

TEST(DiscText, EachSegmentAsksForItsDisc)
{
    // The disc cannot be worked out from the size of the number: segment 10 lies on disc 7,
    // segment 11 back on disc 2 and segment 15 on disc 7 again. Segment 0 and the numbers outside
    // 1 to 15 give 0.
    const std::vector<std::pair<LONG, ULONG>> cases = {
        {0, 0},
        {1, 1},
        {2, 2},
        {3, 3},
        {4, 4},
        {5, 4},
        {6, 5},
        {7, 6},
        {8, 7},
        {9, 7},
        {10, 7},
        {11, 2},
        {12, 4},
        {13, 5},
        {14, 5},
        {15, 7},
        {16, 0},
        {-1, 0},
        {99, 0},
    };
    for (const auto& [lSegment, ulDisc] : cases)
        EXPECT_EQ(qfDiscForSegment(lSegment), ulDisc) << lSegment;
}

TEST(DiscText, TheVideoTextDatesTheSegmentAndTimesItInHoursAndMinutes)
{
    // Segments 1 and 11 share a date as they share disc 2. The unknown segment -2 still gets a
    // date, the one of segments 7 to 10, whereas the disc function answers 0 for numbers it does
    // not know.
    const std::vector<std::pair<LONG, std::string>> dates = {
        {0, "MARCH 29, 1996"},
        {1, "APRIL 2, 1996"},
        {7, "APRIL 8, 1996"},
        {8, "APRIL 8, 1996"},
        {10, "APRIL 8, 1996"},
        {11, "APRIL 2, 1996"},
        {13, "APRIL 4, 1996"},
        {-2, "APRIL 8, 1996"},
    };
    for (const auto& [lSegment, date] : dates)
        EXPECT_EQ(qfToStd(qfVideoTextDate(lSegment)), date) << lSegment;
    // Values that are no time of day give no time line.
    const std::vector<std::pair<LONG, std::string>> times = {
        {930, "9:30 AM"},
        {5, "12:05 AM"},
        {1445, "2:45 PM"},
        {2359, "11:59 PM"},
        {2400, ""},
        {960, ""},
        {-5, ""},
        {123456, ""},
    };
    // The number is hours times 100 plus minutes. So 1445 is hour 14 and minute 45, shown as 2:45
    // PM, and 5 is hour 0 and minute 5, shown as 12:05 AM. 960 fails on its 60 minutes and 2400 on
    // its hour 24.
    for (const auto& [lTime, time] : times)
        EXPECT_EQ(qfToStd(qfVideoTextTime(lTime)), time) << lTime;
}

TEST(DiscText, TheVideoTextIsTheAssetsTextTheDateAndWhenAskedTheTime)
{
    testsupport::ScopedHost         scoped;
    gdtest::GameWorld               world;
    tPersistentRef<SLAssetRefCLASS> ref(SLAssetRefCLASS::Create());
    ref->SetString(StrCLASS("NORTH GATE"), SLAssetRefCLASS::RgbBytes{0, 0, 0}, RectCLASS());
    const QuorID                  idText = world.Add(ref);
    tPersistentRef<SLActionCLASS> calling(SLActionCLASS::Create());
    struct Case {
        LONG        lSegment, lTime, lShowTime;
        const char* text;
    };
    // The time line needs both a set flag and a valid time. The third case has the time 930 but
    // flag 0; the fourth has the flag, but 7000 would be hour 70. Both end after the date, without
    // an empty last line.
    const Case cases[] = {
        {0, 930, 1, "NORTH GATE\nMARCH 29, 1996\n9:30 AM"},
        {12, 1715, 1, "NORTH GATE\nAPRIL 3, 1996\n5:15 PM"},
        {3, 930, 0, "NORTH GATE\nAPRIL 4, 1996"},
        {3, 7000, 1, "NORTH GATE\nAPRIL 4, 1996"},
    };
    MessageListCLASS    list;
    EngineTestContext   ctx;
    EngineContextCLASS& context = ctx;
    for (const Case& c : cases) {
        // The case is const, so the body is given the segment and the time in variables of their
        // own.
        LONG lSegment = c.lSegment;
        LONG lTime = c.lTime;
        StartVideoTextImpl(idText, lSegment, lTime, c.lShowTime, context, list, *calling.m_pObject);
        EXPECT_EQ(qfToStd(EngineVideoText::GetText(context)), c.text);
        // The context is the same for all cases, so 0 here also shows that each start sets the
        // shown length back.
        EXPECT_EQ(EngineVideoText::GetShownLength(context), 0u);
    }
    // The body only sets the text in the context; it posts no messages.
    EXPECT_EQ(list.GetCount(), 0u);
}

// Only the cursors whose first picture is one are preloaded, each asset
// once; the ninth number is no cursor.
TEST(DiscText, PreloadingTakesTheCursorsWithPictures)
{
    testsupport::ScopedHost   scoped;
    gdtest::GameWorld         world;
    kerneltest::RecordingHost host;
    EngineTestContext         ctx;
    // The result of Use is kept in a named variable so that it lives to the end of the test.
    const auto                useHost = ctx.context.Use(host);
    // Makes a cursor whose asset list has just the one asset, which is therefore its first
    // picture.
    auto                      Cursor = [&world](QuorID idAsset) {
        tPersistentRef<SLCursorCLASS> cursor(SLCursorCLASS::Create());
        cursor->SetAssetRefListId(world.AddAssetRefList({idAsset}));
        return world.Add(cursor);
    };
    const QuorID idPicture = world.AddAssetRef("arrow", "arrow.pct");
    // A resource of the program: no picture of the game's.
    tPersistentRef<SLAssetRefCLASS> text(SLAssetRefCLASS::Create());
    text->SetStyle(SLAssetRefCLASS::AStyle_ResourceId);
    const QuorID                  idText = world.Add(text);
    const QuorID                  idPictureCursor = Cursor(idPicture);
    const QuorID                  idTextCursor = Cursor(idText);
    tPersistentRef<SLActionCLASS> calling(SLActionCLASS::Create());
    MessageListCLASS              list;

    // The set of preloaded cursors is static, so entries from an earlier test would spoil the
    // first check.
    EngineAssetRefCLASS::ClearPreloadedCursors();
    // The picture cursor stands in ninth position only, so nothing may be preloaded by this call.
    PreloadCursorsImpl(0, 0, 0, 0, 0, 0, 0, 0, idPictureCursor, 0, 0, 0, 0, ctx, list, *calling.m_pObject);
    EXPECT_FALSE(EngineAssetRefCLASS::IsPreloadedCursor(LONG(idPicture)));
    // One call covers a picture, an asset that is no picture, an id with no object behind it,
    // zeros, and the first cursor once more in the last position.
    PreloadCursorsImpl(idPictureCursor, idTextCursor, 999999, 0, 0, 0, 0, 0, 0, 0, 0, 0, idPictureCursor, ctx, list,
                       *calling.m_pObject);
    // The question is asked with the id of the asset, not with that of the cursor.
    EXPECT_TRUE(EngineAssetRefCLASS::IsPreloadedCursor(LONG(idPicture)));
    EXPECT_FALSE(EngineAssetRefCLASS::IsPreloadedCursor(LONG(idText)));
    EngineAssetRefCLASS::ClearPreloadedCursors();
    // The list is not handed to a controller here, so the test deletes the messages itself.
    kerneltest::DeleteMessages(list);
}

// The subliminal variables are taken only all three together, and read
// afresh at each question.
TEST(DiscText, TheSubliminalVariablesAreHeldInThreesAndReadLive)
{
    testsupport::ScopedHost                      scoped;
    gdtest::GameWorld                            world;
    gdtest::GameWorldValues                      values{world};
    std::vector<tPersistentRef<SLVariableCLASS>> vars;
    // All three variables get the same name, so they can only be told apart by the objects passed
    // in.
    for (LONG l : {4, 9, 2}) {
        vars.push_back(values.AddVariable("uber"));
        vars.back()->SetLong(l, &world.Data());
    }
    tPersistentRef<SLActionCLASS> calling(SLActionCLASS::Create());
    MessageListCLASS              list;
    EngineTestContext             ctx;
    EngineContextCLASS&           context = ctx;
    EngineTimedTextLinksCLASS&    links = EngineTimedTextLinksCLASS::Of(context);
    // The count is taken before any registration, as the base for the two checks at the end.
    const USHORT                  usRefs = vars[0]->getRefCount();
    RegUberVarsImpl(vars[0].m_pObject, vars[1].m_pObject, nullptr, context, list, *calling.m_pObject);
    // Two of three variables were passed, and even the first one reads as 0: the call was refused
    // as a whole.
    EXPECT_EQ(links.GetSubliminalVariable(1), 0);
    RegUberVarsImpl(vars[0].m_pObject, vars[1].m_pObject, vars[2].m_pObject, context, list, *calling.m_pObject);
    EXPECT_EQ(links.GetSubliminalVariable(1), 4);
    EXPECT_EQ(links.GetSubliminalVariable(2), 9);
    EXPECT_EQ(links.GetSubliminalVariable(3), 2);
    // The numbers run from 1 to 3; beyond them the answer is 0.
    EXPECT_EQ(links.GetSubliminalVariable(4), 0);
    vars[2]->SetLong(12, &world.Data());
    EXPECT_EQ(links.GetSubliminalVariable(3), 12);
    RegUberVarsImpl(nullptr, vars[0].m_pObject, vars[0].m_pObject, context, list, *calling.m_pObject);
    EXPECT_EQ(links.GetSubliminalVariable(2), 9) << "a missing one changes nothing";
    // Exactly one reference more, from the accepted call. Had the refused call kept its second and
    // third arguments, vars[0] would be held more often.
    EXPECT_EQ(vars[0]->getRefCount(), usRefs + 1);
    // Resetting the part ends the links and with them their references. The local reference named
    // links is not used after this line.
    context.OwnedParts().timedTextLinks = {};
    EXPECT_EQ(vars[0]->getRefCount(), usRefs) << "held until the links go";
}

// Starts the application and a new game for the length of a test. The constructor can only use
// EXPECT, so a failed start is reported but the test body still runs. The destructor calls Exit,
// also when an ASSERT leaves the test early, and copying is ruled out because each copy would call
// Exit too.
class DiscSwapRun : public WiredApp<sessiontest::Title> {
public:
    DiscSwapRun()
    {
        EXPECT_TRUE(bStarted);
        EXPECT_TRUE(NewGame());
    }
    ~DiscSwapRun() { Exit(); }
    DiscSwapRun(const DiscSwapRun&) = delete;
    DiscSwapRun& operator=(const DiscSwapRun&) = delete;
};

// The swap stores the game first (the changed enable record is written),
// takes the place away and asks for the segment's disc with the new place;
// without a disc request the place comes at once.
TEST(DiscText, ASwapStoresTheGameFirstAndAsksForTheSegmentsDisc)
{
    DiscSwapRun                   run;
    tPersistentRef<SLActionCLASS> calling(SLActionCLASS::Create());
    VarEnAssocCLASS*              pEnable = run.app.VarEnAssoc();
    ASSERT_NE(pEnable, nullptr);
    EnableRecordCLASS* pRecord = pEnable->LookupByClass(kSLNavClass, run.title.idNav);
    ASSERT_NE(pRecord, nullptr);
    // This changes only the record in memory. The stored one keeps TRUE until something saves the
    // records.
    pRecord->SetEnabled(FALSE);
    // Finds the stored object anew at each call. A missing object also gives false, so the check
    // for TRUE before the swap is needed to make the later FALSE mean a written change.
    auto StoredFlag = [&run] {
        tPersistentRef<SLEnabledCLASS> stored(FindSLObject<SLEnabledCLASS>(kSLEnabledClass, run.title.idEnabled));
        return stored.m_pObject != nullptr && stored->GetFlag();
    };
    ASSERT_TRUE(StoredFlag());
    EngineElementCLASS* pOldView = run.Controller().GetFirstOfKind(Kind_View);
    ASSERT_NE(pOldView, nullptr);

    MessageListCLASS list;
    LONG             lSegment = 14;
    SwapDiscImpl(run.title.idNode, run.title.idLocation, run.title.idViewPoint, run.title.idViewB, lSegment, run.app.Context(), list,
                 *calling.m_pObject);
    EXPECT_FALSE(StoredFlag()) << "the records are written before the swap";
    // The swap message is held as the pending one and is not looked for in the list. The test only
    // reads it and does not delete it.
    SwapDiscMessageCLASS* pSwap = MessageListCLASS::GetPendingDiscSwap();
    ASSERT_NE(pSwap, nullptr);
    // Segment 14 lies on disc 5, as in the table of the first test.
    EXPECT_EQ(pSwap->GetDisc(), 5u);
    QuorID idNode = 0, idLocation = 0, idViewPoint = 0, idView = 0;
    pSwap->GetPlace(idNode, idLocation, idViewPoint, idView);
    EXPECT_EQ(idView, run.title.idViewB);
    EXPECT_EQ(pSwap->GetMessages().GetCount(), 4u) << "node, location, view point and view";
    // The live place is released, view first.
    std::vector<LONG> released;
    // PeekAt leaves the messages in the list, which is needed whole for the controller below.
    for (ULONG i = 0; i < list.GetCount(); ++i)
        if (list.PeekAt(i)->GetType() == MsgType_Release)
            released.push_back(list.PeekAt(i)->GetTarget()->GetKind());
    // The release goes from the innermost part outwards, so no part outlives the one it lies in.
    EXPECT_EQ(released, (std::vector<LONG>{Kind_View, Kind_ViewPoint, Kind_Location, Kind_Node}));

    // Up to here the releases were only listed. The controller now takes them, and the frames that
    // follow carry out the change of place.
    run.app.EngineController()->AppendMessages(list);
    EXPECT_TRUE(sessiontest::SettleFrames(run.app));
    EXPECT_FALSE(MessageListCLASS::IsDiscSwapPending());
    EngineElementCLASS* pView = run.Controller().GetFirstOfKind(Kind_View);
    ASSERT_NE(pView, nullptr);
    // No disc request was set in this test, so nobody has to answer and the new view is live once
    // the frames have settled.
    EXPECT_EQ(pView->GetID(), run.title.idViewB);
}

}  // namespace
