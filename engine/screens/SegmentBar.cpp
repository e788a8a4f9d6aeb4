/*
 * Keeps a typed text and a count of lit segments per engine context, and brings the bar into line
 * with the text after each key. Init resets both and sets the focus; KeyPress then edits the text,
 * compares its length with the count and moves the caret.
 */
#include "engine/screens/SegmentBar.h"

#include "engine/kernel/EngineContextCLASS.h"
#include "engine/screens/EngineIFaceGeneral.h"
#include "engine/screens/SegmentBarIDs.h"
#include "lib/core/PointCLASS.h"

namespace SegmentBar {

namespace {

constexpr ULONG ulTEXT_LIMIT = ULONG(aidSEGMENTS.size());
// The caret line: where it starts and how far one character moves it.
constexpr LONG lCARET_LEFT = 170;
constexpr LONG lCARET_TOP = 200;
constexpr LONG lCHARACTER_WIDTH = 10;

struct State {
    StrNullCLASS scText;
    ULONG        ulLit = 0;
};

State& S(EngineContextCLASS& context)
{
    return context.States().Get<State>();
}

}  // namespace

void Init(EngineContextCLASS& context, MessageListCLASS& /*list*/)
{
    S(context).ulLit = 0;
    (void)S(context).scText.SetEmpty();
    for (QuorID idSegment : aidSEGMENTS)
        EngineIFaceGeneral::EnableItem(context, idSegment, FALSE);
    EngineIFaceGeneral::SetFocusItem(context, idENTRY);
}

void KeyPress(EngineContextCLASS& context, const SLEventKindCLASS& key, SLActionCLASS& action, MessageListCLASS& list)
{
    State& s = S(context);
    (void)EngineIFaceGeneral::EditTextKey(key, action, s.scText, ulTEXT_LIMIT);
    const ULONG ulLength = s.scText.GetLength();
    // The count is also the index of the next dark segment. Going from two characters to three
    // lights aidSEGMENTS[2] and makes the count 3; the length limit keeps the index at 30 or
    // below.
    if (ulLength <= ulTEXT_LIMIT && ulLength > s.ulLit) {
        EngineIFaceGeneral::EnableItem(context, aidSEGMENTS[s.ulLit], TRUE);
        ++s.ulLit;
    }
    if (s.ulLit >= 1 && ulLength < s.ulLit) {
        // Lowered first, because the last lit segment sits at the count less one.
        --s.ulLit;
        EngineIFaceGeneral::EnableItem(context, aidSEGMENTS[s.ulLit], FALSE);
    }
    // Five characters put the caret at 170 + 50 = 220. With the text full at 31 it stays where it
    // was.
    if (ulLength < ulTEXT_LIMIT)
        EngineIFaceGeneral::MoveInterfaceItem(context,
                                              idCARET, PointCLASS(lCARET_LEFT + lCHARACTER_WIDTH * LONG(ulLength), lCARET_TOP), list);
}

const StrCLASS& GetText(EngineContextCLASS& context)
{
    return S(context).scText;
}

ULONG GetLitCount(EngineContextCLASS& context)
{
    return S(context).ulLit;
}

}  // namespace SegmentBar
