// The interface items, the conversation dialog box and the scroll text of
// the engine graphics.
#include <algorithm>

#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineElementCLASS.h"
#include "engine/present/EngineDialogBoxViewCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineInterfaceItemViewCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/display/BitImageCLASS.h"
#include "lib/display/DlgTextListCLASS.h"
#include "lib/display/LayerItemCLASS.h"
#include "lib/display/SpriteCLASS.h"
#include "lib/display/TextImageCLASS.h"

// These four rectangles are left, top, right, bottom relative to the dialog box and must be moved
// by its position before use. For a box at (20, 300) the text area becomes (31, 320, 243, 410).
const RectCLASS EngineGraphicsCLASS::rcDIALOG_TEXT(11, 20, 223, 110);
const RectCLASS EngineGraphicsCLASS::rcTALK_TAB(10, 0, 102, 12);
const RectCLASS EngineGraphicsCLASS::rcHISTORY_TAB(110, 0, 202, 12);
const RectCLASS EngineGraphicsCLASS::rcCLOSE_BOX(234, 16, 241, 24);

namespace {

// Where the dialog box's pictures stand, relative to its position.
const PointCLASS kptPicturePair(232, 41);
const PointCLASS kptUpperPicture(232, 31);
const PointCLASS kptLowerPicture(232, 109);
// This starts one pixel left of the history tab, whose left edge is 110, at the same top.
const PointCLASS kptHistoryPatch(109, 0);
// How far in front of its item a scroll text may go when the item's z
// order is taken by another layer.
constexpr ULONG kulScrollTextZSteps = 16;

EngineDialogBoxViewCLASS* CurrentDialogBox(const EngineContextCLASS& context)
{
    // Null covers three cases: no controller, no conversation list, or a list that is not a dialog
    // box view. The hit tests below take null as a miss.
    EngineControllerCLASS* pController = context.Controller();
    return pController != nullptr ? dynamic_cast<EngineDialogBoxViewCLASS*>(pController->GetFirstOfKind(Kind_ConvList))
                                  : nullptr;
}

RectCLASS Moved(RectCLASS rc, const PointCLASS& pt)
{
    // The rectangle came in by value, so the shared constants keep their box-relative numbers.
    rc.Offset(pt);
    return rc;
}

PointCLASS Plus(const PointCLASS& pt, const PointCLASS& ptBy) { return {pt.X() + ptBy.X(), pt.Y() + ptBy.Y()}; }

// The picture an item's content puts into its layer: a movie's drawing
// destination, the media itself for the other kinds; null for none.
MediaCLASS* ContentPicture(const InterfaceContentCLASS& content)
{
    // Showing and hiding both pick the picture through this switch, so the hide looks for the same
    // object that the show inserted. For kind 0 that is not m_pMedia, which is only driven:
    // rewound, idled and stopped.
    switch (content.m_ulKind) {
    case 0: return content.m_pDestination;
    case 1:
    case 2:
    case 3: return content.m_pMedia;
    default: return nullptr;
    }
}

// Lays a text out in the item's hot-spot rectangle with the item's style.
void LayOutText(TextImageCLASS& tim, const InterfaceTextStyleCLASS& style, RectCLASS rcLayout)
{
    tim.SetTextColor(style.m_rgbText);
    tim.Recalc(style.m_fnt);
    tim.SetShadow(style.m_ulShadow != 0 ? TRUE : FALSE);
    tim.SetAlign(style.m_ulAlignment);
    // Only the size of the hot spot matters for the layout. The place on the screen comes from the
    // point at which the picture is inserted into its layer.
    rcLayout.MoveToOrigin();
    // With the width word set, the text gets the width of the hot spot, otherwise twice that. A
    // hot spot 120 wide gives 120 or 240.
    const LONG lWrap = static_cast<LONG>(style.m_ulWidthWord != 0 ? rcLayout.GetWidth() : 2 * rcLayout.GetWidth());
    (void)tim.SetRect(RectCLASS(0, 0, lWrap, static_cast<LONG>(rcLayout.GetHeight())));
    // Centred text gets the plain hot-spot rectangle as its text rectangle, even where the width
    // above was doubled.
    if (style.m_ulAlignment == TextImageCLASS::Align_Center)
        tim.SetTextRect(rcLayout);
}

// Readies the content for showing and answers the picture to insert.
MediaCLASS* PrepareContent(EngineInterfaceItemViewCLASS& item, const InterfaceContentCLASS& content)
{
    // The caller must have ruled out a null m_pMedia, as ShowInterfaceItem does before it calls.
    MediaCLASS& media = *content.m_pMedia;
    switch (content.m_ulKind) {
    case 0:
        // Kind 0 is rewound and idled with zero elapsed time, but not started here. Kind 2 below
        // is rewound and started.
        media.GoToStart();
        media.Invalidate();
        media.Idle(MilliSecCLASS(0));
        if (content.m_bKeepSelection)
            media.Idle(MilliSecCLASS(0));
        break;
    case 2:
        media.GoToStart();
        media.Start(TRUE);
        break;
    case 3: {
        auto* pText = dynamic_cast<TextImageCLASS*>(&media);
        // A kind 3 content whose media is not a text image cannot be laid out. Null tells the
        // caller to insert nothing.
        if (pText == nullptr)
            return nullptr;
        LayOutText(*pText, item.GetTextStyle(), item.GetHotSpotRect());
        break;
    }
    default: break;
    }
    return ContentPicture(content);
}

}  // namespace

