/*
 * Shows a tool's picture as a sprite whose frame is a view port on the letterbox's surface, cut
 * out by a mask if the tool has one. Start takes hold of the mask asset, the first flagged draw
 * message builds the picture from it, and Stop lets the asset go. Each of these runs the base
 * class's handling first.
 */
#include "engine/screens/EngineSelViewPortInvCLASS.h"

#include "engine/kernel/MessageListCLASS.h"
#include "lib/core/AssertFailed.h"

EngineSelViewPortInvCLASS::EngineSelViewPortInvCLASS(EngineContextCLASS& context, Boolean bHasMaskAsset)
    : EngineSelInvCLASS(context), m_bHasMaskAsset(bHasMaskAsset)
{
}

void EngineSelViewPortInvCLASS::Start(MessageType12CLASS& msg, MessageListCLASS& list)
{
    EngineSelInvCLASS::Start(msg, list);
    if (m_bHasMaskAsset)
        EngineToolSupport::StartAndHold(Context(), GetAssetId(), m_pAsset, list);
}

void EngineSelViewPortInvCLASS::Stop(MessageType13CLASS& msg, MessageListCLASS& list)
{
    EngineSelInvCLASS::Stop(msg, list);
    // Needs no test of the mask flag, since StopAndDrop returns at once on an empty hold.
    EngineToolSupport::StopAndDrop(m_pAsset, list);
}

void EngineSelViewPortInvCLASS::Draw(MessageType11CLASS& msg, MessageListCLASS& list)
{
    EngineSelInvCLASS::Draw(msg, list);
    // The frame count doubles as the built marker. LoadViewPort adds the one frame, so later
    // messages skip the build; without a letterbox no frame is added and the next flagged message
    // tries again.
    if (msg.GetWord() != 0 && m_svpView.GetFrameCount() == 0)
        Build();
}

void EngineSelViewPortInvCLASS::Build()
{
    LoadViewPort();
    if (m_bHasMaskAsset)
        ApplyMask();
}

void EngineSelViewPortInvCLASS::LoadViewPort()
{
    BitImageViewPortCLASS* pLetterBox = EngineLetterBoxCLASS::LetterBoxOf(Context());
    if (pLetterBox == nullptr)
        return;
    BitImageViewPortCLASS& bvpLetterBox = *pLetterBox;
    Check(m_bvpCurrView.Load(bvpLetterBox.GetBitSurface()),
          "m_bvpCurrView.Load( EngineGraphicsCLASS::GetLetterBoxBitImageVP().GetBitSurface())");
    Check(m_bvpCurrView.SetTransparency(bvpLetterBox.GetTransparency()),
          "m_bvpCurrView.SetTransparency( EngineGraphicsCLASS::GetLetterBoxBitImageVP().GetTransparency())");
    (void)m_bvpCurrView.SetRect(bvpLetterBox.GetViewPort());
    // Cleared first so that loading the view again still leaves one frame.
    m_svpView.DeleteAllFrames();
    const RectCLASS& rcArea = EngineToolSupport::rcVIEW_AREA;
    m_svpView.AddFrame(&m_bvpCurrView, 0, PointCLASS(rcArea.Left(), rcArea.Top()));
    m_svpView.SetAllFrameDurations(0);
    m_svpView.SetFlagWord(TRUE);
}

void EngineSelViewPortInvCLASS::ApplyMask()
{
    // A tool that shaded its mask already applies that one.
    if (!m_bimMask.IsLoaded() && !CopyMask(0))
        return;
    TransparencyCLASS transMask;
    Check(transMask.Load(m_bimMask.GetBitSurface(), FALSE), "transMask.Load(pbimMask->GetBitSurface(),((Boolean)0))");
    // Replaces the letterbox's transparency that LoadViewPort set, so the mask has to be applied
    // after it.
    Check(m_bvpCurrView.SetTransparency(transMask), "m_bvpCurrView.SetTransparency(transMask)");
    PlaceAtMask();
}

Boolean EngineSelViewPortInvCLASS::CopyMask(double dFactor)
{
    BitImageCLASS* pImage = GetAssetImage();
    return pImage != nullptr && EngineToolSupport::CopyMask(*pImage, dFactor, m_bimMask) ? TRUE : FALSE;
}

void EngineSelViewPortInvCLASS::PlaceAtMask()
{
    const RectCLASS rcMask = m_bimMask.GetRect();
    (void)m_bvpCurrView.SetRect(rcMask);
    // For example, a mask centre of (50, 40), an area corner of (10, 20) and a view origin of (5,
    // 5) give the hot spot (65, 65).
    const PointCLASS ptCentre = rcMask.GetCenter();
    const PointCLASS ptOrigin = EngineToolSupport::GetViewOrigin(Context());
    const RectCLASS& rcArea = EngineToolSupport::rcVIEW_AREA;
    // The sprite follows the cursor: the point held at the cursor is the
    // mask's centre on the screen, so the picture is centred on it and shows
    // the part of the scene under it.
    m_svpView.SetHotSpot(PointCLASS(ptCentre.X() + rcArea.Left() + ptOrigin.X(),
                                    ptCentre.Y() + rcArea.Top() + ptOrigin.Y()));
}
