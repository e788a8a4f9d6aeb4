/*
 * Runs the self-tests of the game-data classes as one parameterised googletest suite driven by a
 * table. Each row pairs a label with a function that makes an object and calls its Test method,
 * either directly or through RunStoredSelfTest. The suite is instantiated over the table, and the
 * single test body opens a fresh world, runs the row's function and expects a true answer. Objects
 * are made inside the row's function and not when the table is built, so the world exists before
 * any of them does. Covering another class takes one more row and, where needed, its header.
 */
#include "gamedata/SLActionListCLASS.h"
#include "gamedata/SLActionRefListCLASS.h"
#include "gamedata/SLAssetCategoryCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLBlobCLASS.h"
#include "gamedata/SLCharViewListCLASS.h"
#include "gamedata/SLConversationHistoryCLASS.h"
#include "gamedata/SLConversationListCLASS.h"
#include "gamedata/SLCursorCLASS.h"
#include "gamedata/SLDefaultCursorsCLASS.h"
#include "gamedata/SLDefaultHotSpotsCLASS.h"
#include "gamedata/SLEmailCLASS.h"
#include "gamedata/SLEnabledCLASS.h"
#include "gamedata/SLEventKindCLASS.h"
#include "gamedata/SLEventParamsCLASS.h"
#include "gamedata/SLExplorableListCLASS.h"
#include "gamedata/SLGameStateCLASS.h"
#include "gamedata/SLHotSpotListCLASS.h"
#include "gamedata/SLIconCLASS.h"
#include "gamedata/SLIdeaMapListCLASS.h"
#include "gamedata/SLIFaceLayoutCLASS.h"
#include "gamedata/SLNav_ListCLASS.h"
#include "gamedata/SLPDANotesCLASS.h"
#include "gamedata/SLPhotoCLASS.h"
#include "gamedata/SLPlayerCLASS.h"
#include "gamedata/SLTitleCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLLocalVarRefCLASS.h"
#include "gamedata/SLNameCLASS.h"
#include "gamedata/SLObjectLoaderCLASS.h"
#include "gamedata/SLOperandCLASS.h"
#include "gamedata/SLPointCLASS.h"
#include "gamedata/SLRectCLASS.h"
#include "gamedata/SLStdActionCLASS.h"
#include "gamedata/SLStringCLASS.h"
#include "gamedata/SLTriggerCLASS.h"
#include "gamedata/SLTriggerListCLASS.h"
#include "gamedata/SLTriggerLocals.h"
#include "gamedata/SLURLCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "tests/support/GameWorldBuilder.h"
#include "tests/support/SelfTestTable.h"

