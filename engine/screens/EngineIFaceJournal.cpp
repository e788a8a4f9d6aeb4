/*
 * Turns a list of text entries into two-page spreads and remembers which spread is open. One state
 * object per context holds the font, the entries and the index of the left page. Init fills the
 * entries and picks the first or last spread, Flip moves the index by two, and both draw through
 * ShowSpread with the font that LoadFont put in the state. While there are entries, the left index
 * stays even and below the entry count.
 */
#include "engine/screens/EngineIFaceJournal.h"

#include "engine/kernel/EngineContextCLASS.h"
#include "engine/screens/EngineIFaceGeneral.h"
#include "engine/screens/EngineIFaceJournalIDs.h"
#include "engine/screens/ScreenPages.h"
#include "lib/core/AssertFailed.h"
#include "lib/core/StrCLASS.h"
#include "lib/imaging/FontCLASS.h"

namespace EngineIFaceJournal {

namespace {

constexpr ULONG ulSPREAD = 2;

struct JournalState {
    FontCLASS                        fntJournal;
    EngineIFaceGeneral::AssetRefList entries;
    ULONG                            ulEntryCount = 0;
    ULONG                            ulPageIndex = 0;
};

JournalState& S(EngineContextCLASS& context)
{
    return context.States().Get<JournalState>();
}

// The spread at the page index; a missing right page is blanked.
void ShowSpread(EngineContextCLASS& context, MessageListCLASS& list)
{
    JournalState& s = S(context);
    (void)qfShowPage(context, nidJOURNAL_LEFT_PAGE, s.entries, s.ulPageIndex, s.fntJournal, list);
    // With five entries the last left index is 4, so index 5 names no entry and the right page
    // must be cleared of the text it showed before.
    if (!qfShowPage(context, nidJOURNAL_RIGHT_PAGE, s.entries, s.ulPageIndex + 1, s.fntJournal, list))
        qfBlankItem(context, nidJOURNAL_RIGHT_PAGE, list);
}

}  // namespace

void LoadFont(EngineContextCLASS& context)
{
    JournalState& s = S(context);
    if (s.fntJournal.IsLoaded())
        return;
    Check(s.fntJournal.Load(StrCLASS(pszJOURNAL_FONT_NAME), ulPC_FONT_SIZE, FALSE, FALSE,
                            FontCLASS::FontCharSet_ASCII) != FALSE,
          "m_fntJournal.Load(pszJOURNAL_FONT_NAME,ulPC_FONT_SIZE, ((Boolean)0),((Boolean)0),FontCLASS::FontCharSet_ASCII)");
}

void Init(EngineContextCLASS& context, Boolean bFromStart, MessageListCLASS& list)
{
    JournalState& s = S(context);
    qfFillPages(context, s.entries, ulJournalAssetList, "GetAssetRefList(lsEntries,ulJournalAssetList)");
    s.ulEntryCount = static_cast<ULONG>(s.entries.size());
    if (s.ulEntryCount == 0) {
        qfBlankItem(context, nidJOURNAL_LEFT_PAGE, list);
        qfBlankItem(context, nidJOURNAL_RIGHT_PAGE, list);
        return;
    }
    // An odd count leaves the last entry alone on a left page: 5 entries open at index 4, 4
    // entries at index 2.
    if (bFromStart != FALSE)
        s.ulPageIndex = 0;
    else
        s.ulPageIndex = s.ulEntryCount % 2 != 0 ? s.ulEntryCount - 1 : s.ulEntryCount - ulSPREAD;
    ShowSpread(context, list);
}

void Flip(EngineContextCLASS& context, ULONG ulDirection, ULONG& ulAtFirst, ULONG& ulAtLast, MessageListCLASS& list)
{
    JournalState& s = S(context);
    // Two entries fill the only spread. Leaving here also keeps the unsigned subtraction below
    // from wrapping for a count of 0 or 1.
    if (s.ulEntryCount <= ulSPREAD)
        return;
    // With 5 entries this is 3, so the index goes 0, 2, 4 and stops; with 4 entries it is 2 and
    // turning stops there.
    const ULONG ulLastTurn = s.ulEntryCount - ulSPREAD;
    if (ulDirection != 0) {
        if (s.ulPageIndex > 0)
            s.ulPageIndex -= ulSPREAD;
    } else if (s.ulPageIndex < ulLastTurn) {
        s.ulPageIndex += ulSPREAD;
    }
    ulAtLast = s.ulPageIndex >= ulLastTurn ? 1 : 0;
    ulAtFirst = s.ulPageIndex == 0 ? 1 : 0;
    ShowSpread(context, list);
}

void Destroy(EngineContextCLASS& context)
{
    S(context).fntJournal.Unload();
}

void Release(EngineContextCLASS& context)
{
    JournalState& s = S(context);
    Destroy(context);
    s.entries.clear();
    s.ulEntryCount = 0;
    s.ulPageIndex = 0;
}

ULONG GetPageIndex(EngineContextCLASS& context)
{
    return S(context).ulPageIndex;
}

ULONG GetEntryCount(EngineContextCLASS& context)
{
    return S(context).ulEntryCount;
}

}  // namespace EngineIFaceJournal
