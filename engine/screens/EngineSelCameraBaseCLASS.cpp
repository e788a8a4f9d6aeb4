/*
 * Gives a camera tool its viewfinder sprite: Start takes the still, the first showing Draw makes
 * it the sprite's frame, and the layer methods put the sprite in and out.
 */
#include "engine/screens/EngineSelCameraBaseCLASS.h"

#include "engine/interact/EngineIconCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "lib/display/BitImageCLASS.h"

// The area is 600 by 240, the size of the frame that photos are taken of.
const RectCLASS EngineSelCameraBaseCLASS::rcVIEW(20, 90, 620, 330);

EngineSelCameraBaseCLASS::~EngineSelCameraBaseCLASS()
{
    // The layer refers to the sprite, a member of this object, so it must leave before the object
    // goes.
    EngineGraphicsCLASS* pGraphics = Graphics();
    if (pGraphics != nullptr && pGraphics->ToolViewLayer().Contains(&m_sprite))
        (void)pGraphics->ToolViewLayer().Delete(&m_sprite);
}

EngineGraphicsCLASS* EngineSelCameraBaseCLASS::Graphics() const
{
    return Context().Graphics();
}

void EngineSelCameraBaseCLASS::Start(MessageType12CLASS& msg, MessageListCLASS& list)
{
    EngineSelInvCLASS::Start(msg, list);
    m_viewfinder.Take(Context(), GetAssetId(), list);
}

void EngineSelCameraBaseCLASS::Stop(MessageType13CLASS& msg, MessageListCLASS& list)
{
    EngineSelInvCLASS::Stop(msg, list);
    m_viewfinder.Drop(list);
}

void EngineSelCameraBaseCLASS::Draw(MessageType11CLASS& msg, MessageListCLASS& /*list*/)
{
    BitImageCLASS* pImage = GetViewfinderImage();
    // The frame count guards against a second frame: later shows, like hides, change nothing here.
    if (msg.GetWord() == 0 || m_sprite.GetFrameCount() != 0 || pImage == nullptr)
        return;
    m_sprite.AddFrame(pImage, 0, PointCLASS(0, 0));
    m_sprite.SetClipRect(rcVIEW);
    // The sprite follows the mouse with the image's centre on it.
    const RectCLASS  rcImage = pImage->GetRect();
    const PointCLASS ptOrigin = Context().KernelHost().GetViewOrigin();
    const LONG       lX = rcImage.Left() + LONG(ULONG(rcImage.Right() - rcImage.Left()) / 2);
    const LONG       lY = rcImage.Top() + LONG(ULONG(rcImage.Bottom() - rcImage.Top()) / 2);
    // The hot spot is the image's centre plus the view origin: an image from 0 to 100 with an
    // origin of 20 gives 70 across.
    m_sprite.SetHotSpot(PointCLASS(lX + ptOrigin.X(), lY + ptOrigin.Y()));
    m_sprite.SetFlagWord(TRUE);
}

void EngineSelCameraBaseCLASS::AddPicture(ImageLayerCLASS& layer)
{
    // The check keeps a repeated call from inserting the sprite twice.
    if (!layer.Contains(&m_sprite))
        layer.Insert(&m_sprite, PointCLASS(0, 0));
}

void EngineSelCameraBaseCLASS::RemovePicture(ImageLayerCLASS& layer)
{
    if (layer.Contains(&m_sprite))
        (void)layer.Delete(&m_sprite);
}
