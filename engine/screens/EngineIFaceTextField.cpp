/*
 * Small helpers for showing typed text: one empties an item, one moves a caret, and two look up
 * objects in the game data. Changes to live items go through the caller's message list. The
 * caret's place is measured with the font passed in, so it fits the text only when that is the
 * font the text is drawn with.
 */
#include "engine/screens/EngineIFaceTextField.h"

#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/screens/EngineIFaceGeneral.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "lib/core/PointCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/display/TextImageCLASS.h"
#include "lib/imaging/FontCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"
#include "lib/core/AssertFailed.h"

namespace EngineIFaceTextField {

namespace {

constexpr ULONG ulBLANK_FONT_SIZE = 12;
// Measured on one line: no wrapping width.
constexpr ULONG ulONE_LINE = 0x7FFF7FFF;

}  // namespace

const RgbColorCLASS& TextColour()
{
    static const RgbColorCLASS s_rgb(RgbColorCLASS::Rgb_Black);
    return s_rgb;
}

void LoadCourier(FontCLASS& fnt, ULONG ulSize, const CHAR* pszCall)
{
    // A font that is already loaded keeps its size: asking for 14 on a font loaded at 12 leaves it
    // at 12.
    if (!fnt.IsLoaded())
        Check(fnt.Load(FontCLASS::Font_Courier, ulSize, FALSE, FALSE, 0) != FALSE, pszCall);
}

void BlankItem(EngineContextCLASS& context, QuorID idItem, MessageListCLASS& list)
{
    FontCLASS fnt;
    LoadCourier(fnt, ulBLANK_FONT_SIZE, "fnt.Load(FontCLASS::Font_Courier,ulBLANK_FONT_SIZE)");
    EngineIFaceGeneral::SetItemString(context, idItem, StrCLASS(""), list, TextColour(), fnt, {});
}

void PlaceCaret(EngineContextCLASS& context, QuorID idCaret, const StrCLASS& scText, const FontCLASS& fnt, const PointCLASS& ptLine,
                MessageListCLASS& list)
{
    // An empty text is not measured. With the line start at x 100 and a text 37 wide, the caret
    // goes to x 137 at the same y.
    const LONG lWidth = scText.IsEmpty() ? 0 : LONG(TextImageCLASS::Measure(scText, fnt, ulONE_LINE).GetWidth());
    EngineIFaceGeneral::MoveInterfaceItem(context, idCaret, PointCLASS(ptLine.X() + lWidth, ptLine.Y()), list);
}

tPersistentRef<SLVariableCLASS> FindVariable(QuorID idVariable)
{
    return tPersistentRef<SLVariableCLASS>(FindSLObject<SLVariableCLASS>(kSLVariableClass, idVariable));
}

Boolean FindText(const EngineContextCLASS& context, QuorID idAsset, StrCLASS& scText)
{
    tPersistentRef<SLAssetRefCLASS> asset(FindSLObject<SLAssetRefCLASS>(kSLAssetRefClass, idAsset));
    // On this path scText keeps whatever the caller had in it.
    if (asset.m_pObject == nullptr)
        return FALSE;
    scText = EngineAssetRefCLASS::GetAssetText(context, asset.m_pObject);
    return TRUE;
}

}  // namespace EngineIFaceTextField