ImageLayerCLASS* EngineGraphicsCLASS::GetInterfaceLayer(ULONG ulZ)
{
    // The list holds only layers made by m_MakeInterfaceLayer. The standard layer at ulINTERFACE_Z
    // is a member, and ShowInterfaceItem picks it without asking here. The pointer returned is
    // borrowed and ends when m_DropInterfaceLayer removes the entry.
    for (auto& [ulLayerZ, pLayer] : m_lsInterfaceLayers) {
        if (ulLayerZ == ulZ)
            return pLayer.get();
    }
    return nullptr;
}

ImageLayerCLASS* EngineGraphicsCLASS::m_MakeInterfaceLayer(ULONG ulZ)
{
    auto pLayer = std::make_unique<ImageLayerCLASS>();
    // A z order another layer holds cannot take a second one: the layer is
    // not kept, so that no picture goes into a layer nobody draws.
    if (!m_dsrfMain.InsertLayer(pLayer.get(), ZOrderCLASS(ulZ))) {
        Check(FALSE, "m_dsrfMain.InsertLayer(pImageLayer,zInterface)");
        return nullptr;
    }
    // Moving the unique_ptr leaves the layer object at its address, so the pointer already given
    // to the surface stays good. From here on the list owns the layer.
    m_lsInterfaceLayers.emplace_back(ulZ, std::move(pLayer));
    return m_lsInterfaceLayers.back().second.get();
}

void EngineGraphicsCLASS::m_DropInterfaceLayer(ImageLayerCLASS* pLayer)
{
    // A layer that still holds another item's picture stays, so callers may ask for the drop after
    // each removal.
    if (pLayer->GetCount() != 0)
        return;
    // The layer must leave the surface before the erase below destroys it, or the surface would
    // keep a pointer to a dead object.
    if (m_dsrfMain.IsLayerInserted(pLayer))
        m_DeleteLayer(pLayer, "m_dsrfMain.DeleteLayer(pImageLayer)");
    std::erase_if(m_lsInterfaceLayers, [&](const auto& entry) { return entry.second.get() == pLayer; });
}

