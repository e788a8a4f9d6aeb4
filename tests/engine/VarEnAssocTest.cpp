/*
 * Checks the in-memory enable state, which keeps one array of records for each tracked class and
 * answers whether an object is enabled. Apart from the index table test, the tests fill a
 * GameWorld with objects and enable records, call Reopen, and only then run Init, which loads the
 * arrays. Queries, changes and SaveRecords follow, and Close empties the state again. An object
 * without a record counts as enabled, and so does every object asked about while the state is
 * closed. The last test asks the same questions through the application's kernel host.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/app/SLEngineAppCLASS.h"
#include "engine/app/VarEnAssocCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "gamedata/GameDataRegistry.h"
#include "tests/engine/AppStandIns.h"
#include "tests/support/GameWorldBuilder.h"

namespace {

// The enable classes with the array each maps to.
const std::map<LONG, ULONG> kIndexes = {
    {kSLTitleClass, 0},
    {kSLNodeClass, 1},
    {kSLLocationClass, 2},
    {kSLViewPointClass, 3},
    {kSLViewClass, 4},
    {kSLCharViewClass, 5},
    {kSLConversationClass, 6},
    {kSLNavClass, 7},
    {kSLExplorableClass, 8},
    {kSLIdeaIconClass, 9},
    {kSLActionIconClass, 10},
    {kSLEmotionIconClass, 11},
    {kSLInventoryClass, 12},
    {kSLEvidenceIconClass, 13},
    {kSLAssetRefClass, 14},
    {kSLInterfaceItemClass, 15},
};

// A new stored object of the class, made by the class's own factory.
QuorID AddObjectOf(gdtest::GameWorld& world, LONG lClassID)
{
    // The first table entry with the class id decides. The new object is put under a
    // tPersistentRef at once, so a reference is held while the world adds it.
    for (const SLGameDataClassEntry& entry : GetGameDataClassTable()) {
        if (entry.classID == lClassID) {
            tPersistentRef<CQuorPersist> object(entry.pfnFactory());
            return world.Add(object.m_pObject);
        }
    }
    // ADD_FAILURE marks the test as failed but does not end it, so the caller goes on with id 0.
    // An ASSERT could not be used here, because the function returns a value.
    ADD_FAILURE() << "no factory for class " << lClassID;
    return 0;
}

// An enable record with the flag for a target known by class and id.
QuorID AddRecord(gdtest::GameWorld& world, LONG lClassID, QuorID idTarget, Boolean bFlag)
{
    // The target must already be stored under this class id, because its pointer is dereferenced
    // for AddEnabled.
    tPersistentRef<CQuorPersist>   target(SLGameDataCLASS::FindObject(lClassID, idTarget, &world.Data()));
    gdtest::GameWorldActions       actions(world);
    tPersistentRef<SLEnabledCLASS> record = actions.AddEnabled(*target.m_pObject, bFlag);
    return record->getID();
}

TEST(VarEnAssoc, ClassIndexTable)
{
    for (const auto& [lClass, ulIndex] : kIndexes)
        EXPECT_EQ(VarEnAssocCLASS::ClassIndex(lClass), ulIndex) << lClass;
    // Class ids without an array, zero and negative ones among them, share the one answer
    // Index_None. The cast gives both sides of the comparison the same type.
    for (const LONG lClass : {0L, 38L, 44L, 70L, 80L, -1L})
        EXPECT_EQ(VarEnAssocCLASS::ClassIndex(lClass), ULONG(VarEnAssocCLASS::Index_None)) << lClass;
}

// Every array holds three records (the title one), stored out of key
// order; each finds its first and last key and refuses keys around them.
TEST(VarEnAssoc, LookupAtTheEdgesOfEveryArray)
{
    gdtest::GameWorld                   world;
    // The checks on the first and last key need each vector in ascending order, which rests on the
    // world giving out growing ids.
    std::map<LONG, std::vector<QuorID>> targets;  // ascending ids per class
    for (const auto& [lClass, ulIndex] : kIndexes) {
        const int n = lClass == kSLTitleClass ? 1 : 3;
        for (int i = 0; i < n; ++i)
            targets[lClass].push_back(AddObjectOf(world, lClass));
    }
    const QuorID idBare = AddObjectOf(world, kSLAssetRefClass);  // no record
    for (auto& [lClass, ids] : targets) {
        // Stored last, first, middle; only the middle one is enabled.
        const std::vector<size_t> order = ids.size() == 1 ? std::vector<size_t>{0} : std::vector<size_t>{2, 0, 1};
        for (const size_t i : order)
            (void)AddRecord(world, lClass, ids[i], ids.size() > 1 && i == 1);
    }
    // All objects and records are in the world before it is reopened, so the Init below finds the
    // full set.
    world.Reopen();

    VarEnAssocCLASS state;
    ASSERT_TRUE(state.Init());
    for (const auto& [lClass, ids] : targets) {
        const ULONG ulIndex = kIndexes.at(lClass);
        SCOPED_TRACE(lClass);
        // The exact count shows that no record was lost or put in the array of another class. It
        // is an ASSERT because the lookups below mean little without it.
        ASSERT_EQ(state.GetRecords(ulIndex).GetCount(), ids.size());
        for (const QuorID id : ids) {
            const EnableRecordCLASS* pRecord = state.LookupByClass(lClass, id);
            ASSERT_NE(pRecord, nullptr) << id;
            EXPECT_EQ(pRecord->GetKey(), id);
            EXPECT_FALSE(pRecord->IsChanged());
            // The same condition chose the flag when the record was added, so only the middle key
            // of a group of three is expected to be enabled.
            EXPECT_EQ(state.IsEnabled(ulIndex, id), ids.size() > 1 && id == ids[1]);
        }
        // The key just below the first and the one just above the last must give null. A search
        // that settles for the nearest record would fail on these two lines.
        EXPECT_EQ(state.Lookup(ulIndex, ids.front() - 1), nullptr);
        EXPECT_EQ(state.Lookup(ulIndex, ids.back() + 1), nullptr);
        EXPECT_FALSE(state.HasRecord(ulIndex, 0));
    }
    // No record: enabled, and no lookup result; untracked indexes likewise.
    EXPECT_EQ(state.LookupByClass(kSLAssetRefClass, idBare), nullptr);
    EXPECT_TRUE(state.IsEnabledByClass(kSLAssetRefClass, idBare));
    const QuorID idNav = targets[kSLNavClass].front();
    // Index 16 is one past the last array, 15. The record of idNav is disabled, so TRUE here can
    // only come from the index being refused, not from a record.
    EXPECT_TRUE(state.IsEnabled(16, idNav));
    EXPECT_TRUE(state.IsEnabled(VarEnAssocCLASS::Index_None, idNav));
    EXPECT_EQ(state.Lookup(16, idNav), nullptr);
    // The hot spot class is not among the tracked ones in kIndexes, so even an id that has a
    // record under another class finds nothing.
    EXPECT_FALSE(state.HasRecordByClass(kSLHotSpotClass, idNav));
    EXPECT_FALSE(state.HasChanges());
    state.Close();
}

TEST(VarEnAssoc, InitCloseAndReload)
{
    gdtest::GameWorld               world;
    const QuorID                    idNav = AddObjectOf(world, kSLNavClass);
    const QuorID                    idRecord = AddRecord(world, kSLNavClass, idNav, FALSE);
    tPersistentRef<SLVariableCLASS> variable = gdtest::GameWorldValues(world).AddVariable("v");
    world.Reopen();

    VarEnAssocCLASS state;
    state.Close();  // closed: nothing happens
    EXPECT_FALSE(state.IsInitialised());
    // The stored flag is FALSE, yet the answer is TRUE, because nothing is loaded before Init.
    EXPECT_TRUE(state.IsEnabledByClass(kSLNavClass, idNav));  // closed: no records
    ASSERT_TRUE(state.Init());
    EXPECT_FALSE(state.Init());  // already open: refused, nothing changes
    // Still one record and not two: the refused Init did not load the array a second time.
    EXPECT_EQ(state.GetRecords(VarEnAssocCLASS::Index_Nav).GetCount(), 1u);
    EXPECT_FALSE(state.IsEnabledByClass(kSLNavClass, idNav));
    state.Close();
    EXPECT_EQ(state.GetRecords(VarEnAssocCLASS::Index_Nav).GetCount(), 0u);

    // The stored record changes; the next Init reads it anew.
    {
        // This changes the stored object while the state is closed. The block ends the reference
        // before Init runs again.
        tPersistentRef<SLEnabledCLASS> stored = world.Find<SLEnabledCLASS>(kSLEnabledClass, idRecord);
        stored->SetFlag(TRUE);
    }
    ASSERT_TRUE(state.Init());
    EXPECT_TRUE(state.IsEnabledByClass(kSLNavClass, idNav));
    state.Close();
}

TEST(VarEnAssoc, SaveRecordsWritesOnlyChangedRecords)
{
    gdtest::GameWorld   world;
    std::vector<QuorID> navs, records;
    for (int i = 0; i < 3; ++i) {
        navs.push_back(AddObjectOf(world, kSLNavClass));
        records.push_back(AddRecord(world, kSLNavClass, navs.back(), TRUE));
    }
    world.Reopen();

    VarEnAssocCLASS state;
    ASSERT_TRUE(state.Init());
    // The record is loaded as TRUE, so setting TRUE leaves it unmarked. A mark is set by a
    // difference in state, not by the call.
    state.LookupByClass(kSLNavClass, navs[0])->SetEnabled(TRUE);  // same state: not a change
    EXPECT_FALSE(state.HasChanges());
    state.LookupByClass(kSLNavClass, navs[1])->SetEnabled(FALSE);
    EXPECT_TRUE(state.HasChanges());
    state.SaveRecords();
    EXPECT_TRUE(state.HasChanges());  // marks stay after a save
    for (int i = 0; i < 3; ++i) {
        tPersistentRef<SLEnabledCLASS> stored = world.Find<SLEnabledCLASS>(kSLEnabledClass, records[i]);
        // Only records[1] may be touched by the save: it is dirty and now FALSE, while records 0
        // and 2 stay undirtied and TRUE.
        EXPECT_EQ(stored->getDirtyState() != 0, i == 1) << i;
        EXPECT_EQ(stored->GetFlag(), i != 1) << i;
    }
    state.Close();
    world.Reopen();
    ASSERT_TRUE(state.Init());
    EXPECT_FALSE(state.IsEnabledByClass(kSLNavClass, navs[1]));
    EXPECT_TRUE(state.IsEnabledByClass(kSLNavClass, navs[0]));
    // The marks that outlived the save are gone after Close and Init, since freshly loaded records
    // start unchanged.
    EXPECT_FALSE(state.HasChanges());
    state.Close();
}

TEST(VarEnAssoc, FirstEnabledAssetRef)
{
    gdtest::GameWorld world;
    const QuorID      a = world.AddAssetRef("a", "a.mov");
    const QuorID      b = world.AddAssetRef("b", "b.mov");
    const QuorID      c = world.AddAssetRef("c", "c.mov");
    (void)AddRecord(world, kSLAssetRefClass, a, FALSE);
    (void)AddRecord(world, kSLAssetRefClass, c, TRUE);
    // The refs are in list order, and an expected 0 stands for a null result.
    struct Case {
        std::vector<QuorID> refs;
        QuorID              expected;
    };
    const std::vector<Case> cases = {
        {{a, b, c}, b},  // a disabled, b has no record
        {{c, a}, c},     // an enabled record
        {{a}, 0},        // all disabled
        {{b, a}, b},     // the first has no record
        {{}, 0},
    };
    // The lists are added in the order of the cases, so lists[i] belongs to cases[i] in the loop
    // below.
    std::vector<QuorID> lists;
    for (const Case& k : cases)
        lists.push_back(world.AddAssetRefList(k.refs));
    world.Reopen();

    VarEnAssocCLASS state;
    ASSERT_TRUE(state.Init());
    EXPECT_EQ(state.FirstEnabledAssetRef(nullptr), nullptr);
    for (size_t i = 0; i < cases.size(); ++i) {
        tPersistentRef<SLAssetRefListCLASS> list = world.Find<SLAssetRefListCLASS>(kSLAssetRefListClass, lists[i]);
        ASSERT_NE(list.m_pObject, nullptr);
        tPersistentRef<SLAssetRefCLASS> ref(state.FirstEnabledAssetRef(list.m_pObject));
        EXPECT_EQ(ref.m_pObject != nullptr ? ref->getID() : 0, cases[i].expected) << i;
    }
    state.Close();
}

// The application answers the engine's enable questions from its own
// enable state, and makes engine actions for fired triggers.
TEST(VarEnAssoc, TheApplicationAnswersFromItsEnableState)
{
    gdtest::GameWorld world;
    const QuorID      idNav = AddObjectOf(world, kSLNavClass);
    (void)AddRecord(world, kSLNavClass, idNav, FALSE);
    world.Reopen();

    // The log is declared before the app and so outlives it and the factory that is handed the
    // log.
    apptest::Log     log;
    SLEngineAppCLASS app(StrCLASS("Skyloom 4.0"));
    // The factory has to be set before CreateMembers, which makes the members the test then uses.
    app.SetMemberFactory(std::make_unique<apptest::StandInFactory>(log));
    ASSERT_TRUE(app.CreateMembers());
    EngineKernelHostCLASS& host = app.Context().KernelHost();
    EXPECT_TRUE(host.IsEnabledByClass(kSLNavClass, idNav));  // closed: no records
    ASSERT_TRUE(app.VarEnAssoc()->Init());
    EXPECT_FALSE(host.IsEnabledByClass(kSLNavClass, idNav));
    // An id with no record counts as enabled, also when asked through the host.
    EXPECT_TRUE(host.IsEnabledByClass(kSLNavClass, idNav + 1000));
    // The caller owns the new action, so it goes into a unique_ptr.
    std::unique_ptr<EngineElementCLASS> action(host.CreateEngineAction(nullptr, nullptr));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->GetKind(), Kind_Action);
    // The enable state is a member of the app, so it is closed while the members still exist.
    app.VarEnAssoc()->Close();
    app.ReleaseMembers();
}

}  // namespace
