#pragma once

#include "engine/screens/EngineIFaceINGIDs.h"
#include "lib/core/PointCLASS.h"
#include "lib/core/StrNullCLASS.h"
#include "lib/imaging/FontCLASS.h"

class EngineContextCLASS;
class MessageListCLASS;
class SLActionCLASS;
class SLEventKindCLASS;

// The typed text of a search terminal: shown in its entry item in Courier
// 14 with a caret behind it, at most a limit long, with Enter running a
// fixed pair instead of typing. Each terminal's module holds one for the
// whole run. Main thread only.
class EngineSearchEntryCLASS final {
public:
    EngineSearchEntryCLASS(QuorID idEntry, QuorID idCaret, const PointCLASS& ptCaretLine, ULONG ulLimit,
                           const EngineIFaceING::ActionPair& enter, const CHAR* pszFontLoad);

    // Enter runs the pair; any other key edits the text, which the entry
    // then shows with the caret behind it. Nothing without the action's
    // trigger.
    void KeyPress(EngineContextCLASS& context, const SLEventKindCLASS& key, SLActionCLASS& action, MessageListCLASS& list);
    // Moves the caret behind the text while it is within the limit.
    void DrawCaret(EngineContextCLASS& context, MessageListCLASS& list);
    // Loads the font unless it is loaded; the font.
    const FontCLASS& Font();
    void             ReleaseFont();

    StrNullCLASS& Text() { return m_scText; }

private:
    QuorID                     m_idEntry;
    QuorID                     m_idCaret;
    PointCLASS                 m_ptCaretLine;
    ULONG                      m_ulLimit;
    EngineIFaceING::ActionPair m_enter;
    const CHAR*                m_pszFontLoad;  // the load's text for the assertion handler
    FontCLASS                  m_fnt;
    StrNullCLASS               m_scText;
};