void EngineGraphicsCLASS::ShowInterfaceItem(EngineElementCLASS* pItem, Boolean bShow)
{
    auto* pView = dynamic_cast<EngineInterfaceItemViewCLASS*>(pItem);
    if (pView == nullptr)
        return;
    const ULONG           ulZ = pView->GetZOrder();
    const Boolean         bStandard = ulZ == ulINTERFACE_Z;
    ImageLayerCLASS*      pLayer = bStandard ? &m_imlyrInterface : GetInterfaceLayer(ulZ);
    InterfaceContentCLASS content;
    // An item without its game item, content or media is left alone, and its shown flag keeps its
    // old value.
    if (!pView->HasGameItem() || !pView->GetContent(content) || content.m_pMedia == nullptr)
        return;
    // The hide path deletes the picture at this same point, so an item's rectangle has to be the
    // same at hiding as it was at showing.
    const PointCLASS pt = pView->GetItemRect().GetUpperLeft();
    if (bShow) {
        SetLetterBoxMode(1);
        if (pLayer == nullptr) {
            pLayer = m_MakeInterfaceLayer(ulZ);
            if (pLayer == nullptr)
                return;
        } else if (!m_dsrfMain.IsLayerInserted(pLayer)) {
            // This is the case of a layer that exists but was taken out of the surface, as happens
            // to the standard layer when its last picture is hidden.
            m_InsertLayer(pLayer, ulZ, "m_dsrfMain.InsertLayer(pImageLayer,zInterface)");
        }
        // The content is readied even when its picture is already in the layer, so showing a kind
        // 2 item again restarts it from the beginning.
        MediaCLASS* pPicture = PrepareContent(*pView, content);
        // A layer takes the same picture twice; a second show must not, or
        // one hide would leave a ghost behind.
        if (pPicture != nullptr && !(pLayer->Contains(pPicture) && pLayer->GetPos(pPicture) == pt))
            pLayer->Insert(pPicture, pt);
        if (pPicture != nullptr && bStandard) {
            // Items over a tinted or blended letterbox take its tint or blend.
            if (FxCLASS* pFx = m_pLetterBox->InterfaceItemFx())
                (void)m_imlyrInterface.AddFx(pPicture, pFx);
        }
        // Nothing to show leaves no empty layer behind.
        if (pLayer->GetCount() == 0) {
            // The standard layer is a member and outlives being empty, so it is only synchronised.
            // Another layer is owned by the list and is destroyed.
            if (bStandard)
                SyncLayer(pLayer, ulZ);
            else
                m_DropInterfaceLayer(pLayer);
        }
    } else if (pLayer != nullptr) {
        MediaCLASS* pPicture = ContentPicture(content);
        if (content.m_ulKind == 0)
            content.m_pMedia->Stop();
        // Hiding a hidden item finds nothing to take out, and is no fault.
        if (pPicture != nullptr && pLayer->Contains(pPicture)) {
            // The rectangle is read while the picture is still in the layer, because it marks the
            // area that has to be redrawn after the picture is gone.
            const RectCLASS rc = pLayer->GetRect(pPicture);
            m_dsrfMain.Invalidate(rc);
            Check(pLayer->Delete(pPicture, pt) != FALSE, "pImageLayer->Delete(pimInterface,pt)");
            if (pLayer->GetCount() == 0) {
                // After the drop in the second branch pLayer points to a destroyed layer and must
                // not be used again.
                if (bStandard && m_dsrfMain.IsLayerInserted(pLayer))
                    m_DeleteLayer(pLayer, "m_dsrfMain.DeleteLayer(pImageLayer)");
                else if (!bStandard)
                    m_DropInterfaceLayer(pLayer);
            }
        }
    }
    // The flag is set last, so a show that could not get a layer returns above without marking the
    // item as shown.
    pItem->SetShown(bShow ? TRUE : FALSE);
}

void EngineGraphicsCLASS::SetInterfaceItemsFx(Boolean bOn, FxCLASS* pFx)
{
    EngineControllerCLASS* pController = m_Context.Controller();
    // An effect is required even for switching off. It is not used then, since the null passed to
    // AddFx below is what goes to each picture.
    if (pFx == nullptr || pController == nullptr)
        return;
    EngineControllerCLASS::ElementList& items = pController->GetList(Kind_InterfaceItem);
    for (ULONG i = 0; i < items.GetCount(); ++i) {
        auto*                 pView = dynamic_cast<EngineInterfaceItemViewCLASS*>(items.GetAt(i));
        InterfaceContentCLASS content;
        // Only items at ulINTERFACE_Z have their pictures in m_imlyrInterface. Items at other z
        // orders are passed over, just as ShowInterfaceItem gives them no effect.
        if (pView == nullptr || pView->GetZOrder() != ulINTERFACE_Z || !pView->GetContent(content) ||
            content.m_pMedia == nullptr)
            continue;
        MediaCLASS* pPicture = ContentPicture(content);
        if (pPicture != nullptr)
            (void)m_imlyrInterface.AddFx(pPicture, bOn ? pFx : nullptr);
    }
}

