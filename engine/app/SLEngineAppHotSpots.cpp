// The moving hot spots of the engine application: the movies' block
// call-backs queued, and turned into hot spots made or released.
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineHotAreaCLASS.h"
#include "gamedata/SLLayoutConstants.h"
#include "lib/media/QtHotCLASS.h"

namespace {

// The action-scene difficulty's sizing of a moving hot spot: 'H' takes an
// eighth of the width and height off each side (sides of 10 pixels or less
// stay), 'E' adds 15 percent to each side within the view inset. A
// rectangle left empty becomes the zero rectangle.
RectCLASS SizeHotSpotRect(const RectCLASS& rc, CHAR chDifficulty)
{
    // Both sizes are read from the rectangle as given, so the two edges of a side move by the same
    // amount even though the first edge has already moved when the second is changed.
    const LONG lWidth = rc.Right() - rc.Left();
    const LONG lHeight = rc.Bottom() - rc.Top();
    RectCLASS  out = rc;
    if (chDifficulty == 'H') {
        if (lWidth > 10) {
            // A width of 80 loses 10 on the left and 10 on the right and leaves 60. The division
            // drops the remainder, so a width of 11 loses 1 on each side and leaves 9.
            out.Left() += lWidth / 8;
            out.Right() -= lWidth / 8;
        }
        if (lHeight > 10) {
            out.Top() += lHeight / 8;
            out.Bottom() -= lHeight / 8;
        }
    } else if (chDifficulty == 'E') {
        // A width of 100 grows by 15 on each side to 130. Whole-number division means that a side
        // of 6 pixels or less grows by nothing.
        const LONG lDx = lWidth * 15 / 100;
        const LONG lDy = lHeight * 15 / 100;
        out = RectCLASS(rc.Left() - lDx, rc.Top() - lDy, rc.Right() + lDx, rc.Bottom() + lDy);
        (void)out.Intersect(rcVIEW_INSET);
    } else {
        // With another letter the rectangle goes back as it came, and an empty one is not turned
        // into the zero rectangle.
        return rc;
    }
    if (out.Left() >= out.Right() || out.Top() >= out.Bottom())
        return {};
    return out;
}

}  // namespace

// Nothing is made during the movie's call-back: the request waits until ProcessHotSpotRequests
// runs in the frame.
void SLEngineAppCLASS::QueueHotSpotBlockStart(const QtHotCallBackCLASS* pRecord)
{
    m_QueueHotSpotRequest(pRecord, TRUE);
}

void SLEngineAppCLASS::QueueHotSpotBlockEnd(const QtHotCallBackCLASS* pRecord)
{
    m_QueueHotSpotRequest(pRecord, FALSE);
}

void SLEngineAppCLASS::m_QueueHotSpotRequest(const QtHotCallBackCLASS* pRecord, Boolean bStart)
{
    if (pRecord == nullptr || pRecord->pBlock == nullptr)
        return;
    // The owner goes in with the block, because CancelHotSpotRequests is later given only a movie.
    m_HotSpotRequests.Queue({pRecord->pOwner, *pRecord->pBlock, bStart});
}

void SLEngineAppCLASS::CancelHotSpotRequests(const QtHotCLASS* pMovie)
{
    m_HotSpotRequests.Cancel(pMovie);
}

void SLEngineAppCLASS::ProcessHotSpotRequests()
{
    // MsUntilWorkDue lets the loop run on without a wait while there are new requests. The mark is
    // cleared before the work, so one set while requests are handled is still there for the next
    // wait.
    m_HotSpotRequests.ClearNew();
    if (m_pEngineController == nullptr)
        return;
    m_HotSpotRequests.Process(
        [this](const EngineHotSpotRequestsCLASS::Request& request) { return m_ProcessHotSpotRequest(request); });
}

// The caller has already checked m_pEngineController, which is used here without a test. A start
// answers TRUE even when no hot spot could be made; an end answers FALSE when there is no
// controller or no live hot spot that matches.
Boolean SLEngineAppCLASS::m_ProcessHotSpotRequest(const EngineHotSpotRequestsCLASS::Request& request)
{
    MessageListCLASS list;
    if (request.bStart) {
        if (m_Hooks.pHotSpotMaker == nullptr)
            return TRUE;
        // The sizing is done on a block of its own, since the request is const. Only the rectangle
        // changes: the ID and the times must stay as they are, because the end request finds the
        // hot spot by them.
        RectBlockCLASS block = request.block;
        block.SetRect(SizeHotSpotRect(block.GetRect(), m_Hooks.pHotSpotMaker->GetActionDifficulty()));
        EngineElementCLASS* pHotSpot = m_Hooks.pHotSpotMaker->MakeMovingHotSpot(block);
        if (pHotSpot != nullptr) {
            list.PostObjectMessage(pHotSpot);
            m_PostAndProcess(list);
        }
        return TRUE;
    }
    EngineControllerCLASS* pController = m_pEngineController->GetController();
    if (pController == nullptr)
        return FALSE;
    EngineControllerCLASS::ElementList hotSpots(pController->GetList(Kind_MovingHotSpot));
    for (hotSpots.GoFirst(); hotSpots.HaveCurr(); hotSpots.GoNext()) {
        RectBlockCLASS block;
        const auto*    pHot = dynamic_cast<const EngineHotAreaCLASS*>(hotSpots.GetCurr());
        // The ID alone is not enough, so both times must agree as well. The rectangle is not
        // compared, as the difficulty may have changed it.
        if (pHot == nullptr || !pHot->GetHotSpotBlock(block) || block.GetBlockID() != request.block.GetBlockID() ||
            block.GetStartTime() != request.block.GetStartTime() || block.GetEndTime() != request.block.GetEndTime())
            continue;
        // The walk stops at the first match, right after its message is processed, so the list is
        // not followed further once elements may have gone.
        list.PostType1Message(hotSpots.GetCurr());
        m_PostAndProcess(list);
        return TRUE;
    }
    return FALSE;
}

// The messages are processed at once and not left for the next frame, so those of one request are
// through before the next is looked at. An end can then find the hot spot whose start came just
// before it in the same pass.
void SLEngineAppCLASS::m_PostAndProcess(MessageListCLASS& list)
{
    m_pEngineController->AppendMessages(list);
    m_pEngineController->ProcessMessages();
}
