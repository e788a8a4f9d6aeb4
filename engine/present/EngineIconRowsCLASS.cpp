// The icon rows of the engine graphics: where each kind of icon goes, how a
// row is laid out again, the rollover labels and the evidence kit's origin.
#include "engine/present/EngineIconRowsCLASS.h"

#include <memory>
#include <vector>

#include "engine/app/SLEngineAppCLASS.h"
#include "engine/app/EnginePrefCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineElementCLASS.h"
#include "engine/kernel/EngineIconStateCLASS.h"
#include "engine/kernel/EngineLayout.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineInventoryPanelCLASS.h"
#include "lib/display/BlendFxCLASS.h"
#include "lib/display/ImageLayerCLASS.h"
#include "lib/display/SpriteCLASS.h"

namespace {

// Rows of the kinds that have a fixed layer.
constexpr ULONG ulIDEA_ROW = 0;
constexpr ULONG ulACTION_ROW = 1;
constexpr ULONG ulINVENTORY_ROW = 2;
constexpr ULONG ulEMOTION_ROW = 3;
constexpr ULONG ulEVIDENCE_ROW = 4;
constexpr ULONG ulGS_ROW = 6;
// The idea row's top with the Rollover Text preference on and off: the
// label needs room below the icons.
constexpr LONG lIDEA_ROW_Y_ROLLOVER = 74;
constexpr LONG lIDEA_ROW_Y = 80;
// Above the kit's icons the kit reaches this much higher.
constexpr LONG lKIT_ICON_MARGIN = 5;
// Kit icons whose top lies in (0, 350] cover the letterbox, which then has
// to be composed rather than drawn straight.
constexpr LONG lLETTERBOX_BOTTOM = 350;
// The kit's top with the caption band and without it.
constexpr LONG lKIT_ORIGIN_Y_CAPTIONS = 422;
constexpr LONG lKIT_ORIGIN_Y = 418;
// The label goes this far below its icon.
constexpr LONG lLABEL_GAP = 2;

Boolean SameState(const EngineElementCLASS& element, Boolean bShow)
{
    return (element.IsShown() != FALSE) == (bShow != FALSE);
}

// The size of the sprite's current picture; empty without one.
SizeCLASS PictureSize(SpriteCLASS* pSprite)
{
    return pSprite != nullptr ? pSprite->GetRect().GetSize() : SizeCLASS();
}

// Each icon row: its gap, anchor and direction, and its start point with
// its preference off and on; row 0 follows the rollover-text preference,
// the others the closed-captioning one (rows 4 and 6 do not move).
struct IconRowLayout {
    ULONG      ulGap;
    ULONG      ulAnchor;
    ULONG      ulDirection;
    PointCLASS ptOff;
    PointCLASS ptOn;
};
const IconRowLayout kIconRows[EngineIconRowsCLASS::ulICON_ROWS] = {
    {5, 0, 2, {20, 80}, {20, 74}},       // idea icons
    {20, 1, 3, {520, 340}, {520, 351}},  // action icons
    {5, 1, 2, {10, 420}, {10, 425}},     // interface inventory
    {20, 1, 2, {180, 340}, {180, 351}},  // emotion icons
    {5, 0, 2, {20, 390}, {20, 390}},     // evidence icons
    {5, 0, 1, {10, 418}, {10, 422}},     // evidence icons, second row
    {5, 1, 2, {530, 48}, {530, 48}},     // hint icons
};

}  // namespace

EngineIconRowsCLASS::EngineIconRowsCLASS(EngineGraphicsCLASS& graphics) : m_Graphics(graphics) {}

EngineIconRowsCLASS::~EngineIconRowsCLASS() = default;

void EngineIconRowsCLASS::Init()
{
    for (ULONG ul = 0; ul < ulICON_ROWS; ++ul) {
        if (m_arrRows[ul] == nullptr)
            m_arrRows[ul] = std::make_unique<IconRowCLASS>();
        IconRowCLASS& row = *m_arrRows[ul];
        row = IconRowCLASS();  // empty: no icon placed yet
        row.m_ulGap = kIconRows[ul].ulGap;
        row.m_ulAnchor = kIconRows[ul].ulAnchor;
        row.m_ulDirection = kIconRows[ul].ulDirection;
    }
    Reset();
}

