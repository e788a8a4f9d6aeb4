/*
 * Keeps an open book of text pages in a state of the context and draws two of them at a time into
 * a left and a right item. Init must come first: it drops the old state, loads font and pages and
 * draws pages 0 and 1. Flip then moves the left index by two and draws again from the same list,
 * switching an arrow off when the step reaches that end.
 */
#include "engine/screens/EngineIFaceBible.h"

#include "engine/kernel/EngineContextCLASS.h"
#include "engine/screens/EngineIFaceBibleIDs.h"
#include "engine/screens/EngineIFaceGeneral.h"
#include "engine/screens/ScreenPages.h"
#include "lib/core/AssertFailed.h"
#include "lib/imaging/FontCLASS.h"

namespace EngineIFaceBible {

namespace {

constexpr ULONG ulSPREAD = 2;
constexpr ULONG ulBACK = 1;

struct BibleState {
    FontCLASS                        fntBible;
    EngineIFaceGeneral::AssetRefList entries;
    ULONG                            ulPageIndex = 0;
};

BibleState& S(EngineContextCLASS& context)
{
    return context.States().Get<BibleState>();
}

}  // namespace

void Init(EngineContextCLASS& context, MessageListCLASS& list)
{
    BibleState& s = S(context);
    // Drops the pages of an earlier Init and sets the index back to 0, to match the first spread
    // drawn below.
    Release(context);
    Check(s.fntBible.Load(FontCLASS::Font_Helvetica, ulBIBLE_FONT_PIXEL_SIZE, FALSE, FALSE,
                          FontCLASS::FontCharSet_ASCII) != FALSE,
          "m_fntBible.Load(FontCLASS::Font_Helvetica, ulBIBLE_FONT_PIXEL_SIZE)");
    EngineIFaceGeneral::EnableItem(context, nidBIBLE_BACK_ARROW, FALSE);
    EngineIFaceGeneral::EnableItem(context, nidBIBLE_FORWARD_ARROW, TRUE);
    qfFillPages(context, s.entries, nidBibleAssetList, "GetAssetRefList(lsEntries,nidBibleAssetList)");
    if (s.entries.empty()) {
        qfBlankItem(context, nidBIBLE_LEFT_PAGE, list);
        qfBlankItem(context, nidBIBLE_RIGHT_PAGE, list);
        return;
    }
    (void)qfShowPage(context, nidBIBLE_LEFT_PAGE, s.entries, 0, s.fntBible, list);
    (void)qfShowPage(context, nidBIBLE_RIGHT_PAGE, s.entries, 1, s.fntBible, list);
}

void Flip(EngineContextCLASS& context, ULONG ulDirection, MessageListCLASS& list)
{
    BibleState& s = S(context);
    EngineIFaceGeneral::EnableItem(context, nidBIBLE_BACK_ARROW, TRUE);
    EngineIFaceGeneral::EnableItem(context, nidBIBLE_FORWARD_ARROW, TRUE);
    if (ulDirection == ulBACK) {
        if (s.ulPageIndex == 0)
            return;
        s.ulPageIndex -= ulSPREAD;
        if (s.ulPageIndex == 0)
            EngineIFaceGeneral::EnableItem(context, nidBIBLE_BACK_ARROW, FALSE);
    } else {
        if (s.ulPageIndex >= ulLAST_LEFT_PAGE)
            return;
        // The left index runs 0, 2, 4, 6, 8; the step from 6 reaches 8 and the forward arrow goes
        // off.
        s.ulPageIndex += ulSPREAD;
        if (s.ulPageIndex == ulLAST_LEFT_PAGE)
            EngineIFaceGeneral::EnableItem(context, nidBIBLE_FORWARD_ARROW, FALSE);
    }
    // The right page is tried only when the left one could be shown, so the two halves never come
    // from different spreads.
    if (qfShowPage(context, nidBIBLE_LEFT_PAGE, s.entries, s.ulPageIndex, s.fntBible, list))
        (void)qfShowPage(context, nidBIBLE_RIGHT_PAGE, s.entries, s.ulPageIndex + 1, s.fntBible, list);
}

void Release(EngineContextCLASS& context)
{
    BibleState& s = S(context);
    s.fntBible.Unload();
    s.entries.clear();
    s.ulPageIndex = 0;
}

ULONG GetPageIndex(EngineContextCLASS& context)
{
    return S(context).ulPageIndex;
}

}  // namespace EngineIFaceBible