void EngineGraphicsCLASS::ShowDialogBox(EngineElementCLASS* pConvList, Boolean bShow)
{
    auto* pBox = dynamic_cast<EngineDialogBoxViewCLASS*>(pConvList);
    if (pBox == nullptr)
        return;
    // Any nonzero value becomes TRUE, so that the comparison with the shown state is reliable and
    // a repeated call does nothing. The lists would otherwise be inserted twice.
    bShow = bShow ? TRUE : FALSE;
    if (bShow == pConvList->IsShown())
        return;
    pConvList->SetShown(bShow);
    DlgTextListCLASS& dltTalk = TalkList(m_Context);
    DlgTextListCLASS& dltHistory = HistoryList(m_Context);
    if (bShow) {
        // A box without listed conversations is marked as shown, but gets no lists. The dialog
        // layer then reaches SyncLayer with nothing added.
        if (pBox->CountListedConversations() != 0) {
            const PointCLASS ptBox = pBox->GetBoxPosition();
            auto             graphic = [&](ULONG ulGraphic) { return pBox->GetDialogGraphic(ulGraphic); };
            // Both lists fill the same text area, since one is current at a time. Their tabs lie
            // side by side, 10 to 102 for talk and 110 to 202 for history.
            dltTalk.SetRect(Moved(rcDIALOG_TEXT, ptBox));
            dltHistory.SetRect(Moved(rcDIALOG_TEXT, ptBox));
            dltTalk.SetBackground(LayerItemCLASS(graphic(EngineDialogBoxViewCLASS::Graphic_TalkTab), ptBox));
            dltHistory.SetBackground(LayerItemCLASS(graphic(EngineDialogBoxViewCLASS::Graphic_HistoryTab), ptBox));
            dltTalk.SetBackgroundRect(Moved(rcTALK_TAB, ptBox));
            dltHistory.SetBackgroundRect(Moved(rcHISTORY_TAB, ptBox));
            for (DlgTextListCLASS* pList : {&dltTalk, &dltHistory}) {
                pList->SetScrollBar(graphic(EngineDialogBoxViewCLASS::Graphic_PairFirst), Plus(ptBox, kptPicturePair),
                                    graphic(EngineDialogBoxViewCLASS::Graphic_PairSecond));
                pList->SetScrollArrows(graphic(EngineDialogBoxViewCLASS::Graphic_Upper), Plus(ptBox, kptUpperPicture),
                                       graphic(EngineDialogBoxViewCLASS::Graphic_Lower), Plus(ptBox, kptLowerPicture),
                                       nullptr, nullptr);
            }
            Check(m_imlyrDialogBox.InsertAt(&dltTalk, pBox->GetTalkTabIndex()) != FALSE,
                  "m_imlyrDialogBox.InsertAt "
                  "(pEngineConvList->GetTalkTabIndex(),&dltTalk)");
            Check(m_imlyrDialogBox.InsertAt(&dltHistory, pBox->GetHistoryTabIndex()) != FALSE,
                  "m_imlyrDialogBox.InsertAt "
                  "(pEngineConvList->GetHistoryTabIndex(),&dltHistory)");
            // The box opens on the talk tab while something is still unasked, otherwise on the
            // history. Both lists have to be in the layer before one can be made current.
            m_imlyrDialogBox.SetCurrent(pBox->CountUnaskedConversations() != 0 ? pBox->GetTalkTabIndex()
                                                                               : pBox->GetHistoryTabIndex());
            if (dltTalk.GetLineCount() == 0)
                ShowHistoryPatch(TRUE);
        }
    } else {
        // The open tab is stored in the box before DeleteAll, because the index can only be looked
        // up while the list is still in the layer.
        DlgTextListCLASS* pCurrent = m_imlyrDialogBox.GetCurrent();
        if (pCurrent != nullptr)
            pBox->SetCurrentTab(m_imlyrDialogBox.GetIndex(pCurrent));
        (void)m_imlyrDialogBox.DeleteAll();
        // This runs whether or not the patch was up. ShowHistoryPatch checks that its layer is
        // inserted before it deletes it.
        ShowHistoryPatch(FALSE);
    }
    SyncLayer(&m_imlyrDialogBox, ulDIALOGBOX_Z);
}

