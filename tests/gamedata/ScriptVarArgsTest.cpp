/*
 * Checks the qfScript wrappers that stand between script variables and the bodies behind them. A
 * wrapper hands the body copies of the variables' values and afterwards stores a copy back if it
 * differs. FakeBodies plays the body: it logs what it was given and then alters the copies by a
 * set amount. ScriptWorld supplies real variables in a world, and each test commits them before
 * calling a wrapper, so the dirty state shows whether the wrapper wrote anything.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLScriptVarArgs.h"
#include "gamedata/SLVariableCLASS.h"
#include "tests/support/GameWorldBuilder.h"

namespace {

using Var = SLVariableCLASS;

// Bodies that record their calls and change the copies they are given by
// the amount set.
class FakeBodies final : public SLScriptBodiesCLASS {
public:
    LONG                     lAdd = 0;   // added to every integer copy
    CHAR                     chSet = 0;  // stored in every character copy when not 0
    // One text per call, in call order: the method name, then its arguments as they were on entry.
    std::vector<std::string> calls;

    void InitEmailRead(ULONG a, LONG* p, ULONG c) override { Record("InitEmailRead", a, c, p); }
    // The 0 fills the place of the leading number that this call does not have, so the log texts
    // keep one layout.
    void EmailDelete(LONG* p, ULONG b) override { Record("EmailDelete", 0, b, p); }
    void DisplayInBox(LONG* p, ULONG b) override { Record("DisplayInBox", 0, b, p); }
    void FadeBack(ULONG flag, ULONG b) override { calls.push_back("FadeBack " + std::to_string(flag) + " " + std::to_string(b)); }
    void GetCurrEmail(ULONG a, LONG* p, ULONG c) override { Record("GetCurrEmail", a, c, p); }
    void StartVideoText(ULONG a, LONG* p1, LONG* p2, ULONG flag, ULONG e) override
    {
        // The log takes in the first integer but not the second; a change to the second shows up
        // in its variable alone.
        Record("StartVideoText", a, e, p1);
        *p2 += lAdd;
        // Works on the entry that Record has just pushed, so it has to follow that call.
        calls.back() += " flag " + std::to_string(flag);
    }
    void INGSearch(CHAR* p1, CHAR* p2, ULONG c) override
    {
        // Logged before the second character is overwritten, so the text shows both characters as
        // the wrapper passed them.
        calls.push_back(std::string("INGSearch ") + *p1 + *p2 + " " + std::to_string(c));
        if (chSet != 0)
            *p2 = chSet;
    }
    StrNullCLASS GetAssetPath(SLAssetRefCLASS& asset) override { return StrCLASS("path/of/") + asset.GetName(); }

private:
    void Record(const char* name, ULONG a, ULONG c, LONG* p)
    {
        // The value is logged before it is changed. With lAdd 2 and a copy of 7, InitEmailRead(1,
        // p, 3) logs "InitEmailRead 1 7 3" and leaves 9 in the copy.
        calls.push_back(std::string(name) + " " + std::to_string(a) + " " + std::to_string(*p) + " " + std::to_string(c));
        *p += lAdd;
    }
};

// The world is declared first because the value builder is constructed from it.
struct ScriptWorld {
    gdtest::GameWorld       world;
    gdtest::GameWorldValues values{world};
    FakeBodies              bodies;

    tPersistentRef<Var> Integer(LONG value)
    {
        auto var = values.AddVariable("i");
        var->SetLong(value, &world.Data());
        return var;
    }
    // Commits, so that only what a wrapper changes afterwards is marked.
    void Settle() { ASSERT_TRUE(world.Commit()); }
};

// One wrapper call with the log text it should produce and the amount the body adds to its copy.
struct IntegerCase {
    const char*                            call;
    LONG                                   add;
    std::function<void(FakeBodies&, Var*)> run;
};

// An add of 0 is the unchanged case. The -7 row brings the copy from 7 to 0, which shows that a
// result of zero is still written back.
const IntegerCase kIntegerCases[] = {
    {"InitEmailRead 1 7 3", 0, [](FakeBodies& b, Var* v) { qfScriptInitEmailRead(b, 1, v, 3); }},
    {"InitEmailRead 1 7 3", 2, [](FakeBodies& b, Var* v) { qfScriptInitEmailRead(b, 1, v, 3); }},
    {"EmailDelete 0 7 4", 2, [](FakeBodies& b, Var* v) { qfScriptEmailDelete(b, v, 4); }},
    {"DisplayInBox 0 7 4", 0, [](FakeBodies& b, Var* v) { qfScriptDisplayInBox(b, v, 4); }},
    {"GetCurrEmail 5 7 6", -7, [](FakeBodies& b, Var* v) { qfScriptGetCurrEmail(b, 5, v, 6); }},
};

TEST(ScriptVarArgsTest, AnIntegerCopyIsWrittenBackOnlyWhenTheBodyChangedIt)
{
    for (const IntegerCase& c : kIntegerCases) {
        SCOPED_TRACE(testing::Message() << c.call << " add " << c.add);
        // A new world for each case, so the log starts empty and no dirty state carries over.
        ScriptWorld w;
        auto        var = w.Integer(7);
        w.Settle();
        w.bodies.lAdd = c.add;
        c.run(w.bodies, var.m_pObject);
        EXPECT_EQ(w.bodies.calls, std::vector<std::string>{c.call});
        EXPECT_EQ(var->GetLong(), 7 + c.add);
        EXPECT_EQ(var->GetVariableType(), Var::VType_Integer);
        EXPECT_EQ(var->getDirtyState(), c.add == 0 ? CQuorPersist::kClean : CQuorPersist::kChanged);
        c.run(w.bodies, nullptr);  // a missing variable calls nothing
        // Still the single entry from the first run.
        EXPECT_EQ(w.bodies.calls.size(), 1U);
    }
}

TEST(ScriptVarArgsTest, BooleansArePassedByValueAndNeverWritten)
{
    ScriptWorld w;
    auto        flag = w.values.AddVariable("b");
    flag->SetBool(1, &w.world.Data());
    auto i1 = w.Integer(10);
    auto i2 = w.Integer(20);
    w.Settle();
    w.bodies.lAdd = 1;
    qfScriptFadeBack(w.bodies, flag.m_pObject, 9);
    qfScriptFixJumpCut(flag.m_pObject, flag.m_pObject, 9);
    // Puts null in each of the three variable positions in turn. None of these calls may reach the
    // body, or the log and the integer values checked below would differ.
    for (Var* missing : {static_cast<Var*>(nullptr)}) {
        qfScriptStartVideoText(w.bodies, 1, missing, i2.m_pObject, flag.m_pObject, 5);
        qfScriptStartVideoText(w.bodies, 1, i1.m_pObject, missing, flag.m_pObject, 5);
        qfScriptStartVideoText(w.bodies, 1, i1.m_pObject, i2.m_pObject, missing, 5);
    }
    qfScriptStartVideoText(w.bodies, 1, i1.m_pObject, i2.m_pObject, flag.m_pObject, 5);
    // The flag arrives as the number 1. FixJumpCut is given no bodies object, so it leaves no
    // entry here.
    EXPECT_EQ(w.bodies.calls, (std::vector<std::string>{"FadeBack 1 9", "StartVideoText 1 10 5 flag 1"}));
    EXPECT_EQ(flag->getDirtyState(), CQuorPersist::kClean);
    // 10 + 1 and 20 + 1: exactly one of the four StartVideoText calls changed the integers.
    EXPECT_EQ(i1->GetLong(), 11);
    EXPECT_EQ(i2->GetLong(), 21);
}

TEST(ScriptVarArgsTest, CharactersAndTheLanguageStringAreWrittenBackWithTheirType)
{
    ScriptWorld w;
    auto        c1 = w.values.AddVariable("c1");
    auto        c2 = w.values.AddVariable("c2");
    c1->SetChar('a', &w.world.Data());
    c2->SetChar('b', &w.world.Data());
    auto text = w.values.AddVariable("s");
    text->SetStr("english", &w.world.Data());
    const QuorID assetId = w.world.AddAssetRef("French", "fr.dll");
    w.Settle();

    w.bodies.chSet = 'z';
    qfScriptINGSearch(w.bodies, c1.m_pObject, c2.m_pObject, 3);
    EXPECT_EQ(w.bodies.calls, std::vector<std::string>{"INGSearch ab 3"});
    // The body left the first character alone, so its variable stays clean although it was passed
    // by pointer like the second.
    EXPECT_EQ(c1->getDirtyState(), CQuorPersist::kClean);
    EXPECT_EQ(c2->GetChar(), 'z');
    EXPECT_EQ(c2->GetVariableType(), Var::VType_Character);

    // The unknown ID is tried before the known one, while the text is still clean and holds its
    // first value.
    qfScriptSetLanguage(w.bodies, 0x7777, text.m_pObject, 0);  // no such asset
    EXPECT_EQ(text->getDirtyState(), CQuorPersist::kClean);
    EXPECT_EQ(std::string(text->GetStr(&w.world.Data())), "english");
    qfScriptSetLanguage(w.bodies, assetId, text.m_pObject, 0);
    EXPECT_EQ(text->GetVariableType(), Var::VType_String);
    // The fake's prefix followed by the asset's name; the second text given to AddAssetRef takes
    // no part in it.
    EXPECT_EQ(std::string(text->GetStr(&w.world.Data())), "path/of/French");
}

}  // namespace
