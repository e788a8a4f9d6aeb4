/*
 * Turns key presses at a search terminal into edited text, a redrawn entry item and a moved caret.
 * The text and the font live in the object between key presses, and the font is loaded on demand
 * by whichever method draws first.
 */
#include "engine/screens/EngineSearchEntryCLASS.h"

#include "engine/screens/EngineIFaceGeneral.h"
#include "engine/screens/EngineIFaceTextField.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLEventKindCLASS.h"
#include "gamedata/SLTriggerCLASS.h"

namespace {

constexpr ULONG ulKEY_ENTER = 13;

}  // namespace

EngineSearchEntryCLASS::EngineSearchEntryCLASS(QuorID idEntry, QuorID idCaret, const PointCLASS& ptCaretLine,
                                               ULONG ulLimit, const EngineIFaceING::ActionPair& enter,
                                               const CHAR* pszFontLoad)
    : m_idEntry(idEntry), m_idCaret(idCaret), m_ptCaretLine(ptCaretLine), m_ulLimit(ulLimit), m_enter(enter),
      m_pszFontLoad(pszFontLoad)
{
}

void EngineSearchEntryCLASS::KeyPress(EngineContextCLASS& context, const SLEventKindCLASS& key, SLActionCLASS& action, MessageListCLASS& list)
{
    const SLTriggerCLASS* pTrigger = action.GetArguments();
    if (pTrigger == nullptr)
        return;
    // Enter leaves before the edit, so it never becomes part of the text, and the text stays as
    // typed while the action list runs.
    if (pTrigger->GetEventParams().Get(key) == ulKEY_ENTER) {
        EngineIFaceGeneral::RunActionList(context, m_enter.idTrigger, m_enter.idActionList, list);
        return;
    }
    (void)EngineIFaceGeneral::EditTextKey(key, action, m_scText, m_ulLimit);
    // The edit's result is not used: the entry is redrawn even when the key changed nothing.
    EngineIFaceGeneral::SetItemString(context, m_idEntry, m_scText, list, EngineIFaceTextField::TextColour(), Font(), {});
    DrawCaret(context, list);
}

void EngineSearchEntryCLASS::DrawCaret(EngineContextCLASS& context, MessageListCLASS& list)
{
    // A text exactly at the limit still moves the caret; a longer one leaves it where it was.
    if (m_scText.GetLength() <= m_ulLimit)
        EngineIFaceTextField::PlaceCaret(context, m_idCaret, m_scText, Font(), m_ptCaretLine, list);
}

const FontCLASS& EngineSearchEntryCLASS::Font()
{
    EngineIFaceTextField::LoadCourier(m_fnt, EngineIFaceTextField::ulFIELD_FONT_SIZE, m_pszFontLoad);
    return m_fnt;
}

// The next call of Font loads it again, so releasing between uses is allowed.
void EngineSearchEntryCLASS::ReleaseFont()
{
    if (m_fnt.IsLoaded())
        m_fnt.Unload();
}