void EngineGraphicsCLASS::ShowHistoryPatch(Boolean bShow)
{
    if (bShow) {
        EngineDialogBoxViewCLASS* pBox = CurrentDialogBox(m_Context);
        MediaCLASS*               pPatch =
            pBox != nullptr ? pBox->GetDialogGraphic(EngineDialogBoxViewCLASS::Graphic_HistoryPatch) : nullptr;
        // The Contains test keeps repeated calls from stacking the patch. pBox can be used here
        // because pPatch is null whenever there is no box. For a box at (20, 300) the patch goes
        // to (129, 300).
        if (pPatch != nullptr && !m_imlyrHistoryPatch.Contains(pPatch))
            m_imlyrHistoryPatch.Insert(pPatch, Plus(pBox->GetBoxPosition(), kptHistoryPatch));
        if (!m_dsrfMain.IsLayerInserted(&m_imlyrHistoryPatch))
            m_InsertLayer(&m_imlyrHistoryPatch, ulHISTORYPATCH_Z,
                          "m_dsrfMain.InsertLayer(&m_imlyrHistoryPatch,ulHISTORYPATCH_Z)");
    } else {
        m_imlyrHistoryPatch.DeleteAll();
        if (m_dsrfMain.IsLayerInserted(&m_imlyrHistoryPatch))
            m_DeleteLayer(&m_imlyrHistoryPatch, "m_dsrfMain.DeleteLayer(&m_imlyrHistoryPatch)");
    }
}

Boolean EngineGraphicsCLASS::IsInCloseBox(const PointCLASS& pt)
{
    const EngineDialogBoxViewCLASS* pBox = CurrentDialogBox(m_Context);
    // The point must be in the same coordinates as the box position. For a box at (20, 300) the
    // close box covers (254, 316, 261, 324).
    return pBox != nullptr && Moved(rcCLOSE_BOX, pBox->GetBoxPosition()).IsPtInRect(pt);
}

Boolean EngineGraphicsCLASS::IsInDialogBox(const PointCLASS& pt)
{
    EngineDialogBoxViewCLASS* pBox = CurrentDialogBox(m_Context);
    // The talk tab's background picture stands for the extent of the whole box, so without that
    // picture no point counts as inside.
    MediaCLASS*               pTalk = pBox != nullptr ? pBox->GetDialogGraphic(EngineDialogBoxViewCLASS::Graphic_TalkTab) : nullptr;
    return pTalk != nullptr && Moved(pTalk->GetRect(), pBox->GetBoxPosition()).IsPtInRect(pt);
}

Boolean EngineGraphicsCLASS::IsInDialogTab(const PointCLASS& pt)
{
    EngineDialogBoxViewCLASS* pBox = CurrentDialogBox(m_Context);
    // Only the history tab's rectangle is tested; a point on the talk tab answers FALSE. The talk
    // graphic is merely required to exist.
    return pBox != nullptr && pBox->GetDialogGraphic(EngineDialogBoxViewCLASS::Graphic_TalkTab) != nullptr &&
           Moved(rcHISTORY_TAB, pBox->GetBoxPosition()).IsPtInRect(pt);
}

Boolean EngineGraphicsCLASS::IsInDialogHistory(const PointCLASS& pt)
{
    // True only while the history list is the current one and the point lies on its tab.
    return m_imlyrDialogBox.GetCurrent() == &HistoryList(m_Context) && IsInDialogTab(pt);
}

QuorID EngineGraphicsCLASS::GetDialogEntryAt(EngineKernelHostCLASS::DialogQuery query, const PointCLASS& pt)
{
    using Query = EngineKernelHostCLASS::DialogQuery;
    if (CurrentDialogBox(m_Context) == nullptr)
        return 0;
    // Zero is the answer for no entry, so it has to be in place before the handlers below get a
    // chance to write an id.
    DWORD dwId = 0;
    switch (query) {
    // The first two queries run the layer's mouse handlers and are therefore not plain lookups.
    // Query::Response only asks the current list which id lies under the point.
    case Query::TabAndResponse: (void)m_imlyrDialogBox.OnMouseDown(pt, &dwId); break;
    case Query::ResponseList: (void)m_imlyrDialogBox.OnMouseUp(pt, &dwId); break;
    case Query::Response: {
        const DlgTextListCLASS* pList = m_imlyrDialogBox.GetCurrent();
        // A failed GetID may have left something in dwId, so it is set back to zero.
        if (pList == nullptr || !pList->GetID(pt, dwId))
            dwId = 0;
        break;
    }
    }
    return static_cast<QuorID>(dwId);
}

