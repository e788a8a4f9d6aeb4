/*
 * Follows a variable's value through statements run by SLOperandCLASS::Execute, through
 * comparisons, direct setters and getters, and a reopened world. Two tables drive the broad cases:
 * Start gives the variable its value, and a Source becomes either a constant operand or a second
 * variable holding text. Strings, blobs and lists are objects of their own that the variable names
 * by id, so tests also count or look up those objects to see that a replaced or cleared value
 * doesn't stay behind. Const flag, dirty state and type are checked beside the value because a
 * statement can affect them too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gamedata/SLBlobCLASS.h"
#include "gamedata/SLOperandCLASS.h"
#include "gamedata/SLStringCLASS.h"
#include "gamedata/SLTriggerCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "gamedata/SLWorldSupport.h"
#include "lib/persist/PersistentListCLASS.h"
#include "tests/gamedata/BadDataRecorder.h"
#include "tests/support/GameWorldBuilder.h"

namespace {

using Var = SLVariableCLASS;
using Op = SLOperandCLASS;

// A String variable has one string object even when its text is empty, so a count that stays level
// across a change shows that the replaced object was deleted.
ULONG StringObjects(gdtest::GameWorld& world)
{
    return world.Data().GetObjectCount(kSLStringClass, FALSE);
}

// What a statement's operand is: a constant of an operand kind, or a String
// variable holding the text.
struct Source {
    ULONG       ulKind;
    // Stays 0 for a text, because the id of the variable holding it is known only once the test
    // has made that variable.
    ULONG       ulValue;
    // Null for a constant; a non-null text tells the test to make the second variable and point
    // the operand at it.
    const char* pszText;
};
constexpr Source Number(ULONG ulValue)
{
    return {Op::Kind_Number, ulValue, nullptr};
}
constexpr Source Character(char ch)
{
    // Going through signed char makes the result the same whether plain char is signed or not. For
    // example 200 becomes -56, which is passed on as 0xFFFFFFC8.
    return {Op::Kind_Character, static_cast<ULONG>(static_cast<LONG>(static_cast<signed char>(ch))), nullptr};
}
constexpr Source Text(const char* pszText)
{
    return {Op::Kind_Variable, 0, pszText};
}

// One statement on a variable: its type and start, the operator and source,
// what it holds after, and whether it was marked changed.
struct StatementCase {
    const char* pszWhat;
    BYTE        byType;
    // Not read for a String, which starts from its text, nor for a Blob, which starts from a newly
    // made object.
    LONG        lStart;
    const char* pszStart;  // a String's text
    ULONG       ulOperator;
    Source      source;
    BYTE        byTypeAfter;
    // Compared through GetLong for the types that hold a number directly. In the String and Blob
    // rows it isn't looked at, so the -1 in the Blob rows is no expected value.
    LONG        lAfter;
    const char* pszAfter;  // a String's text
    // Says whether the statement stored something, not whether the value differs. "int -7 /= 0
    // keeps -7" is true because the old value is stored again, while the Inventory and Blob rows
    // that store nothing are false.
    bool        bChanged;
};

// Results are easiest to follow as 32-bit words. -7 is 4294967289, so dividing by 2 gives
// 2147483644 with remainder 1. 0x10000 times 0x10001 is 0x100010000, whose low 32 bits are
// 0x10000. A character -2 divided by 2 is 0x7FFFFFFF, and its low byte 0xFF reads as -1. Boolean 0
// minus 1 is non-zero and therefore 1. For a String, 0x17E is cut to its low byte 0x7E, which is
// '~'. A text used as a number counts as its first character, so adding "b" (98) to 1 gives 99.
const std::vector<StatementCase> kStatements = {
    // Boolean: 0 or 1 after every statement, a zero divisor stores it again.
    {"bool 1 ++ stays 1", Var::VType_Boolean, 1, nullptr, Op::Assign_Increment, Number(0), Var::VType_Boolean, 1, nullptr, true},
    {"bool 0 -- is 1", Var::VType_Boolean, 0, nullptr, Op::Assign_Decrement, Number(0), Var::VType_Boolean, 1, nullptr, true},
    {"bool 1 = 0", Var::VType_Boolean, 1, nullptr, Op::Assign_Set, Number(0), Var::VType_Boolean, 0, nullptr, true},
    {"bool 0 += 5", Var::VType_Boolean, 0, nullptr, Op::Assign_Add, Number(5), Var::VType_Boolean, 1, nullptr, true},
    {"bool 5 -= 5", Var::VType_Boolean, 5, nullptr, Op::Assign_Subtract, Number(5), Var::VType_Boolean, 0, nullptr, true},
    {"bool 1 *= 0", Var::VType_Boolean, 1, nullptr, Op::Assign_Multiply, Number(0), Var::VType_Boolean, 0, nullptr, true},
    {"bool 7 /= 0 stored as 1", Var::VType_Boolean, 7, nullptr, Op::Assign_Divide, Number(0), Var::VType_Boolean, 1, nullptr, true},
    {"bool 7 %= 0 stored as 1", Var::VType_Boolean, 7, nullptr, Op::Assign_Modulo, Number(0), Var::VType_Boolean, 1, nullptr, true},
    {"bool = text H", Var::VType_Boolean, 0, nullptr, Op::Assign_Set, Text("H"), Var::VType_Boolean, 1, nullptr, true},
    // Character: the low byte, sign-extended.
    {"char -128 -- is 127", Var::VType_Character, -128, nullptr, Op::Assign_Decrement, Number(0), Var::VType_Character, 127, nullptr, true},
    {"char 127 ++ is -128", Var::VType_Character, 127, nullptr, Op::Assign_Increment, Number(0), Var::VType_Character, -128, nullptr, true},
    {"char = 'A'", Var::VType_Character, 100, nullptr, Op::Assign_Set, Character('A'), Var::VType_Character, 65, nullptr, true},
    {"char = 0x1FF", Var::VType_Character, 0, nullptr, Op::Assign_Set, Number(0x1FF), Var::VType_Character, -1, nullptr, true},
    {"char 5 -= 6", Var::VType_Character, 5, nullptr, Op::Assign_Subtract, Number(6), Var::VType_Character, -1, nullptr, true},
    {"char 3 *= 3", Var::VType_Character, 3, nullptr, Op::Assign_Multiply, Number(3), Var::VType_Character, 9, nullptr, true},
    {"char -2 /= 2 unsigned", Var::VType_Character, -2, nullptr, Op::Assign_Divide, Number(2), Var::VType_Character, -1, nullptr, true},
    {"char 7 %= 4", Var::VType_Character, 7, nullptr, Op::Assign_Modulo, Number(4), Var::VType_Character, 3, nullptr, true},
    {"char 10 /= 0 keeps 10", Var::VType_Character, 10, nullptr, Op::Assign_Divide, Number(0), Var::VType_Character, 10, nullptr, true},
    {"char += text b", Var::VType_Character, 1, nullptr, Op::Assign_Add, Text("b"), Var::VType_Character, 99, nullptr, true},
    // Integer: 32-bit wrap, unsigned division.
    {"int -7 /= 2 unsigned", Var::VType_Integer, -7, nullptr, Op::Assign_Divide, Number(2), Var::VType_Integer, 2147483644, nullptr, true},
    {"int -7 /= 0 keeps -7", Var::VType_Integer, -7, nullptr, Op::Assign_Divide, Number(0), Var::VType_Integer, -7, nullptr, true},
    {"int -7 %= 2 unsigned", Var::VType_Integer, -7, nullptr, Op::Assign_Modulo, Number(2), Var::VType_Integer, 1, nullptr, true},
    {"int -7 %= 0 keeps -7", Var::VType_Integer, -7, nullptr, Op::Assign_Modulo, Number(0), Var::VType_Integer, -7, nullptr, true},
    {"int max += 1 wraps", Var::VType_Integer, MAX_LONG, nullptr, Op::Assign_Add, Number(1), Var::VType_Integer, -MAX_LONG - 1, nullptr, true},
    {"int 5 -= 7", Var::VType_Integer, 5, nullptr, Op::Assign_Subtract, Number(7), Var::VType_Integer, -2, nullptr, true},
    {"int *= keeps low 32 bits", Var::VType_Integer, 0x10000, nullptr, Op::Assign_Multiply, Number(0x10001), Var::VType_Integer, 0x10000, nullptr, true},
    {"int 0 --", Var::VType_Integer, 0, nullptr, Op::Assign_Decrement, Number(0), Var::VType_Integer, -1, nullptr, true},
    {"int 41 ++", Var::VType_Integer, 41, nullptr, Op::Assign_Increment, Number(0), Var::VType_Integer, 42, nullptr, true},
    {"int = all bits", Var::VType_Integer, 3, nullptr, Op::Assign_Set, Number(0xFFFFFFFFu), Var::VType_Integer, -1, nullptr, true},
    {"int = text H is its first character", Var::VType_Integer, 3, nullptr, Op::Assign_Set, Text("Hello"), Var::VType_Integer, 72, nullptr, true},
    {"int = char 200 sign-extended", Var::VType_Integer, 0, nullptr, Op::Assign_Set, Character(static_cast<char>(200)), Var::VType_Integer, -56, nullptr, true},
    // String: a number becomes its printable character (33-126) or nothing.
    {"str = 65 is A", Var::VType_String, 0, "ab", Op::Assign_Set, Number(65), Var::VType_String, 0, "A", true},
    {"str = 10 is empty", Var::VType_String, 0, "ab", Op::Assign_Set, Number(10), Var::VType_String, 0, "", true},
    {"str = 32 is empty", Var::VType_String, 0, "ab", Op::Assign_Set, Number(32), Var::VType_String, 0, "", true},
    {"str = 127 is empty", Var::VType_String, 0, "ab", Op::Assign_Set, Number(127), Var::VType_String, 0, "", true},
    {"str = 0x17E is ~", Var::VType_String, 0, "ab", Op::Assign_Set, Number(0x17E), Var::VType_String, 0, "~", true},
    {"str = char Z", Var::VType_String, 0, "ab", Op::Assign_Set, Character('Z'), Var::VType_String, 0, "Z", true},
    {"str = text", Var::VType_String, 0, "ab", Op::Assign_Set, Text("xyz"), Var::VType_String, 0, "xyz", true},
    {"str += text c", Var::VType_String, 0, "ab", Op::Assign_Add, Text("c"), Var::VType_String, 0, "abc", true},
    {"str += 33 appends !", Var::VType_String, 0, "ab", Op::Assign_Add, Number(33), Var::VType_String, 0, "ab!", true},
    {"str += 32 appends nothing", Var::VType_String, 0, "ab", Op::Assign_Add, Number(32), Var::VType_String, 0, "ab", true},
    {"str ++ keeps its text", Var::VType_String, 0, "ab", Op::Assign_Increment, Number(0), Var::VType_String, 0, "ab", true},
    {"str -- keeps its text", Var::VType_String, 0, "ab", Op::Assign_Decrement, Number(0), Var::VType_String, 0, "ab", true},
    {"str -= keeps its text", Var::VType_String, 0, "ab", Op::Assign_Subtract, Number(1), Var::VType_String, 0, "ab", true},
    {"str *= keeps its text", Var::VType_String, 0, "ab", Op::Assign_Multiply, Number(2), Var::VType_String, 0, "ab", true},
    {"str /= 0 keeps its text", Var::VType_String, 0, "ab", Op::Assign_Divide, Number(0), Var::VType_String, 0, "ab", true},
    {"str %= keeps its text", Var::VType_String, 0, "ab", Op::Assign_Modulo, Number(3), Var::VType_String, 0, "ab", true},
    // Inventory: only an assignment stores.
    {"inventory = 400", Var::VType_Inventory, 300, nullptr, Op::Assign_Set, Number(400), Var::VType_Inventory, 400, nullptr, true},
    {"inventory ++ does nothing", Var::VType_Inventory, 300, nullptr, Op::Assign_Increment, Number(0), Var::VType_Inventory, 300, nullptr, false},
    {"inventory -- does nothing", Var::VType_Inventory, 300, nullptr, Op::Assign_Decrement, Number(0), Var::VType_Inventory, 300, nullptr, false},
    {"inventory += does nothing", Var::VType_Inventory, 300, nullptr, Op::Assign_Add, Number(5), Var::VType_Inventory, 300, nullptr, false},
    {"inventory -= does nothing", Var::VType_Inventory, 300, nullptr, Op::Assign_Subtract, Number(5), Var::VType_Inventory, 300, nullptr, false},
    {"inventory *= does nothing", Var::VType_Inventory, 300, nullptr, Op::Assign_Multiply, Number(5), Var::VType_Inventory, 300, nullptr, false},
    {"inventory /= does nothing", Var::VType_Inventory, 300, nullptr, Op::Assign_Divide, Number(0), Var::VType_Inventory, 300, nullptr, false},
    {"inventory %= does nothing", Var::VType_Inventory, 300, nullptr, Op::Assign_Modulo, Number(0), Var::VType_Inventory, 300, nullptr, false},
    // Blob: nothing is stored, the blob stays.
    {"blob = stores nothing", Var::VType_Blob, 0, nullptr, Op::Assign_Set, Number(5), Var::VType_Blob, -1, nullptr, false},
    {"blob ++ stores nothing", Var::VType_Blob, 0, nullptr, Op::Assign_Increment, Number(0), Var::VType_Blob, -1, nullptr, false},
    {"blob /= 0 stores nothing", Var::VType_Blob, 0, nullptr, Op::Assign_Divide, Number(0), Var::VType_Blob, -1, nullptr, false},
};

// Sets the variable to its start value through the typed setters.
void Start(Var& variable, const StatementCase& row, SLGameDataCLASS& data)
{
    // The typed setters put type and value in place together, so the variable never has the type
    // of one kind and the value of another.
    switch (row.byType) {
    case Var::VType_Character: variable.SetChar(static_cast<CHAR>(row.lStart), &data); break;
    case Var::VType_Integer: variable.SetLong(row.lStart, &data); break;
    // SetBool stores the number as given, which lets rows start from a Boolean holding 5 or 7 and
    // show that the statement itself brings it back to 0 or 1.
    case Var::VType_Boolean: variable.SetBool(static_cast<ULONG>(row.lStart), &data); break;
    case Var::VType_String: variable.SetStr(row.pszStart, &data); break;
    case Var::VType_Inventory: variable.SetInventoryId(static_cast<QuorID>(row.lStart), &data); break;
    // A blob becomes the variable's value by being added to the data with the variable as its
    // owner; that call also switches the variable's type to Blob.
    case Var::VType_Blob: {
        SLBlobCLASS* blob = SLBlobCLASS::Create();
        const ULONG  ulBytes = 32000;
        ASSERT_TRUE(blob->SetBlobData(&ulBytes, sizeof ulBytes));
        EXPECT_TRUE(data.AddSLObject(blob, &variable));
        // Gives up the reference from Create. The blob stays in the world, where it can be found
        // by its id afterwards.
        blob->release();
        break;
    }
    // A type without a case here is a mistake in the table. FAIL and ASSERT_TRUE return from this
    // function only, which is why it returns void, and the calling test goes on with its own
    // checks.
    default: FAIL();
    }
}

TEST(VariableTest, EveryStatementOverEveryValueType)
{
    for (const StatementCase& row : kStatements) {
        SCOPED_TRACE(row.pszWhat);
        // A world for each row keeps string counts and dirty states from carrying over to the next
        // one.
        gdtest::GameWorld   world;
        tPersistentRef<Var> variable = gdtest::GameWorldValues(world).AddVariable("v");
        // The flag is set beforehand to show two things: Execute changes a variable that is marked
        // const, and the flag is still there after the change.
        variable->SetConst(TRUE);
        Start(*variable.m_pObject, row, world.Data());
        Op source(row.source.ulValue, row.source.ulKind);
        if (row.source.pszText != nullptr) {
            tPersistentRef<Var> text = gdtest::GameWorldValues(world).AddVariable("text");
            text->SetStr(row.source.pszText, &world.Data());
            // The operand is given the id and not the pointer, so the reference to the text
            // variable may end with this block.
            source.SetVariable(text->getID());
        }
        // Taken for every row but compared only for blobs, where the id must be the same after the
        // statement.
        const QuorID idBlob = variable->GetBlobId();
        // Setting the start value makes the variable dirty. Without this commit the later dirty
        // check would be true for every row, even for statements that store nothing.
        ASSERT_TRUE(world.Commit());
        ASSERT_EQ(variable->getDirtyState(), CQuorPersist::kClean);
        // Includes the source text's string object when there is one, so the check after the
        // statement compares with this count and not with a fixed 1.
        const ULONG ulStrings = StringObjects(world);

        SLTriggerCLASS trigger;
        // The target is named by id as well. The checks below use the reference held since the
        // start, so they also show that the statement reached that same object.
        Op::Execute(row.ulOperator, Op(variable->getID(), Op::Kind_Variable), source, &trigger);

        EXPECT_EQ(variable->GetVariableType(), row.byTypeAfter);
        EXPECT_TRUE(variable->IsConst());
        EXPECT_EQ(variable->getDirtyState() != CQuorPersist::kClean, row.bChanged);
        if (row.byTypeAfter == Var::VType_String) {
            EXPECT_STREQ(variable->GetStr(nullptr), row.pszAfter);
            EXPECT_EQ(StringObjects(world), ulStrings);  // the old one gave way to the new one
        } else if (row.byTypeAfter == Var::VType_Blob) {
            EXPECT_EQ(variable->GetBlobId(), idBlob);
            // An unchanged id alone would not prove that the blob survived, so the object itself
            // is looked up too.
            EXPECT_NE(world.Find<SLBlobCLASS>(kSLBlobClass, idBlob).m_pObject, nullptr);
        } else {
            EXPECT_EQ(variable->GetLong(), row.lAfter);
        }
    }
}

TEST(VariableTest, AStringChangeReplacesItsStringObject)
{
    gdtest::GameWorld   world;
    tPersistentRef<Var> variable = gdtest::GameWorldValues(world).AddVariable("v");
    variable->SetStr("ab", &world.Data());
    const QuorID idFirst = variable->GetStringId();
    EXPECT_EQ(StringObjects(world), 1u);
    // An increment leaves the text alone but still stores it anew: a second string object is made
    // and the first one deleted. An id noted before a statement therefore can't be relied on after
    // it, even when the text reads the same.
    variable->Increment();
    EXPECT_NE(variable->GetStringId(), idFirst);
    EXPECT_EQ(world.Find<SLStringCLASS>(kSLStringClass, idFirst).m_pObject, nullptr);
    EXPECT_STREQ(variable->GetStr(nullptr), "ab");
    EXPECT_EQ(StringObjects(world), 1u);

    // Changing to a number leaves no string to name, so the object goes away with the old type and
    // the count drops to 0.
    variable->SetLong(5, &world.Data());
    EXPECT_EQ(StringObjects(world), 0u);
    EXPECT_EQ(variable->GetVariableType(), Var::VType_Integer);
    EXPECT_EQ(variable->GetLong(), 5);
}

// A comparison of a variable with an operand: the variable's type and start,
// the operand, and the answers of IsEqual and IsGreater.
struct CompareCase {
    const char* pszWhat;
    BYTE        byType;
    LONG        lStart;
    const char* pszStart;
    Source      source;
    bool        bEqual;
    // Greater and equal can both be false without the variable being less. "AB" against the number
    // 1 is such a case, because a longer text has no single number to compare.
    bool        bGreater;
};

TEST(VariableTest, ComparisonsWithOperandsAreUnsignedAndTextAware)
{
    // Numbers compare as unsigned words: -1 is 0xFFFFFFFF and so exceeds 1. A text of one
    // character counts as its code when the other side is a number, so "A" equals 65 and 72 equals
    // "H", while "Ho" matches no number. Two texts compare as text with case kept: "a" (97) is
    // greater than "A" (65), and "ab" is not greater than "abc", of which it is the beginning. A
    // blob compares as 0.
    const std::vector<CompareCase> rows = {
        {"int -1 > 1 unsigned", Var::VType_Integer, -1, nullptr, Number(1), false, true},
        {"int 1 = 1", Var::VType_Integer, 1, nullptr, Number(1), true, false},
        {"char -1 = all bits", Var::VType_Character, -1, nullptr, Number(0xFFFFFFFFu), true, false},
        {"char -1 = char 0xFF", Var::VType_Character, -1, nullptr, Character(static_cast<char>(0xFF)), true, false},
        {"bool 1 = 1", Var::VType_Boolean, 1, nullptr, Number(1), true, false},
        {"inventory 300 > 200", Var::VType_Inventory, 300, nullptr, Number(200), false, true},
        {"str A = 65", Var::VType_String, 0, "A", Number(65), true, false},
        {"str A > 64", Var::VType_String, 0, "A", Number(64), false, true},
        {"str AB = 65 is false", Var::VType_String, 0, "AB", Number(65), false, false},
        {"str AB > 1 is false", Var::VType_String, 0, "AB", Number(1), false, false},
        {"str a = text a", Var::VType_String, 0, "a", Text("a"), true, false},
        {"str b > text a", Var::VType_String, 0, "b", Text("a"), false, true},
        {"str a = text A is false", Var::VType_String, 0, "a", Text("A"), false, true},
        {"str ab > text abc is false", Var::VType_String, 0, "ab", Text("abc"), false, false},
        {"int 72 = text H", Var::VType_Integer, 72, nullptr, Text("H"), true, false},
        {"int 72 = text Ho is false", Var::VType_Integer, 72, nullptr, Text("Ho"), false, false},
        {"blob = 0", Var::VType_Blob, 0, nullptr, Number(0), true, false},
    };
    for (const CompareCase& row : rows) {
        SCOPED_TRACE(row.pszWhat);
        gdtest::GameWorld   world;
        tPersistentRef<Var> variable = gdtest::GameWorldValues(world).AddVariable("v");
        // Start reads only the type and the two start fields, so the others are filled with
        // neutral values to let both tables share the helper.
        const StatementCase start = {"", row.byType, row.lStart, row.pszStart, 0, Number(0), 0, 0, nullptr, false};
        Start(*variable.m_pObject, start, world.Data());
        Op source(row.source.ulValue, row.source.ulKind);
        if (row.source.pszText != nullptr) {
            tPersistentRef<Var> text = gdtest::GameWorldValues(world).AddVariable("text");
            text->SetStr(row.source.pszText, &world.Data());
            source.SetVariable(text->getID());
        }
        EXPECT_EQ(variable->IsEqual(source, nullptr), row.bEqual);
        EXPECT_EQ(variable->IsGreater(source, nullptr), row.bGreater);
    }
}

TEST(VariableTest, ComparisonsWithAWord)
{
    gdtest::GameWorld   world;
    tPersistentRef<Var> variable = gdtest::GameWorldValues(world).AddVariable("v");
    variable->SetStr("A", &world.Data());
    EXPECT_TRUE(variable->IsEqual(65));
    EXPECT_TRUE(variable->IsGreater(64));
    variable->SetStr("AB", &world.Data());
    // With two characters both answers are false, even against 0, since neither the first
    // character nor the length stands in for a number.
    EXPECT_FALSE(variable->IsEqual(65));
    EXPECT_FALSE(variable->IsGreater(0));
    variable->SetStr("", &world.Data());
    // An empty text counts as 0, unlike a text of two characters, which equals no number.
    EXPECT_TRUE(variable->IsEqual(0));
    variable->SetLong(-1, &world.Data());
    EXPECT_TRUE(variable->IsGreater(1));
    EXPECT_TRUE(variable->IsEqual(0xFFFFFFFFu));
}

TEST(VariableTest, ANewVariableAndItsNames)
{
    // Made without any world, which is enough for the defaults: a new variable is a Boolean
    // holding 0 with no owner.
    tPersistentRef<Var> variable(Var::Create());
    EXPECT_EQ(variable->GetVariableType(), Var::VType_Boolean);
    EXPECT_EQ(variable->GetBool(), 0u);
    EXPECT_STREQ(variable->GetName(), "");
    EXPECT_EQ(variable->GetOwnerId(), 0u);
    EXPECT_EQ(variable->GetOwnerClassId(), 0);
    EXPECT_FALSE(variable->IsConst());

    struct Row {
        BYTE        byType;
        const char* pszName;
        const char* pszAbbrev;
    };
    // Types 0 to 4 have names. The other values tried give empty strings and not null, so the
    // result can be printed without a check. 127 is the highest type that fits, as the next test
    // shows.
    const std::vector<Row> rows = {
        {0, "Character", "Char"}, {1, "Integer", "Int"}, {2, "Boolean", "Bool"}, {3, "String", "Str"}, {4, "SLInventory", "SLIn"}, {5, "", ""}, {6, "", ""}, {7, "", ""}, {127, "", ""}};
    for (const Row& row : rows) {
        // Only the type is changed, with no matching value stored, which suffices because the
        // names go by the type alone.
        variable->SetVariableType(row.byType);
        EXPECT_STREQ(variable->GetTypeName(), row.pszName) << int(row.byType);
        EXPECT_STREQ(variable->GetTypeAbbrev(), row.pszAbbrev) << int(row.byType);
    }
}

TEST(VariableTest, TheConstFlagAndTheTypeKeepEachOthersBits)
{
    gdtest::GameWorld   world;
    tPersistentRef<Var> variable = gdtest::GameWorldValues(world).AddVariable("v");
    variable->SetConst(TRUE);
    // Only the low seven bits are taken as the type, so 0xFF becomes 0x7F.
    variable->SetVariableType(0xFF);
    EXPECT_EQ(variable->GetVariableType(), 0x7F);
    EXPECT_TRUE(variable->IsConst());
    // These calls take the variable through Integer, String, the cleared state and an assignment.
    // A setter that wrote the whole type byte afresh would lose the flag on the way.
    variable->SetLong(3, &world.Data());
    variable->SetStr("x", &world.Data());
    variable->ClearValue(&world.Data());
    variable->Assign(Op(1, Op::Kind_Number), nullptr);
    EXPECT_TRUE(variable->IsConst());
    variable->SetConst(FALSE);
    // ClearValue left the type at Boolean and the assignment kept it; dropping the flag must not
    // disturb it either.
    EXPECT_EQ(variable->GetVariableType(), Var::VType_Boolean);
    EXPECT_FALSE(variable->IsConst());
}

TEST(VariableTest, GetValueAndSetValueGoByTheVariablesOwnType)
{
    gdtest::GameWorld   world;
    tPersistentRef<Var> variable = gdtest::GameWorldValues(world).AddVariable("v");
    StrCLASS            text;
    // Starts as TRUE so that the first check proves GetValue writes FALSE for a number and doesn't
    // merely leave the argument alone.
    Boolean             bIsText = TRUE;

    variable->SetChar(static_cast<CHAR>(0xFE), &world.Data());
    // The byte 0xFE is -2 as a signed character, and sign extension to 32 bits gives 0xFFFFFFFE.
    EXPECT_EQ(variable->GetValue(text, bIsText), 0xFFFFFFFEu);
    EXPECT_FALSE(bIsText);
    // SetValue keeps the variable's type and fits the number to it: for a Character 0x141 is cut
    // to its low byte 0x41.
    variable->SetValue(0x141, "");
    EXPECT_EQ(variable->GetLong(), 0x41);

    variable->SetBool(9, &world.Data());
    EXPECT_EQ(variable->GetBool(), 9u);  // the setter stores what it is given
    // Unlike SetBool, SetValue reduces the number to 0 or 1, so the same 9 is now stored as 1.
    variable->SetValue(9, "");
    EXPECT_EQ(variable->GetBool(), 1u);

    variable->SetStr("Hi", &world.Data());
    // A String answers in two ways at once: the returned number is the code of its first
    // character, and the full text is written to the first argument.
    EXPECT_EQ(variable->GetValue(text, bIsText), ULONG('H'));
    EXPECT_TRUE(bIsText);
    EXPECT_STREQ(text, "Hi");
    // For a String the text argument is what counts and the number beside it is ignored. The count
    // of 1 that follows shows that the object holding "Hi" was replaced, not left beside the new
    // one.
    variable->SetValue(0, "there");
    EXPECT_STREQ(variable->GetStr(nullptr), "there");
    EXPECT_EQ(StringObjects(world), 1u);

    // A type with neither number nor text gives 0 and sets the flag to FALSE, which was TRUE from
    // the String before.
    variable->SetVariableType(5);
    EXPECT_EQ(variable->GetValue(text, bIsText), 0u);
    EXPECT_FALSE(bIsText);
}

TEST(VariableTest, ClearingDeletesTheOwnedObjectOfEachKind)
{
    gdtest::GameWorld   world;
    tPersistentRef<Var> variable = gdtest::GameWorldValues(world).AddVariable("v");

    variable->SetStr("gone", &world.Data());
    const QuorID idString = variable->GetStringId();
    // No container is passed, yet the string object is deleted, so a null argument still reaches
    // the open world. Without an open world there is nothing to reach, as a later test shows.
    variable->ClearValue(nullptr);
    EXPECT_EQ(world.Find<SLStringCLASS>(kSLStringClass, idString).m_pObject, nullptr);

    SLBlobCLASS* blob = SLBlobCLASS::Create();
    EXPECT_TRUE(world.Data().AddSLObject(blob, variable.m_pObject));
    // The id is read while this code still holds its own reference, since the pointer must not be
    // used once that has been released.
    const QuorID idBlob = blob->getID();
    blob->release();
    EXPECT_EQ(variable->GetVariableType(), Var::VType_Blob);
    variable->ClearValue(nullptr);
    EXPECT_EQ(world.Find<SLBlobCLASS>(kSLBlobClass, idBlob).m_pObject, nullptr);

    PersistentListCLASS* list = PersistentListCLASS::Create();
    // The variable's type follows the class of the object added to it: the same call that made it
    // a Blob above now makes it a PersistentList.
    EXPECT_TRUE(world.Data().AddSLObject(list, variable.m_pObject));
    const QuorID idList = list->getID();
    list->release();
    EXPECT_EQ(variable->GetVariableType(), Var::VType_PersistentList);
    EXPECT_EQ(tPersistentRef<PersistentListCLASS>(variable->GetPersistentList(nullptr)).m_pObject->getID(), idList);
    variable->ClearValue(nullptr);
    EXPECT_EQ(world.Find<PersistentListCLASS>(kSLPersistentListClass, idList).m_pObject, nullptr);
    // Clearing ends in the state of a new variable, whatever kind of object was owned before.
    EXPECT_EQ(variable->GetVariableType(), Var::VType_Boolean);
    EXPECT_EQ(variable->GetBool(), 0u);
}

// Gives the variable a text, then removes its string object: the variable
// names a string that is gone. Answers the string's id.
QuorID DanglingString(gdtest::GameWorld& world, Var& variable)
{
    variable.SetStr("gone", &world.Data());
    const QuorID                  idString = variable.GetStringId();
    tPersistentRef<SLStringCLASS> string = world.Find<SLStringCLASS>(kSLStringClass, idString);
    // The object is removed directly, without going through the variable, which therefore keeps
    // the type String and the old id. ClearValue would delete the string too, but it would also
    // reset the variable.
    world.Data().RemoveFromDatabase(string.m_pObject);
    return idString;
}

TEST(VariableTest, ADanglingValueObjectReadsEmptyAndIsReported)
{
    gdtest::GameWorld       world;
    gdtest::BadDataRecorder recorder;
    tPersistentRef<Var>     variable = gdtest::GameWorldValues(world).AddVariable("v");
    const QuorID            idString = DanglingString(world, *variable.m_pObject);
    EXPECT_STREQ(variable->GetStr(nullptr), "");
    StrCLASS text;
    Boolean  bIsText = FALSE;
    EXPECT_EQ(variable->GetValue(text, bIsText), 0u);
    // Clearing must work although there is no object left to delete; otherwise a variable with a
    // dead id could never be given a clean value.
    variable->ClearValue(nullptr);
    EXPECT_EQ(variable->GetVariableType(), Var::VType_Boolean);
    // The dead id is now stored as a plain number, so the same bits are there but the type is
    // Integer. GetStringObject has to look at the type first, or it would report a fourth time.
    variable->SetLong(static_cast<LONG>(idString), &world.Data());
    EXPECT_EQ(variable->GetStringObject(nullptr), nullptr);  // not a String: no ID to check
    const std::string report = "variable value ID " + std::to_string(idString);
    // One report each from GetStr, GetValue and ClearValue: the dead id is reported on every
    // lookup and not just on the first.
    EXPECT_EQ(gdtest::BadDataRecorder::Reports(), (std::vector<std::string>{report, report, report}));
}

// The report line names the file that holds the field: the working file
// for a variable's value, the static file for a field of the world.
TEST(VariableTest, TheReportLineNamesTheFileHoldingTheField)
{
    gdtest::GameWorld   world;
    tPersistentRef<Var> variable = gdtest::GameWorldValues(world).AddVariable("v");
    const QuorID        idString = DanglingString(world, *variable.m_pObject);
    // Here the text written to stderr is under test, so no BadDataRecorder is made. Capturing
    // starts after the setup to keep its output out of the comparison.
    testing::internal::CaptureStderr();
    EXPECT_EQ(variable->GetStringObject(&world.Data()), nullptr);
    // Called directly with a made-up id, which saves building a view link that points nowhere. The
    // same container is passed as above, so the file named in the line depends on the class of the
    // object looked for or on the field's text, not on the container.
    qfReportDanglingId(kSLViewClass, 99999, &world.Data(), "link destination view id");
    const std::string said = testing::internal::GetCapturedStderr();
    // The expected piece starts at the end of the file name, leaving open the path in front of it.
    const std::string valueLine = "World.gam': variable value ID " + std::to_string(idString) +
                                  ", expected the id of an object of class " + std::to_string(kSLStringClass) + "\n";
    const std::string worldLine = "World.hdb': link destination view id 99999, expected the id of an object of class " +
                                  std::to_string(kSLViewClass) + "\n";
    EXPECT_EQ(said.rfind("skyloom: game data '", 0), 0u) << said;
    EXPECT_NE(said.find(valueLine), std::string::npos) << said;
    EXPECT_NE(said.find("\nskyloom: game data '"), std::string::npos) << said;
    EXPECT_NE(said.find(worldLine), std::string::npos) << said;
    // Two newlines mean that each report is a single line and that nothing else was written during
    // the capture.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
}

TEST(VariableTest, WithoutAContainerOnlyTheDirectValuesChange)
{
    // The whole test depends on this: with a current world the null containers below would reach
    // it, and the text would be stored.
    ASSERT_EQ(SLGameDataCLASS::GetCurrent(), nullptr);
    tPersistentRef<Var> variable(Var::Create());
    variable->SetStr("lost", nullptr);
    // The text needs a string object and there is nowhere to put one, so SetStr leaves the
    // variable as it was and doesn't turn it into a String without text.
    EXPECT_EQ(variable->GetVariableType(), Var::VType_Boolean);
    variable->SetLong(7, nullptr);
    EXPECT_EQ(variable->GetLong(), 7);
    EXPECT_STREQ(variable->GetStr(nullptr), "");
    EXPECT_EQ(variable->GetOwner(nullptr), nullptr);
}

TEST(VariableTest, AVariableComesBackWhole)
{
    gdtest::GameWorld world;
    QuorID            idVariable = 0;
    QuorID            idOwner = 0;
    {
        // Both references end with this block, before the world is reopened. Only the ids are
        // carried over, so the checks below see what was read from the file and not the objects
        // made here.
        tPersistentRef<Var> owner = gdtest::GameWorldValues(world).AddVariable("owner");
        idOwner = owner->getID();
        tPersistentRef<Var> variable(Var::Create());
        variable->SetName("Counter");
        // The variable is added before its text is set and gets another variable as owner, so the
        // stored owner class and id can both be checked later.
        EXPECT_TRUE(world.Data().AddSLObject(variable.m_pObject, owner.m_pObject));
        variable->SetStr("kept", &world.Data());
        variable->SetConst(TRUE);
        idVariable = variable->getID();
    }
    world.Reopen();
    tPersistentRef<Var> variable = world.Find<Var>(kSLVariableClass, idVariable);
    ASSERT_NE(variable.m_pObject, nullptr);
    EXPECT_STREQ(variable->GetName(), "Counter");
    EXPECT_EQ(variable->GetVariableType(), Var::VType_String);
    EXPECT_TRUE(variable->IsConst());
    EXPECT_STREQ(variable->GetStr(nullptr), "kept");
    EXPECT_EQ(variable->GetOwnerClassId(), kSLVariableClass);
    EXPECT_EQ(variable->GetOwnerId(), idOwner);
    // GetOwner turns the stored class and id back into an object, which works only if the owner
    // was written to the file as well.
    tPersistentRef<CQuorPersist> owner(variable->GetOwner(nullptr));
    ASSERT_NE(owner.m_pObject, nullptr);
    EXPECT_EQ(owner->getID(), idOwner);
}

}  // namespace