void EngineIconRowsCLASS::Reset()
{
    EnginePrefCLASS* pPref = m_Graphics.Context().Preferences();
    const Boolean    bRollover = pPref != nullptr && pPref->GetRolloverText();
    const Boolean    bCaptions = pPref != nullptr && pPref->GetClosedCaptioning();
    for (ULONG ul = 0; ul < ulICON_ROWS; ++ul) {
        if (m_arrRows[ul] == nullptr)
            continue;
        const Boolean bOn = ul == 0 ? bRollover : bCaptions;
        m_arrRows[ul]->m_ptOrigin = bOn ? kIconRows[ul].ptOn : kIconRows[ul].ptOff;
        m_arrRows[ul]->m_ptNext = m_arrRows[ul]->m_ptOrigin;
    }
}

void EngineIconRowsCLASS::Drop()
{
    for (auto& pRow : m_arrRows)
        pRow.reset();
}

const IconRowCLASS* EngineIconRowsCLASS::GetRow(ULONG ulRow) const
{
    return ulRow < ulICON_ROWS ? m_arrRows[ulRow].get() : nullptr;
}

IconRowCLASS* EngineIconRowsCLASS::m_Row(ULONG ulRow)
{
    return ulRow < ulICON_ROWS ? m_arrRows[ulRow].get() : nullptr;
}

EngineControllerCLASS* EngineIconRowsCLASS::m_Controller()
{
    if (m_pScene != nullptr)
        return m_pScene->GetController();
    return m_Graphics.Context().Controller();
}

Boolean EngineIconRowsCLASS::m_IsRolloverTextOn()
{
    if (m_pScene != nullptr)
        return m_pScene->IsRolloverTextOn();
    EnginePrefCLASS* pPref = m_Graphics.Context().Preferences();
    return pPref != nullptr && pPref->GetRolloverText();
}

void EngineIconRowsCLASS::ShowIcon(EngineIconViewCLASS* pIcon, Boolean bShow, ImageLayerCLASS* pLayer, ULONG ulRow)
{
    IconRowCLASS* pRow = m_Row(ulRow);
    if (pIcon == nullptr || pLayer == nullptr || pRow == nullptr)
        return;
    EngineElementCLASS& element = pIcon->GetIconElement();
    if (SameState(element, bShow))
        return;
    element.SetShown(bShow);
    SpriteCLASS* pSprite = pIcon->GetSprite();
    if (bShow) {
        const SizeCLASS siz = PictureSize(pSprite);
        PointCLASS      pt = pRow->m_ptNext;
        if (pRow->m_ulAnchor == 0)  // the point is the icon's bottom-left corner
            pt.Offset(0, -siz.Height());
        if (pSprite != nullptr)
            pLayer->Insert(pSprite, pt);
        const RectCLASS rcIcon(pt, siz);
        pIcon->SetPlacedRect(rcIcon);
        const LONG lGap = static_cast<LONG>(pRow->m_ulGap);
        const LONG lWidth = static_cast<LONG>(rcIcon.GetWidth()) + lGap;
        const LONG lHeight = static_cast<LONG>(rcIcon.GetHeight()) + lGap;
        switch (pRow->m_ulDirection) {
        case 2: pRow->m_ptNext.Offset(lWidth, 0); break;
        case 3: pRow->m_ptNext.Offset(-lWidth, 0); break;
        case 1: pRow->m_ptNext.Offset(0, -lHeight); break;
        default: pRow->m_ptNext.Offset(0, lHeight); break;
        }
        ++pRow->m_ulCount;
    } else {
        if (pSprite != nullptr) {
            (void)pLayer->Delete(pSprite);
            pSprite->SetPosition(PointCLASS(0, 0));
        }
        pIcon->SetPlacedRect(RectCLASS());
        // The others keep their places; only an empty row starts again.
        if (pRow->m_ulCount != 0)
            --pRow->m_ulCount;
        if (pRow->m_ulCount == 0)
            pRow->m_ptNext = pRow->m_ptOrigin;
    }
}

void EngineIconRowsCLASS::ShowIdeaIcon(EngineIconViewCLASS* pIcon, Boolean bShow)
{
    if (IconRowCLASS* pRow = m_Row(ulIDEA_ROW)) {
        const LONG lY = m_IsRolloverTextOn() ? lIDEA_ROW_Y_ROLLOVER : lIDEA_ROW_Y;
        pRow->m_ptOrigin.Y() = lY;
        pRow->m_ptNext.Y() = lY;
    }
    ShowIcon(pIcon, bShow, &m_Graphics.IdeaIconsLayer(), ulIDEA_ROW);
    m_Graphics.SyncLayer(&m_Graphics.IdeaIconsLayer(), EngineGraphicsCLASS::ulIDEAICONS_Z);
}

void EngineIconRowsCLASS::ShowActionIcon(EngineIconViewCLASS* pIcon, Boolean bShow)
{
    ShowIcon(pIcon, bShow, &m_Graphics.ActionIconsLayer(), ulACTION_ROW);
    m_Graphics.SyncLayer(&m_Graphics.ActionIconsLayer(), EngineGraphicsCLASS::ulACTIONICONS_Z);
}

