/*
 * Tests the operand, a pair of kind and value that stands for a variable, a local, a number, a
 * character, an event parameter, an asset list or an inventory item. SetUp builds a world with one
 * variable per type and a trigger with known locals and parameters, and the tests address them by
 * ID, key or index. Operands are then resolved to a number or text, compared, used as source or
 * destination of a statement, and turned into display text. IDs that lead nowhere give default
 * answers, and the recorder collects the reports about them. Most tests are tables of rows, so a
 * new case is usually a new row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLIconCLASS.h"
#include "gamedata/SLOperandCLASS.h"
#include "gamedata/SLTriggerCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "tests/gamedata/BadDataRecorder.h"
#include "tests/support/GameWorldBuilder.h"

namespace {

using Op = SLOperandCLASS;
using Var = SLVariableCLASS;

// An object that stands for a variable's owner of any class.
class OwnerStub final : public CQuorPersist {
public:
    // The stub carries just a class ID and an object ID, which is enough to make a variable look
    // owned by a title, a node or anything else.
    OwnerStub(LONG lClass, QuorID id) : m_lClass(lClass) { setIDField(id); }
    LONG getClassID() const override { return m_lClass; }

private:
    LONG m_lClass;
};

// A world with a trigger whose locals and event parameters hold known
// values, and variables of every type.
class OperandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Cleared before the three known values go in, so that the locals not set here, such as
        // integer 0, read as zero.
        trigger.ClearLocals();
        trigger.SetLocalInteger(2, 5);
        trigger.SetLocalBoolean(3, 1);
        trigger.SetLocalCharacter(1, -1);
        SLEventParamsCLASS params;
        // The top bit is set so that a signed comparison would show up: as a signed value this
        // parameter would be below 1.
        params.Set(SLEventKindCLASS(0), 0x80000000u);
        params.Set(SLEventKindCLASS(1), 7);
        trigger.SetEventParams(params);

        // The second argument is the owner's class and decides the prefix in display texts: 40
        // gives Node, 39 gives Title. The values are chosen to be told apart after conversion, for
        // example -1 reads back as 0xFFFFFFFF.
        idChar = Make("Initial", 40, [this](Var& v) { v.SetChar('d', &world.Data()); });
        idInt = Make("Count", 39, [this](Var& v) { v.SetLong(-1, &world.Data()); });
        idBool = Make("Seen", 40, [this](Var& v) { v.SetBool(1, &world.Data()); });
        idStr = Make("Greeting", 99, [this](Var& v) { v.SetStr("Hello", &world.Data()); });
        idInventory = Make("InHand", 75, [this](Var& v) { v.SetInventoryId(300, &world.Data()); });
        // Type 7 gets no value. Such a variable resolves to 0 and counts as an Int.
        idList = Make("List", 79, [](Var& v) { v.SetVariableType(7); });
        idConst = Make("Limit", 41, [this](Var& v) {
            v.SetLong(2, &world.Data());
            v.SetConst(TRUE);
        });
    }

    // Adds a variable under a stub owner, lets the callable give it a type and value, and returns
    // its ID. The reference ends with the call, so tests look the variable up again by that ID.
    template <class Fn>
    QuorID Make(const char* pszName, LONG lOwnerClass, Fn set)
    {
        // The stub lives only until this call returns, so nothing may keep its address.
        const OwnerStub     owner(lOwnerClass, 77);
        tPersistentRef<Var> variable = gdtest::GameWorldValues(world).AddVariable(pszName, &owner);
        set(*variable.m_pObject);
        return variable->getID();
    }

    static Op Variable(QuorID id) { return Op(id, Op::Kind_Variable); }
    static Op Number(ULONG ul) { return Op(ul, Op::Kind_Number); }

    // Declared ahead of the world, so it is built before the world and destroyed after it.
    gdtest::BadDataRecorder recorder;  // dangling IDs are reported here
    gdtest::GameWorld       world;
    SLTriggerCLASS          trigger;
    QuorID                  idChar = 0;
    QuorID                  idInt = 0;
    QuorID                  idBool = 0;
    QuorID                  idStr = 0;
    QuorID                  idInventory = 0;
    QuorID                  idList = 0;
    QuorID                  idConst = 0;
    // Must stay an ID that the world never hands out, since many rows depend on nothing being
    // found under it.
    static constexpr QuorID idMissing = 9999;
};

TEST_F(OperandTest, ResolveEveryKind)
{
    struct Row {
        const char* pszWhat;
        Op          operand;
        bool        bWithTrigger;
        ULONG       ulValue;
        const char* pszText;  // null: not a text
    };
    // A string variable resolves to its first character, 'H' for Hello, and also fills the text. A
    // character operand is cut to a byte and sign-extended: 200 is 0xC8 and becomes 0xFFFFFFC8. An
    // inventory operand yields its own ID, while an asset list, a missing variable and an unknown
    // kind yield 0.
    const std::vector<Row> rows = {
        {"char variable", Variable(idChar), true, 'd', nullptr},
        {"int variable", Variable(idInt), true, 0xFFFFFFFFu, nullptr},
        {"bool variable", Variable(idBool), true, 1, nullptr},
        {"inventory variable", Variable(idInventory), true, 300, nullptr},
        {"string variable", Variable(idStr), true, 'H', "Hello"},
        {"list variable", Variable(idList), true, 0, nullptr},
        {"missing variable", Variable(idMissing), true, 0, nullptr},
        {"local integer", Op(2, Op::Kind_Local), true, 5, nullptr},
        {"local boolean", Op(10003, Op::Kind_Local), true, 1, nullptr},
        {"local character", Op(20001, Op::Kind_Local), true, 0xFFFFFFFFu, nullptr},
        {"local without a trigger", Op(2, Op::Kind_Local), false, 0, nullptr},
        {"number", Number(0xFFFFFFFFu), true, 0xFFFFFFFFu, nullptr},
        {"character 200", Op(200, Op::Kind_Character), true, 0xFFFFFFC8u, nullptr},
        {"event parameter 0", Op(0, Op::Kind_EventParam), true, 0x80000000u, nullptr},
        {"event parameter 1", Op(1, Op::Kind_EventParam), true, 7, nullptr},
        {"event parameter without a trigger", Op(1, Op::Kind_EventParam), false, 0, nullptr},
        {"asset-reference list", Op(12, Op::Kind_AssetRefList), true, 0, nullptr},
        {"inventory item", Op(300, Op::Kind_Inventory), true, 300, nullptr},
        {"kind 7", Op(5, 7), true, 0, nullptr},
        {"kind 255", Op(5, 255), true, 0, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszWhat);
        // Both outputs start with wrong contents, so a Resolve that leaves either of them
        // untouched for a non-text operand fails the row.
        StrCLASS text("stale");
        Boolean  bIsText = TRUE;
        EXPECT_EQ(row.operand.Resolve(text, bIsText, row.bWithTrigger ? &trigger : nullptr), row.ulValue);
        EXPECT_EQ(bIsText, row.pszText != nullptr);
        EXPECT_STREQ(text, row.pszText ? row.pszText : "");
    }
}

TEST_F(OperandTest, DanglingIDsAnswerTheDefaultAndAreReported)
{
    StrCLASS text;
    Boolean  bIsText = FALSE;
    EXPECT_EQ(Variable(idMissing).Resolve(text, bIsText, &trigger), 0u);
    EXPECT_STREQ(Op(idMissing, Op::Kind_AssetRefList).GetText(0), "");
    EXPECT_STREQ(Op(idMissing, Op::Kind_Inventory).GetText(0), "");
    // ID 0 means that nothing was chosen. It answers 0 like a dangling ID but adds no report,
    // which is why the list below has three entries and not four.
    EXPECT_EQ(Op(0, Op::Kind_Variable).Resolve(text, bIsText, &trigger), 0u);  // no ID at all
    // The reports must come in the order of the lookups, one for each.
    EXPECT_EQ(gdtest::BadDataRecorder::Reports(),
              (std::vector<std::string>{"operand variable ID 9999", "operand asset-list ID 9999", "operand inventory ID 9999"}));
}

TEST_F(OperandTest, OutOfRangeLocalsAndParametersAnswerZeroAndAreReported)
{
    StrCLASS text;
    Boolean  bIsText = FALSE;
    EXPECT_EQ(Op(9, Op::Kind_EventParam).Resolve(text, bIsText, &trigger), 0u);
    EXPECT_EQ(Op(0xFFFFFFFFu, Op::Kind_EventParam).Resolve(text, bIsText, &trigger), 0u);
    // A local key outside the ranges names integer 0, never a slot past the end.
    EXPECT_EQ(Op(8, Op::Kind_Local).Resolve(text, bIsText, &trigger), 0u);
    // Only the two parameter indexes are reported. Local key 8 decodes to integer 0, a valid
    // local, so it leaves no trace.
    EXPECT_EQ(gdtest::BadDataRecorder::Reports(),
              (std::vector<std::string>{"event parameter index 9", "event parameter index 4294967295"}));
}

// Each row holds the eight answers for one pair. The first six follow from two questions, equal
// and greater: < is true when neither holds. A pair that cannot be matched therefore answers < in
// both directions, as number 300 and inventory item 300 do.
TEST_F(OperandTest, TheEightComparisons)
{
    // Answers in operator order: = != > < >= <= and or.
    struct Row {
        const char*       pszWhat;
        Op                a;
        Op                b;
        // Indexed by the operator number, so every row needs one entry per operator; a shorter
        // list would be read past its end.
        std::vector<bool> answers;
    };
    // Numbers compare unsigned, so -1 in an int variable is greater than 1, and character 200,
    // widened to 4294967240, is greater than number 200. Asset lists compare by their ID. An
    // inventory item equals a variable only if that variable is of the inventory type: the int
    // variable with the same bits does not match. A string variable is not equal to 72 even though
    // it resolves to 'H'. For and/or, a missing variable and an asset list count as true, although
    // both resolve to 0.
    const std::vector<Row> rows = {
        {"number 65, character A", Number(65), Op('A', Op::Kind_Character), {1, 0, 0, 0, 1, 1, 1, 1}},
        {"character 200, number 4294967240", Op(0xFFFFFFC8u, Op::Kind_Character), Number(4294967240u), {1, 0, 0, 0, 1, 1, 1, 1}},
        {"character 200, number 200", Op(0xFFFFFFC8u, Op::Kind_Character), Number(200), {0, 1, 1, 0, 1, 0, 1, 1}},
        {"all bits > 1", Number(0xFFFFFFFFu), Number(1), {0, 1, 1, 0, 1, 0, 1, 1}},
        {"same asset lists", Op(7, Op::Kind_AssetRefList), Op(7, Op::Kind_AssetRefList), {1, 0, 0, 0, 1, 1, 1, 1}},
        {"other asset lists", Op(7, Op::Kind_AssetRefList), Op(8, Op::Kind_AssetRefList), {0, 1, 0, 1, 0, 1, 1, 1}},
        {"number, asset list", Number(7), Op(7, Op::Kind_AssetRefList), {1, 0, 0, 0, 1, 1, 1, 1}},
        {"inventory, inventory variable", Op(300, Op::Kind_Inventory), Variable(idInventory), {1, 0, 0, 0, 1, 1, 1, 1}},
        {"inventory, other item", Op(301, Op::Kind_Inventory), Variable(idInventory), {0, 1, 0, 1, 0, 1, 1, 1}},
        {"inventory, int variable", Op(0xFFFFFFFFu, Op::Kind_Inventory), Variable(idInt), {0, 1, 0, 1, 0, 1, 1, 1}},
        {"inventory, number", Op(300, Op::Kind_Inventory), Number(300), {0, 1, 0, 1, 0, 1, 1, 1}},
        {"number, inventory", Number(300), Op(300, Op::Kind_Inventory), {0, 1, 0, 1, 0, 1, 1, 1}},
        {"number 0 and", Number(0), Number(5), {0, 1, 0, 1, 0, 1, 0, 1}},
        {"two zeros", Number(0), Number(0), {1, 0, 0, 0, 1, 1, 0, 0}},
        {"int variable -1 > 1", Variable(idInt), Number(1), {0, 1, 1, 0, 1, 0, 1, 1}},
        {"number 1, int variable -1", Number(1), Variable(idInt), {0, 1, 0, 1, 0, 1, 1, 1}},
        {"number 3 > const variable 2", Number(3), Variable(idConst), {0, 1, 1, 0, 1, 0, 1, 1}},
        {"string variable, 72", Variable(idStr), Number('H'), {0, 1, 0, 1, 0, 1, 1, 1}},
        {"char variable, character d", Variable(idChar), Op('d', Op::Kind_Character), {1, 0, 0, 0, 1, 1, 1, 1}},
        {"missing variable, 0", Variable(idMissing), Number(0), {0, 1, 0, 1, 0, 1, 0, 1}},
        {"number 0, missing variable", Number(0), Variable(idMissing), {0, 1, 0, 1, 0, 1, 0, 1}},
        {"missing variable twice", Variable(idMissing), Variable(idMissing), {1, 0, 0, 0, 1, 1, 1, 1}},
        {"local 5, number 5", Op(2, Op::Kind_Local), Number(5), {1, 0, 0, 0, 1, 1, 1, 1}},
        {"number 6, local 5", Number(6), Op(2, Op::Kind_Local), {0, 1, 1, 0, 1, 0, 1, 1}},
        {"number 5, local 5", Number(5), Op(2, Op::Kind_Local), {1, 0, 0, 0, 1, 1, 1, 1}},
        {"local character -1 > 1", Op(20001, Op::Kind_Local), Number(1), {0, 1, 1, 0, 1, 0, 1, 1}},
        {"event parameter top bit > 1", Op(0, Op::Kind_EventParam), Number(1), {0, 1, 1, 0, 1, 0, 1, 1}},
        {"number 1, event parameter top bit", Number(1), Op(0, Op::Kind_EventParam), {0, 1, 0, 1, 0, 1, 1, 1}},
        {"number 7, event parameter 7", Number(7), Op(1, Op::Kind_EventParam), {1, 0, 0, 0, 1, 1, 1, 1}},
        {"kind 9, number", Op(1, 9), Number(1), {0, 1, 0, 1, 0, 1, 1, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszWhat);
        for (ULONG ulOperator = 0; ulOperator < Op::Compare_Count; ++ulOperator)
            EXPECT_EQ(Op::Compare(ulOperator, row.a, row.b, &trigger), row.answers[ulOperator]) << Op::GetCompareName(ulOperator);
    }
    // Compare_Count is one past the last operator. It answers false even for two equal zeros, so
    // an unknown operator never makes a condition hold.
    EXPECT_FALSE(Op::Compare(Op::Compare_Count, Number(0), Number(0), &trigger));
}

// The fixture's trigger holds 5 in local 2 and the top bit in parameter 0. With a null trigger
// neither is reached and both count as 0, so 1 is greater than parameter 0 here.
TEST_F(OperandTest, WithoutATriggerLocalsAndParametersCountAsZero)
{
    EXPECT_TRUE(Op::IsEqual(Number(0), Op(2, Op::Kind_Local), nullptr));
    EXPECT_FALSE(Op::IsEqual(Number(5), Op(2, Op::Kind_Local), nullptr));
    EXPECT_TRUE(Op::IsEqual(Number(0), Op(0, Op::Kind_EventParam), nullptr));
    EXPECT_FALSE(Op::IsGreater(Op(0, Op::Kind_EventParam), Number(0), nullptr));
    EXPECT_TRUE(Op::IsGreater(Number(1), Op(0, Op::Kind_EventParam), nullptr));
}

TEST_F(OperandTest, StatementsReachVariablesAndLocalsOnly)
{
    // The source is given for ++ and -- as well, but has no effect on them.
    struct Row {
        const char* pszWhat;
        ULONG       ulOperator;
        Op          dest;
        Op          source;
        bool        bWithTrigger;
        QuorID      idCheck;  // a variable to read back, or 0 for the local
        LONG        lAfter;
    };
    // Every row starts from -1 in the variable and 5 in local 2. Division is unsigned: 4294967295
    // / 2 is 2147483647, which is MAX_LONG, and % 16 gives 15. A variable can be written without a
    // trigger, a local cannot. The row with a number as destination uses 2, the key of the local,
    // to show that the kind and not the value decides where a write goes.
    const std::vector<Row> rows = {
        {"variable =", Op::Assign_Set, Variable(idInt), Number(9), true, idInt, 9},
        {"variable ++", Op::Assign_Increment, Variable(idInt), Number(0), true, idInt, 0},
        {"variable --", Op::Assign_Decrement, Variable(idInt), Number(0), true, idInt, -2},
        {"variable += local", Op::Assign_Add, Variable(idInt), Op(2, Op::Kind_Local), true, idInt, 4},
        {"variable -= event", Op::Assign_Subtract, Variable(idInt), Op(1, Op::Kind_EventParam), true, idInt, -8},
        {"variable *= ", Op::Assign_Multiply, Variable(idInt), Number(3), true, idInt, -3},
        {"variable /= unsigned", Op::Assign_Divide, Variable(idInt), Number(2), true, idInt, MAX_LONG},
        {"variable %= ", Op::Assign_Modulo, Variable(idInt), Number(16), true, idInt, 15},
        {"variable without a trigger", Op::Assign_Set, Variable(idInt), Number(9), false, idInt, 9},
        {"local =", Op::Assign_Set, Op(2, Op::Kind_Local), Variable(idStr), true, 0, 'H'},
        {"local ++", Op::Assign_Increment, Op(2, Op::Kind_Local), Number(0), true, 0, 6},
        {"local --", Op::Assign_Decrement, Op(2, Op::Kind_Local), Number(0), true, 0, 4},
        {"local += ", Op::Assign_Add, Op(2, Op::Kind_Local), Number(3), true, 0, 8},
        {"local -= ", Op::Assign_Subtract, Op(2, Op::Kind_Local), Number(6), true, 0, -1},
        {"local *= ", Op::Assign_Multiply, Op(2, Op::Kind_Local), Number(3), true, 0, 15},
        {"local /= 0", Op::Assign_Divide, Op(2, Op::Kind_Local), Number(0), true, 0, 5},
        {"local %= 3", Op::Assign_Modulo, Op(2, Op::Kind_Local), Number(3), true, 0, 2},
        {"local without a trigger", Op::Assign_Set, Op(2, Op::Kind_Local), Number(9), false, 0, 5},
        {"number destination", Op::Assign_Set, Number(2), Number(9), true, 0, 5},
        {"event destination", Op::Assign_Set, Op(1, Op::Kind_EventParam), Number(9), true, 0, 5},
        {"missing variable", Op::Assign_Set, Variable(idMissing), Number(9), true, idInt, -1},
        {"operator 8", Op::Assign_Count, Variable(idInt), Number(9), true, idInt, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszWhat);
        // Both targets are reset for each row, so rows do not depend on their order.
        tPersistentRef<Var> variable = world.Find<Var>(kSLVariableClass, idInt);
        variable->SetLong(-1, &world.Data());
        trigger.SetLocalInteger(2, 5);
        Op::Execute(row.ulOperator, row.dest, row.source, row.bWithTrigger ? &trigger : nullptr);
        // The variable is looked up again by ID after the statement; rows with idCheck 0 read the
        // local instead.
        const LONG lAfter = row.idCheck != 0 ? world.Find<Var>(kSLVariableClass, row.idCheck)->GetLong() : trigger.GetLocalInteger(2);
        EXPECT_EQ(lAfter, row.lAfter);
    }
    // The shortcuts must do the same as Execute with the matching operator: 5 + 1 + 10 = 16.
    trigger.SetLocalInteger(2, 5);
    Op::Increment(Op(2, Op::Kind_Local), &trigger);
    Op::AddAssign(Op(2, Op::Kind_Local), Number(10), &trigger);
    EXPECT_EQ(trigger.GetLocalInteger(2), 16);
}

TEST_F(OperandTest, TypesNamesAndCompatibility)
{
    struct Row {
        Op          operand;
        ULONG       ulType;
        const char* pszName;
    };
    // A variable's type comes from the object, a local's from the range its key lies in, so 3,
    // 10003 and 20003 are Int, Bool and Char. Whatever has no type of its own, such as the list
    // variable, a missing variable or kind 200, counts as Int.
    const std::vector<Row> rows = {
        {Variable(idChar), Op::Type_Char, "Char"},
        {Variable(idInt), Op::Type_Int, "Int"},
        {Variable(idBool), Op::Type_Bool, "Bool"},
        {Variable(idStr), Op::Type_Str, "Str"},
        {Variable(idInventory), Op::Type_Inventory, "Inventory"},
        {Variable(idList), Op::Type_Int, "Int"},
        {Variable(idMissing), Op::Type_Int, "Int"},
        {Op(3, Op::Kind_Local), Op::Type_Int, "Int"},
        {Op(10003, Op::Kind_Local), Op::Type_Bool, "Bool"},
        {Op(20003, Op::Kind_Local), Op::Type_Char, "Char"},
        {Number(1), Op::Type_Int, "Int"},
        {Op('x', Op::Kind_Character), Op::Type_Char, "Char"},
        {Op(1, Op::Kind_EventParam), Op::Type_Int, "Int"},
        {Op(1, Op::Kind_AssetRefList), Op::Type_Asset, "Asset"},
        {Op(1, Op::Kind_Inventory), Op::Type_Inventory, "Inventory"},
        {Op(1, 200), Op::Type_Int, "Int"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.operand.GetType(), row.ulType) << row.pszName;
        EXPECT_STREQ(row.operand.GetTypeName(), row.pszName);
    }
    // The six types are numbered from 0, so 6 is the first number without a name.
    EXPECT_STREQ(Op::GetTypeName(6), "");

    // One operand of each type, in type order.
    const std::vector<Op>          ofType = {Variable(idBool), Variable(idStr), Op('x', Op::Kind_Character), Number(1),
                                             Op(1, Op::Kind_AssetRefList), Op(1, Op::Kind_Inventory)};
    // The row is the left operand's type and the column the right one's, both in the order of
    // ofType. The relation is symmetric: Bool goes with Int, Char with Str and Int, but Str does
    // not go with Int. Asset and Inventory go only with themselves. Reordering ofType means
    // reordering both rows and columns here.
    const std::vector<std::string> table = {"100100", "011000", "011100", "101100", "000010", "000001"};
    for (ULONG a = 0; a < Op::Type_Count; ++a)
        for (ULONG b = 0; b < Op::Type_Count; ++b)
            EXPECT_EQ(Op::IsCompatible(ofType[a], ofType[b]), table[a][b] == '1') << a << "," << b;

    const std::vector<std::string> compare = {"=", "!=", ">", "<", ">=", "<=", "and", "or", ""};
    const std::vector<std::string> assign = {"=", "++", "--", "+=", "-=", "*=", "/=", "%=", ""};
    // Both lists have nine entries and share this loop, so they must stay equally long. The last
    // entry is the empty name for the first number past the operators.
    for (ULONG ul = 0; ul < compare.size(); ++ul) {
        EXPECT_STREQ(Op::GetCompareName(ul), compare[ul].c_str());
        EXPECT_STREQ(Op::GetAssignName(ul), assign[ul].c_str());
    }
}

TEST_F(OperandTest, DisplayTexts)
{
    struct Row {
        Op          operand;
        // Used by event parameters alone: the same index is named according to the kind of event.
        // Parameter 4 is DragObjID for event kind 2 and has no name for kind 6, where only the
        // prefix remains.
        LONG        lEventKind;
        const char* pszText;
        const char* pszTyped;
    };
    // Numbers print unsigned, so all bits set shows as 4294967295. The typed text adds the type in
    // brackets, with const in front for a constant variable. A missing variable gives an empty
    // typed text, whereas the unknown kind 9 still gets its type behind an empty text.
    const std::vector<Row> rows = {
        {Variable(idBool), 0, "Node::Seen", "Node::Seen (Bool)"},
        {Variable(idInt), 0, "Title::Count", "Title::Count (Int)"},
        {Variable(idConst), 0, "Loc::Limit", "Loc::Limit (const Int)"},
        {Variable(idStr), 0, "Environ::Greeting", "Environ::Greeting (Str)"},
        {Variable(idInventory), 0, "Icon::InHand", "Icon::InHand (Inventory)"},
        {Variable(idList), 0, "Iface::List", "Iface::List (Int)"},
        {Variable(idMissing), 0, "", ""},
        {Op(10003, Op::Kind_Local), 0, "Local::BooleanD", "Local::BooleanD (Bool)"},
        {Op(7, Op::Kind_Local), 0, "Local::IntegerH", "Local::IntegerH (Int)"},
        {Op(20000, Op::Kind_Local), 0, "Local::CharacterA", "Local::CharacterA (Char)"},
        {Number(0xFFFFFFFFu), 0, "4294967295", "4294967295 (Int)"},
        {Number(0), 0, "0", "0 (Int)"},
        {Op('A', Op::Kind_Character), 0, "A", "A (Char)"},
        {Op(1, Op::Kind_EventParam), 0, "Event::YCoord", "Event::YCoord (Int)"},
        {Op(4, Op::Kind_EventParam), 2, "Event::DragObjID", "Event::DragObjID (Int)"},
        {Op(4, Op::Kind_EventParam), 6, "Event::", "Event:: (Int)"},
        {Op(0, Op::Kind_EventParam), 11, "Event::", "Event:: (Int)"},
        {Op(1, 9), 0, "", " (Int)"},
    };
    for (const Row& row : rows) {
        EXPECT_STREQ(row.operand.GetText(row.lEventKind), row.pszText);
        EXPECT_STREQ(row.operand.GetTypedText(row.lEventKind), row.pszTyped);
    }
}

TEST_F(OperandTest, AnAssetListShowsItsFirstAndLastNames)
{
    // A list of the named references (none for an empty list).
    auto makeList = [this](std::vector<const char*> names) {
        tPersistentRef<SLAssetRefListCLASS> list(SLAssetRefListCLASS::Create());
        const QuorID                        idList = world.Add(list);
        // The references are added between CreateIterator and DeleteIterator. The checks in this
        // lambda are EXPECT and not ASSERT, because ASSERT returns without a value and the lambda
        // must return an ID.
        EXPECT_TRUE(list->GetStashList().CreateIterator());
        for (const char* pszName : names) {
            tPersistentRef<SLAssetRefCLASS> ref(SLAssetRefCLASS::Create());
            ref->SetName(pszName);
            world.Add(ref);
            EXPECT_TRUE(list->GetStashList().Add(ref.m_pObject));
        }
        list->GetStashList().DeleteIterator();
        return idList;
    };
    struct Row {
        QuorID      idList;
        const char* pszText;
        const char* pszFirst;
    };
    // Only the ends of a list are shown: Key is left out of the first row, and a single name is
    // not repeated. An empty list and a missing one look alike, with no text and no first
    // reference.
    const std::vector<Row> rows = {
        {makeList({"Door", "Key", "Lamp"}), "Door ... Lamp", "Door"},
        {makeList({"Door", "Lamp"}), "Door ... Lamp", "Door"},
        {makeList({"Door"}), "Door", "Door"},
        {makeList({}), "", nullptr},
        {idMissing, "", nullptr},
    };
    for (const Row& row : rows) {
        const Op list(row.idList, Op::Kind_AssetRefList);
        EXPECT_STREQ(list.GetText(0), row.pszText);
        // The type is appended even to an empty text, so an empty list reads " (Asset)".
        EXPECT_STREQ(list.GetTypedText(0), (std::string(row.pszText) + " (Asset)").c_str());
        tPersistentRef<SLAssetRefCLASS> first(list.GetFirstAssetRef(nullptr));
        EXPECT_EQ(first.m_pObject != nullptr, row.pszFirst != nullptr);
        // The first reference may rightly be null, as for the two last rows, so the name is
        // checked only when there is one.
        if (first.m_pObject != nullptr) {
            EXPECT_STREQ(first->GetName(), row.pszFirst);
        }
    }
}

TEST_F(OperandTest, AnInventoryItemShowsItsIconsName)
{
    tPersistentRef<SLInventoryCLASS> item(new SLInventoryCLASS("Lighter", "A brass lighter"));
    const QuorID                     idItem = world.Add(item);
    const Op                         inventory(idItem, Op::Kind_Inventory);
    EXPECT_STREQ(inventory.GetText(0), "Lighter");
    EXPECT_STREQ(inventory.GetTypedText(0), "Lighter (Inventory)");
    tPersistentRef<SLInventoryCLASS> found(inventory.GetInventory(nullptr));
    // Stops the test here on null, since the next line dereferences the result.
    ASSERT_NE(found.m_pObject, nullptr);
    EXPECT_EQ(found->getID(), idItem);

    const Op missing(idMissing, Op::Kind_Inventory);
    EXPECT_STREQ(missing.GetText(0), "");
    // Unlike a missing variable, a missing item keeps its type in the typed text.
    EXPECT_STREQ(missing.GetTypedText(0), " (Inventory)");
    EXPECT_EQ(missing.GetInventory(nullptr), nullptr);

    // A variable holding the item equals the inventory operand.
    tPersistentRef<Var> variable(world.Find<Var>(kSLVariableClass, idInventory));
    // Replaces the ID 300 from SetUp, which belongs to no item made here, with that of a real one.
    variable->SetInventory(item.m_pObject, &world.Data());
    EXPECT_EQ(variable->GetInventoryId(), idItem);
    // Compares addresses: the lookup must return the object already in memory, not a second copy
    // of it.
    EXPECT_EQ(tPersistentRef<SLInventoryCLASS>(variable->GetInventory(nullptr)).m_pObject, item.m_pObject);
    EXPECT_TRUE(Op::IsEqual(inventory, Variable(idInventory), &trigger));
    // Setting a null item clears the variable to ID 0.
    variable->SetInventory(nullptr, &world.Data());
    EXPECT_EQ(variable->GetInventoryId(), 0u);
}

TEST_F(OperandTest, OwnerPrefixesOfVariables)
{
    struct Row {
        LONG        lClass;
        const char* pszPrefix;
    };
    // Several classes share a prefix, such as 71 to 75 for Icon. Class numbers without a prefix of
    // their own, like 0 and 255, fall back to Environ.
    const std::vector<Row> rows = {
        {39, "Title"}, {40, "Node"}, {41, "Loc"}, {42, "ViewPt"}, {43, "View"}, {44, "Environ"}, {45, "Char"}, {49, "Conv"}, {51, "Nav"}, {53, "Asset"}, {55, "Expl"}, {71, "Icon"}, {72, "Icon"}, {73, "Icon"}, {74, "Icon"}, {75, "Icon"}, {78, "Environ"}, {79, "Iface"}, {0, "Environ"}, {255, "Environ"}};
    for (const Row& row : rows) {
        // The callable does nothing because the prefix depends on the owner's class alone, not on
        // the variable's type or value.
        const QuorID id = Make("x", row.lClass, [](Var&) {});
        EXPECT_STREQ(Variable(id).GetText(0), (std::string(row.pszPrefix) + "::x").c_str());
    }
}

TEST_F(OperandTest, PerKindAccessors)
{
    Op operand;
    EXPECT_EQ(operand.GetKind(), Op::Kind_Number);
    EXPECT_EQ(operand.GetValue(), 0u);
    // The character is stored sign-extended: 200 is -56 as a signed byte, hence 0xFFFFFFC8.
    // Casting GetChar back to BYTE recovers 200.
    operand.SetChar(static_cast<CHAR>(200));
    EXPECT_EQ(operand.GetValue(), 0xFFFFFFC8u);
    EXPECT_EQ(static_cast<BYTE>(operand.GetChar()), 200);
    // A local reference is stored as its key, 10000 + 5, and decoded again on the way out, so it
    // survives the round trip. Each setter in this test replaces both kind and value of the
    // operand.
    operand.SetLocalRef(SLLocalVarRefCLASS(5, SLLocalVarRefCLASS::Kind_Boolean));
    EXPECT_EQ(operand, Op(10005, Op::Kind_Local));
    EXPECT_TRUE(operand.GetLocalRef() == SLLocalVarRefCLASS(5, SLLocalVarRefCLASS::Kind_Boolean));
    operand.SetEventParam(SLEventKindCLASS(3));
    EXPECT_EQ(operand, Op(3, Op::Kind_EventParam));
    EXPECT_EQ(operand.GetEventParam().GetIndex(), 3u);
    operand.SetNumber(12);
    EXPECT_EQ(operand, Number(12));
    operand.SetAssetRefList(14);
    EXPECT_EQ(operand, Op(14, Op::Kind_AssetRefList));
    operand.SetInventory(15);
    EXPECT_EQ(operand, Op(15, Op::Kind_Inventory));
    operand.SetVariable(idBool);
    tPersistentRef<Var> variable(operand.GetVariable(nullptr));
    ASSERT_NE(variable.m_pObject, nullptr);
    EXPECT_EQ(variable->getID(), idBool);
    EXPECT_EQ(Variable(idMissing).GetVariable(nullptr), nullptr);
    EXPECT_FALSE(Number(1).IsGreaterThan(Number(0)));
    // Equality of operands compares the kind as well as the value, so number 1 and character 1
    // differ here. Compare is looser and matches number 65 with character A.
    EXPECT_FALSE(Number(1) == Op(1, Op::Kind_Character));
}

}  // namespace
