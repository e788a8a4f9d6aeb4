/*
 * Runs one table of key presses through EditTextKey, which edits the text it is given in place and
 * answers whether it took the key. The key code does not go in as an argument: it sits in the
 * event parameters of a trigger, and the trigger is handed to the action that the call receives.
 * Each row builds that chain afresh, then checks the answer and the resulting text separately.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/screens/EngineIFaceGeneral.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLEventKindCLASS.h"
#include "gamedata/SLTriggerCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/persist/tPersistentRef.h"

// One-key editing of a typed text, as the screens' text fields use it.
namespace {

// The field changed is the expected answer, not a comparison of before and after: backspace on an
// empty field expects true with "" on both sides.
struct KeyCase {
    const char* name;
    const char* before;
    // The longest text allowed. "ABC" with 3 is full and refuses 'A', yet backspace still works
    // there.
    ULONG       ulMax;
    // Only the low eight bits choose the character: 0x141 gives 0x41, 'A', and 0xFFFFFFE9 gives
    // 0xE9, which is upper-cased to 0xC9.
    ULONG       ulCode;
    bool        changed;
    const char* after;
};

TEST(EditTextKey, EditsTheTextByOneKeyAsTheFieldRulesSay)
{
    const KeyCase cases[] = {
        {"a lower-case letter is typed upper-cased", "AB", 10, 'a', true, "ABA"},
        {"a digit is typed", "", 10, '7', true, "7"},
        {"an opening bracket is typed", "X", 10, '(', true, "X("},
        {"a closing bracket is typed", "X", 10, ')', true, "X)"},
        {"a comma is typed", "X", 10, ',', true, "X,"},
        {"a hyphen is typed", "X", 10, '-', true, "X-"},
        {"a blank is typed", "X", 10, ' ', true, "X "},
        {"a slash is refused", "X", 10, '/', false, "X"},
        {"a star is refused", "X", 10, '*', false, "X"},
        {"a full field refuses a letter", "ABC", 3, 'A', false, "ABC"},
        {"backspace deletes on a full field", "ABC", 3, 8, true, "AB"},
        {"delete takes the last character", "ABC", 10, 46, true, "AB"},
        {"backspace on an empty field changes nothing but answers TRUE", "", 10, 8, true, ""},
        {"the composing code is refused", "A", 10, 229, false, "A"},
        {"an accented letter is upper-cased", "A", 10, 0xE9, true, "A\xC9"},
        {"an accented letter typed as a signed character is upper-cased", "", 10, 0xFFFFFFE9u, true, "\xC9"},
        {"an upper-half sign stays as it is", "", 10, 0xA3, true, "\xA3"},
        {"the key code's high bits do not make a letter", "", 10, 0x141, true, "A"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        tPersistentRef<SLTriggerCLASS> trigger(SLTriggerCLASS::Create());
        tPersistentRef<SLActionCLASS>  action(SLActionCLASS::Create());
        ASSERT_NE(trigger.m_pObject, nullptr);
        ASSERT_NE(action.m_pObject, nullptr);
        SLEventParamsCLASS params;
        params.Set(SLEventKindCLASS(0), c.ulCode);
        trigger->SetEventParams(params);
        action->SetArguments(trigger.m_pObject);
        StrCLASS scText(c.before);
        EXPECT_EQ(EngineIFaceGeneral::EditTextKey(SLEventKindCLASS(0), *action.m_pObject, scText, c.ulMax) != FALSE,
                  c.changed);
        // An empty text may convert to a null pointer, from which std::string must not be built,
        // so null is read as "".
        EXPECT_EQ(std::string(static_cast<const CHAR*>(scText) != nullptr ? static_cast<const CHAR*>(scText) : ""),
                  c.after);
        action->SetArguments(nullptr);
    }
}

// The limit of 10 leaves room for more, so the refusal comes from the missing trigger and not from
// a full field.
TEST(EditTextKey, AnActionWithoutATriggerChangesNothing)
{
    tPersistentRef<SLActionCLASS> action(SLActionCLASS::Create());
    StrCLASS                      scText("AB");
    EXPECT_FALSE(EngineIFaceGeneral::EditTextKey(SLEventKindCLASS(0), *action.m_pObject, scText, 10));
    EXPECT_EQ(std::string(static_cast<const CHAR*>(scText)), "AB");
}

}  // namespace