void EngineIconRowsCLASS::ShowEmotionIcon(EngineIconViewCLASS* pIcon, Boolean bShow)
{
    ShowIcon(pIcon, bShow, &m_Graphics.EmotionIconsLayer(), ulEMOTION_ROW);
    m_Graphics.SyncLayer(&m_Graphics.EmotionIconsLayer(), EngineGraphicsCLASS::ulEMOTIONICONS_Z);
}

void EngineIconRowsCLASS::ShowGSIcon(EngineIconViewCLASS* pIcon, Boolean bShow)
{
    ShowIcon(pIcon, bShow, &m_Graphics.GSIconsLayer(), ulGS_ROW);
    m_Graphics.SyncLayer(&m_Graphics.GSIconsLayer(), EngineGraphicsCLASS::ulGSICONS_Z);
}

void EngineIconRowsCLASS::ShowInventoryIcon(EngineIconViewCLASS* pIcon, Boolean bShow, Boolean bBlend)
{
    ShowIcon(pIcon, bShow, &m_Graphics.InventoryLayer(), ulINVENTORY_ROW);
    m_Graphics.SyncLayer(&m_Graphics.InventoryLayer(), EngineGraphicsCLASS::ulINVENTORY_Z);
    SpriteCLASS* pSprite = pIcon != nullptr ? pIcon->GetSprite() : nullptr;
    if (!bShow || !bBlend || pSprite == nullptr || !m_Graphics.InventoryLayer().Contains(pSprite))
        return;
    if (m_pfxInventoryGrey == nullptr)
        m_pfxInventoryGrey = std::make_unique<BlendFxCLASS>(RectCLASS(), rgbINTERFACE_GREY);
    (void)m_Graphics.InventoryLayer().AddFx(pSprite, m_pfxInventoryGrey.get());
}

void EngineIconRowsCLASS::ShowEvidenceIcons(EngineIconViewCLASS* pIcon, Boolean bShow)
{
    if (pIcon == nullptr)
        return;
    EngineElementCLASS& element = pIcon->GetIconElement();
    if (qfKitState(&element) == 0) {
        ShowIcon(pIcon, bShow, &m_Graphics.EvidenceIconsLayer(), ulEVIDENCE_ROW);
    } else if (IconRowCLASS* pRow = m_Row(ulKIT_ICON_ROW)) {
        // The kit's column starts at the kit; the first icon shown in it
        // starts the column afresh.
        EngineControllerCLASS* pController = m_Controller();
        pRow->m_ptOrigin = m_ptKitOrigin;
        Boolean bOthersShown = FALSE;
        if (pController != nullptr) {
            EngineControllerCLASS::ElementList& icons = pController->GetList(Kind_EvidenceIcon);
            for (ULONG i = 0; i < icons.GetCount() && !bOthersShown; ++i) {
                const EngineElementCLASS* pOther = icons.GetAt(i);
                bOthersShown = pOther != &element && qfKitState(pOther) != 0 && pOther->IsShown();
            }
        }
        if (!bOthersShown)
            pRow->m_ptNext = m_ptKitOrigin;
        ShowIcon(pIcon, bShow, &m_Graphics.InventoryLayer(), ulKIT_ICON_ROW);
        // The kit's icons lie in the inventory layer, which must be on the
        // surface while it holds them even when no inventory item is shown.
        m_Graphics.SyncLayer(&m_Graphics.InventoryLayer(), EngineGraphicsCLASS::ulINVENTORY_Z);
        const RectCLASS rcIcon = pIcon->GetPlacedRect();
        if (m_Graphics.LetterBox().GetMode() == 0 && rcIcon.Top() > 0 && rcIcon.Top() <= lLETTERBOX_BOTTOM)
            m_Graphics.SetLetterBoxMode(1);
        // The kit grows upwards over its icons.
        EngineElementCLASS* pKit = pController != nullptr ? pController->GetFirstOfKind(Kind_EvidenceKit) : nullptr;
        auto*               pKitView = dynamic_cast<EngineIconGroupViewCLASS*>(pKit);
        if (bShow && pKitView != nullptr) {
            const RectCLASS rcKit = pKitView->GetGroupRect();
            pKitView->SetGroupRect(
                RectCLASS(rcKit.Left(), rcIcon.Top() - lKIT_ICON_MARGIN, rcKit.Right(), rcKit.Bottom()));
        }
    }
    m_Graphics.SyncLayer(&m_Graphics.EvidenceIconsLayer(), EngineGraphicsCLASS::ulEVIDENCEICONS_Z);
}

