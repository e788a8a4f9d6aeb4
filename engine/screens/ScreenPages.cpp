/*
 * Shows text pages, or a blank, in an interface item. A screen first fills its own list of
 * references with qfFillPages and then hands that list to qfShowPage with an index, so the list
 * must be filled again to pick up changes in the item's assets.
 */
#include "engine/screens/ScreenPages.h"

#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLInterfaceItemCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/core/StrCLASS.h"
#include "lib/imaging/FontCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"

namespace {

constexpr ULONG ulBLANK_FONT_PIXEL_SIZE = 12;
// A page wraps at its item's own width.
constexpr ULONG ulPAGE_WIDTH_WORD = 1;

}  // namespace

void qfBlankItem(EngineContextCLASS& context, QuorID idItem, MessageListCLASS& list)
{
    FontCLASS fnt;
    Check(fnt.Load(FontCLASS::Font_Courier, ulBLANK_FONT_PIXEL_SIZE, FALSE, FALSE, FontCLASS::FontCharSet_ASCII) != FALSE,
          "fnt.Load(FontCLASS::Font_Courier,ulBLANK_FONT_PIXEL_SIZE)");
    EngineIFaceGeneral::SetItemString(context, idItem, StrCLASS(""), list, RgbColorCLASS(RgbColorCLASS::Rgb_Black), fnt, {});
}

void qfFillPages(EngineContextCLASS& context, EngineIFaceGeneral::AssetRefList& refs, QuorID idItem, const CHAR* pszCall)
{
    // Emptied before the check, so a missing item cannot leave the pages of an earlier one behind.
    refs.clear();
    tPersistentRef<SLInterfaceItemCLASS> item(FindSLObject<SLInterfaceItemCLASS>(kSLInterfaceItemClass, idItem));
    Check(item.m_pObject != nullptr, pszCall);
    (void)EngineIFaceGeneral::GetAssetRefList(context, refs, idItem);
}

Boolean qfShowPage(EngineContextCLASS& context, QuorID idItem, const EngineIFaceGeneral::AssetRefList& refs, ULONG ulIndex, const FontCLASS& fnt,
                   MessageListCLASS& list)
{
    // The index is unsigned, so this one test covers every bad value; an empty list refuses even
    // index 0.
    if (ulIndex >= refs.size())
        return FALSE;
    EngineIFaceGeneral::SetItemText(context, idItem, refs[ulIndex].m_pObject, list, RgbColorCLASS(RgbColorCLASS::Rgb_Black), fnt,
                                    {0, 1, ulPAGE_WIDTH_WORD});
    return TRUE;
}