// Every game-data class's own self-test, run with the recording assertion
// handler and a current container over an open world: a self-test passes
// when it answers TRUE and reports nothing.
namespace {

// Rows come in two forms. Those with RunStoredSelfTest name the class as a template argument and
// leave making the object to that helper. The others declare a local object, call Test on it and
// let it go when the lambda returns. Some locals need a constructor argument: the loader takes a
// class number, the three trigger-local arrays take their element counts, and the sorted list
// takes TRUE. The lambdas capture nothing and do no work until they are called, so setting up this
// table touches no world. Labels should stay distinct, since they tell the rows apart;
// "SLConvHistEntryList" labels a tSortedList of entries and is not itself a class name.
const SelfTest kSelfTests[] = {
    {"SLGameDataCLASS", [] { SLGameDataCLASS data; return data.Test(); }},
    {"SLGameDatabaseCLASS", [] { SLGameDatabaseCLASS db; return db.Test(); }},
    {"SLObjectLoaderCLASS", [] { SLObjectLoaderCLASS scan(kSLNameClass); return scan.Test(); }},
    {"SLNameCLASS", [] { return RunStoredSelfTest<SLNameCLASS>(); }},
    {"SLStringCLASS", [] { return RunStoredSelfTest<SLStringCLASS>(); }},
    {"SLBlobCLASS", [] { return RunStoredSelfTest<SLBlobCLASS>(); }},
    {"SLPointCLASS", [] { SLPointCLASS pt; return pt.Test(); }},
    {"SLRectCLASS", [] { SLRectCLASS rc; return rc.Test(); }},
    {"SLAssetRefCLASS", [] { return RunStoredSelfTest<SLAssetRefCLASS>(); }},
    {"SLAssetRefListCLASS", [] { return RunStoredSelfTest<SLAssetRefListCLASS>(); }},
    {"SLAssetCategoryCLASS", [] { return RunStoredSelfTest<SLAssetCategoryCLASS>(); }},
    {"SLHotSpotStashCLASS", [] { SLHotSpotStashCLASS stash; return stash.Test(); }},
    {"SLTitleCLASS", [] { return RunStoredSelfTest<SLTitleCLASS>(); }},
    {"SLNodeCLASS", [] { return RunStoredSelfTest<SLNodeCLASS>(); }},
    {"SLLocationCLASS", [] { return RunStoredSelfTest<SLLocationCLASS>(); }},
    {"SLViewPointCLASS", [] { return RunStoredSelfTest<SLViewPointCLASS>(); }},
    {"SLViewCLASS", [] { return RunStoredSelfTest<SLViewCLASS>(); }},
    {"SLNavCLASS", [] { return RunStoredSelfTest<SLNavCLASS>(); }},
    {"SLNav_ListCLASS", [] { return RunStoredSelfTest<SLNav_ListCLASS>(); }},
    {"SLCursorCLASS", [] { return RunStoredSelfTest<SLCursorCLASS>(); }},
    {"SLDefaultCursorsCLASS", [] { return RunStoredSelfTest<SLDefaultCursorsCLASS>(); }},
    {"SLHotSpotCLASS", [] { return RunStoredSelfTest<SLHotSpotCLASS>(); }},
    {"SLHotSpotListCLASS", [] { return RunStoredSelfTest<SLHotSpotListCLASS>(); }},
    {"SLStdHotSpotListCLASS", [] { return RunStoredSelfTest<SLStdHotSpotListCLASS>(); }},
    {"SLDefaultHotSpotsCLASS", [] { return RunStoredSelfTest<SLDefaultHotSpotsCLASS>(); }},
    {"SLCharacterCLASS", [] { return RunStoredSelfTest<SLCharacterCLASS>(); }},
    {"SLPlayerCLASS", [] { return RunStoredSelfTest<SLPlayerCLASS>(); }},
    {"SLCharViewCLASS", [] { return RunStoredSelfTest<SLCharViewCLASS>(); }},
    {"SLCharViewListCLASS", [] { return RunStoredSelfTest<SLCharViewListCLASS>(); }},
    {"SLExplorableCLASS", [] { return RunStoredSelfTest<SLExplorableCLASS>(); }},
    {"SLExplorableListCLASS", [] { return RunStoredSelfTest<SLExplorableListCLASS>(); }},
    {"SLActionIconCLASS", [] { return RunStoredSelfTest<SLActionIconCLASS>(); }},
    {"SLEmotionIconCLASS", [] { return RunStoredSelfTest<SLEmotionIconCLASS>(); }},
    {"SLEvidenceIconCLASS", [] { return RunStoredSelfTest<SLEvidenceIconCLASS>(); }},
    {"SLIdeaIconCLASS", [] { return RunStoredSelfTest<SLIdeaIconCLASS>(); }},
    {"SLInventoryCLASS", [] { return RunStoredSelfTest<SLInventoryCLASS>(); }},
    {"SLIconCLASS", [] { return RunStoredSelfTest<SLIconCLASS>(); }},
    {"SLTriggerCLASS", [] { return RunStoredSelfTest<SLTriggerCLASS>(); }},
    {"SLTriggerListCLASS", [] { return RunStoredSelfTest<SLTriggerListCLASS>(); }},
    {"SLActionCLASS", [] { return RunStoredSelfTest<SLActionCLASS>(); }},
    {"SLActionListCLASS", [] { return RunStoredSelfTest<SLActionListCLASS>(); }},
    {"SLStdActionCLASS", [] { return RunStoredSelfTest<SLStdActionCLASS>(); }},
    {"SLStdActionListCLASS", [] { return RunStoredSelfTest<SLStdActionListCLASS>(); }},
    {"SLActionRefListCLASS", [] { SLActionRefListCLASS refs; return refs.Test(); }},
    {"SLEnabledCLASS", [] { return RunStoredSelfTest<SLEnabledCLASS>(); }},
    {"SLVariableCLASS", [] { return RunStoredSelfTest<SLVariableCLASS>(); }},
    {"SLEventKindCLASS", [] { SLEventKindCLASS kind; return kind.Test(); }},
    {"SLEventParamsCLASS", [] { SLEventParamsCLASS params; return params.Test(); }},
    {"SLLocalVarRefCLASS", [] { SLLocalVarRefCLASS local; return local.Test(); }},
    {"SLOperandCLASS", [] { SLOperandCLASS operand; return operand.Test(); }},
    {"SLLocalIntegersCLASS", [] { SLLocalIntegersCLASS locals(ulLOCAL_INTEGERS); return locals.Test(); }},
    {"SLLocalBooleansCLASS", [] { SLLocalBooleansCLASS locals(ulLOCAL_BOOLEANS); return locals.Test(); }},
    {"SLLocalCharactersCLASS", [] { SLLocalCharactersCLASS locals(ulLOCAL_CHARACTERS); return locals.Test(); }},
    {"SLObjectIdTripleCLASS", [] { SLObjectIdTripleCLASS ids; return ids.Test(); }},
    {"SLGameStateCLASS", [] { return RunStoredSelfTest<SLGameStateCLASS>(); }},
    {"SLEmailCLASS", [] { return RunStoredSelfTest<SLEmailCLASS>(); }},
    {"SLEmailReadCLASS", [] { return RunStoredSelfTest<SLEmailReadCLASS>(); }},
    {"SLEmailPendingCLASS", [] { return RunStoredSelfTest<SLEmailPendingCLASS>(); }},
    {"SLPDANotesCLASS", [] { return RunStoredSelfTest<SLPDANotesCLASS>(); }},
    {"SLPhotoCLASS", [] { return RunStoredSelfTest<SLPhotoCLASS>(); }},
    {"SLURLCLASS", [] { return RunStoredSelfTest<SLURLCLASS>(); }},
    {"SLConversationCLASS", [] { return RunStoredSelfTest<SLConversationCLASS>(); }},
    {"SLConversationListCLASS", [] { return RunStoredSelfTest<SLConversationListCLASS>(); }},
    {"SLConvHistEntryCLASS", [] { SLConvHistEntryCLASS entry; return entry.Test(); }},
    {"SLConvHistEntryList", [] { tSortedList<SLConvHistEntryCLASS> entries(TRUE); return entries.Test(); }},
    {"SLConversationHistoryCLASS", [] { return RunStoredSelfTest<SLConversationHistoryCLASS>(); }},
    {"SLIdeaMapCLASS", [] { return RunStoredSelfTest<SLIdeaMapCLASS>(); }},
    {"SLIdeaMapListCLASS", [] { return RunStoredSelfTest<SLIdeaMapListCLASS>(); }},
    {"SLInterfaceItemCLASS", [] { return RunStoredSelfTest<SLInterfaceItemCLASS>(); }},
    {"SLIFaceLayoutCLASS", [] { return RunStoredSelfTest<SLIFaceLayoutCLASS>(); }},
};

// Adds nothing to its base, whose GetParam gives the test body the current row. Set-up is left to
// the body, where the order of the world and the self-test can be seen.
class GameDataSelfTest : public ::testing::TestWithParam<SelfTest> {};

// Written once and run once for each row. A row that fails is reported by itself, and the
// remaining rows still run. For example, a FALSE from SLPointCLASS fails that one test and leaves
// the SLRectCLASS test to run with a world of its own.
TEST_P(GameDataSelfTest, PassesWithoutReportsWithACurrentContainer)
{
    // Not named again, but it has to be declared before the row runs and live until the row is
    // done, because the self-tests work against the container it provides. As a local it is built
    // anew for each row, so objects that one self-test adds are not there for the next.
    gdtest::GameWorld world;
    // Calls the row's lambda, which builds its object, tests it and returns the answer. Objects
    // local to the lambda are destroyed before it returns, and so before the world above is.
    // EXPECT_TRUE takes any nonzero answer as a pass.
    EXPECT_TRUE(GetParam().run());
}

// ValuesIn turns each element of the array into one test, so a new row is picked up with no change
// here. SelfTestName supplies the last part of each test's name, after "GameData/GameDataSelfTest"
// and the name of the test body. Googletest wants those parts to be unique within the suite and
// made of letters, digits and underscores, which limits what a row can be called if its label is
// used there.
INSTANTIATE_TEST_SUITE_P(GameData, GameDataSelfTest, ::testing::ValuesIn(kSelfTests), SelfTestName);

}  // namespace