void EngineIconRowsCLASS::RelayRow(LONG lKind, MessageListCLASS& list)
{
    EngineControllerCLASS* pController = m_Controller();
    if (pController == nullptr)
        return;
    std::vector<EngineElementCLASS*>    shown;
    EngineControllerCLASS::ElementList& elements = pController->GetList(lKind);
    for (ULONG i = 0; i < elements.GetCount(); ++i) {
        EngineElementCLASS* pElement = elements.GetAt(i);
        if (pElement->IsShown()) {
            list.PostType11Message(0, pElement);
            shown.push_back(pElement);
        }
    }
    for (EngineElementCLASS* pElement : shown)
        list.PostType11Message(1, pElement);
}

ImageLayerCLASS* EngineIconRowsCLASS::m_LabelLayer(EngineIconViewCLASS& icon)
{
    EngineElementCLASS& element = icon.GetIconElement();
    switch (element.GetKind()) {
    case Kind_IdeaIcon: return &m_Graphics.IdeaIconsLayer();
    case Kind_ActionIcon: return &m_Graphics.ActionIconsLayer();
    case Kind_EmotionIcon: return &m_Graphics.EmotionIconsLayer();
    case Kind_InterfaceInv: return &m_Graphics.InventoryLayer();
    case Kind_EvidenceIcon: return qfKitState(&element) == 1 ? nullptr : &m_Graphics.EvidenceIconsLayer();
    default: return nullptr;
    }
}

void EngineIconRowsCLASS::ShowRolloverText(EngineIconViewCLASS* pIcon, Boolean bShow)
{
    if (pIcon == nullptr || !m_IsRolloverTextOn())
        return;
    MediaCLASS*      pLabel = pIcon->GetRolloverLabel();
    ImageLayerCLASS* pLayer = m_LabelLayer(*pIcon);
    if (pLabel == nullptr || pLayer == nullptr)
        return;
    // A second show moves the label instead of leaving a copy behind.
    (void)pLayer->Delete(pLabel);
    if (!bShow)
        return;
    SpriteCLASS*     pSprite = pIcon->GetSprite();
    Boolean          bUnique = FALSE;
    const PointCLASS ptPicture = pSprite != nullptr ? pLayer->GetPos(pSprite, &bUnique) : PointCLASS();
    if (!bUnique)  // the icon is not on screen: nothing to label
        return;
    const RectCLASS rcPicture(ptPicture, PictureSize(pSprite));
    const RectCLASS rcLabel = pLabel->GetRect();
    const LONG      lWidth = static_cast<LONG>(rcLabel.GetWidth());
    LONG            lLeft = rcPicture.GetCenter().X() - rcLabel.GetCenter().X();
    if (lLeft < lLABEL_MARGIN)
        lLeft = lLABEL_MARGIN;
    else if (lLeft + lWidth > EngineGraphicsCLASS::rcSCREEN.Right())
        lLeft = EngineGraphicsCLASS::rcSCREEN.Right() - lWidth - lLABEL_MARGIN;
    pLayer->Insert(pLabel, PointCLASS(lLeft, rcPicture.Bottom() + lLABEL_GAP));
}

void EngineIconRowsCLASS::RelayForCaptions(Boolean bCaptions)
{
    m_ptKitOrigin.Y() = bCaptions ? lKIT_ORIGIN_Y_CAPTIONS : lKIT_ORIGIN_Y;
    OwningMessageListCLASS list;
    for (LONG lKind : {Kind_ActionIcon, Kind_InterfaceInv, Kind_EmotionIcon, Kind_InterfaceInv})
        RelayRow(lKind, list);
    // The items of a vertical inventory come back dimmed.
    EngineControllerCLASS* pController = m_Controller();
    if (pController != nullptr && EngineInventoryPanelCLASS::IsVerticalInventory(m_Graphics.Context())) {
        EngineControllerCLASS::ElementList items(pController->GetList(Kind_InterfaceInv));
        qfEach(items, [&list](EngineElementCLASS* pItem) {
            pItem->SetDimmed(TRUE, rgbINTERFACE_GREY, list);
            return FALSE;
        });
    }
    if (m_pScene != nullptr) {
        m_pScene->PostMessages(list);
        return;
    }
    SLEngineAppCLASS*    pApp = m_Graphics.Context().App();
    EngineMessagesCLASS* pMessages = pApp != nullptr ? pApp->EngineController() : nullptr;
    // Without a taker the list deletes them.
    if (pMessages != nullptr)
        pMessages->AppendMessages(list);
}
