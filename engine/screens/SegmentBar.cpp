#include "engine/screens/SegmentBar.h"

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

State& S()
{
    static State s_state;
    return s_state;
}

}  // namespace

void Init(MessageListCLASS& /*list*/)
{
    S().ulLit = 0;
    (void)S().scText.SetEmpty();
    for (QuorID idSegment : aidSEGMENTS)
        EngineIFaceGeneral::EnableItem(idSegment, FALSE);
    EngineIFaceGeneral::SetFocusItem(idENTRY);
}

void KeyPress(const SLEventKindCLASS& key, SLActionCLASS& action, MessageListCLASS& list)
{
    State& s = S();
    (void)EngineIFaceGeneral::EditTextKey(key, action, s.scText, ulTEXT_LIMIT);
    const ULONG ulLength = s.scText.GetLength();
    if (ulLength <= ulTEXT_LIMIT && ulLength > s.ulLit) {
        EngineIFaceGeneral::EnableItem(aidSEGMENTS[s.ulLit], TRUE);
        ++s.ulLit;
    }
    if (s.ulLit >= 1 && ulLength < s.ulLit) {
        --s.ulLit;
        EngineIFaceGeneral::EnableItem(aidSEGMENTS[s.ulLit], FALSE);
    }
    if (ulLength < ulTEXT_LIMIT)
        EngineIFaceGeneral::MoveInterfaceItem(
            idCARET, PointCLASS(lCARET_LEFT + lCHARACTER_WIDTH * LONG(ulLength), lCARET_TOP), list);
}

const StrCLASS& GetText()
{
    return S().scText;
}

ULONG GetLitCount()
{
    return S().ulLit;
}

void ReleaseStatics()
{
    S().scText = StrNullCLASS();
    S().ulLit = 0;
}

}  // namespace SegmentBar