void EngineGraphicsCLASS::ShowScrollText(EngineElementCLASS* pScrollText, Boolean bShow)
{
    auto* pView = dynamic_cast<EngineScrollTextViewCLASS*>(pScrollText);
    if (pView == nullptr)
        return;
    // As in ShowDialogBox, the value is reduced to TRUE or FALSE so that a repeated call is
    // recognised and the list is not appended twice.
    bShow = bShow ? TRUE : FALSE;
    if (bShow == pScrollText->IsShown())
        return;
    pScrollText->SetShown(bShow);
    DlgTextListCLASS& dltText = pView->GetScrollList();
    if (!bShow) {
        if (m_dsrfMain.IsLayerInserted(&m_imlyrScrollText))
            m_DeleteLayer(&m_imlyrScrollText, "m_dsrfMain.DeleteLayer(&m_imlyrScrollText)");
        (void)m_imlyrScrollText.DeleteList(&dltText);
        // The rectangle comes from the list itself, not from the layer, so it can still be asked
        // for after the list has been taken out.
        m_dsrfMain.Invalidate(dltText.GetListRect());
        return;
    }
    SetLetterBoxMode(1);
    EngineControllerCLASS* pController = m_Context.Controller();
    if (pController == nullptr)
        return;
    // The first live item with the scroll text's item id gives the z order;
    // the walk ends at an item without its game-data item.
    EngineControllerCLASS::ElementList& items = pController->GetList(Kind_InterfaceItem);
    const EngineInterfaceItemViewCLASS* pItem = nullptr;
    for (ULONG i = 0; i < items.GetCount() && pItem == nullptr; ++i) {
        const auto* pCandidate = dynamic_cast<const EngineInterfaceItemViewCLASS*>(items.GetAt(i));
        if (pCandidate == nullptr || !pCandidate->HasGameItem())
            return;
        // The match ends the loop through its pItem test, so with several items of the same id the
        // first in the list decides.
        if (pCandidate->GetGameItemId() == pView->GetScrollItemId())
            pItem = pCandidate;
    }
    if (pItem == nullptr)
        return;
    Check(m_imlyrScrollText.Append(&dltText) != FALSE, "m_imlyrScrollText.InsertLast(&dltText)");
    // When the layer is already in the surface, the new text joins it at the z order the layer
    // has, and the item's own z order is not used.
    if (m_dsrfMain.IsLayerInserted(&m_imlyrScrollText))
        return;
    // The item's own picture may hold its z order: the text then goes just
    // in front of it rather than nowhere.
    const ULONG ulZ = pItem->GetZOrder();
    Boolean     bInserted = FALSE;
    // Smaller z orders lie further in front. From 100 the tries are 100, 99 and so on down to 85,
    // sixteen in all. From 3 they are 3, 2, 1 and 0, because the test against ulZ stops the
    // unsigned subtraction from wrapping round.
    for (ULONG ulStep = 0; ulStep < kulScrollTextZSteps && ulStep <= ulZ && !bInserted; ++ulStep)
        bInserted = m_dsrfMain.InsertLayer(&m_imlyrScrollText, ZOrderCLASS(ulZ - ulStep));
    Check(bInserted != FALSE, "m_dsrfMain.InsertLayer(&m_imlyrScrollText,zOrder)");
}

DlgTextListCLASS* EngineGraphicsCLASS::GetScrollTextList(DlgTextListCLASS* pList)
{
    if (pList == nullptr)
        return nullptr;
    // The pointer is only compared and never followed, so a caller can ask whether a list it
    // remembers is still in the layer. Null means that it is not.
    for (ULONG i = 0; i < m_imlyrScrollText.GetListCount(); ++i) {
        if (m_imlyrScrollText.GetAt(i) == pList)
            return pList;
    }
    return nullptr;
}
