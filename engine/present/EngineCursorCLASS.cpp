/*
 * Turns a game-data cursor into a looping sprite that the graphics can show at the mouse. Start
 * picks an image and takes a counted reference to it, the first Draw fills the sprite from that
 * image, and later draws only ask the graphics to show or hide it. An empty sprite means "not
 * built yet"; no other flag records it. Stop and the destructor share one clean-up, which empties
 * the sprite before releasing the image that its frames borrow from.
 */
#include "engine/present/EngineCursorCLASS.h"

#include "engine/kernel/EngineAssetStart.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineViewCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLCursorCLASS.h"
#include "lib/persist/tPersistentRef.h"

EngineCursorCLASS::EngineCursorCLASS(EngineContextCLASS& context, SLCursorCLASS* pCursor, ULONG ulPermanent)
    : EngineObjectCLASS(context), m_ulMarker(ulPermanent)
{
    SetData(pCursor, 0);
}

EngineCursorCLASS::~EngineCursorCLASS()
{
    m_DropPicture();
}

void EngineCursorCLASS::m_DropPicture()
{
    // The graphics and the sprite only borrow the image's media.
    EngineGraphicsCLASS* pGraphics = Context().Graphics();
    // The layer must lose the sprite before its frames go, or it would still hold a picture
    // without media. A cursor that was never shown is not in the layer, hence the Contains test.
    if (pGraphics != nullptr && pGraphics->CursorLayer().Contains(&m_sprite))
        (void)pGraphics->CursorLayer().Delete(&m_sprite);
    m_sprite.DeleteAllFrames();
    auto* pImage = dynamic_cast<EngineAssetRefCLASS*>(m_pImage);
    // Cleared before the release, so that the destructor's call after a Stop finds null and does
    // not release a second time.
    m_pImage = nullptr;
    if (pImage != nullptr)
        pImage->Release();
}

void EngineCursorCLASS::Start(MessageType12CLASS& msg, MessageListCLASS& list)
{
    EngineObjectCLASS::Start(msg, list);
    auto* pCursor = dynamic_cast<SLCursorCLASS*>(GetGameData());
    // A repeated start with an image already held ends here, which keeps the count at one
    // reference per cursor.
    if (pCursor == nullptr || m_pImage != nullptr)
        return;
    tPersistentRef<SLAssetRefListCLASS> images(pCursor->GetAssetRefList());
    if (images.m_pObject == nullptr)
        return;
    tPersistentRef<SLAssetRefCLASS> image(Context().KernelHost().FirstEnabledAssetRef(*images.m_pObject));
    if (image.m_pObject == nullptr || image->GetStyle() == 0)
        return;
    auto* pImage = dynamic_cast<EngineAssetRefCLASS*>(StartAssetRef(Context(), image.m_pObject, list, FALSE));
    if (pImage == nullptr)
        return;
    // m_DropPicture gives this reference back.
    pImage->AddRef();
    m_pImage = pImage;
}

void EngineCursorCLASS::Stop(MessageType13CLASS& msg, MessageListCLASS& list)
{
    EngineObjectCLASS::Stop(msg, list);
    if (m_pImage == nullptr)
        return;
    // Its activation by the start is undone too, so that it can leave.
    list.PostType1Message(m_pImage);
    // Both posts need m_pImage, so they come before m_DropPicture clears it.
    list.PostType13Message(m_pImage);
    m_DropPicture();
}

Boolean EngineCursorCLASS::m_BuildSprite()
{
    auto*       pCursor = dynamic_cast<SLCursorCLASS*>(GetGameData());
    const auto* pImage = dynamic_cast<const EngineAssetRefCLASS*>(m_pImage);
    MediaCLASS* pMedia = pImage != nullptr ? pImage->GetMedia() : nullptr;
    if (pCursor == nullptr || pMedia == nullptr)
        return FALSE;
    if (pImage->GetMediaType() == EngineAssetRefCLASS::Media_Still) {
        m_sprite.AddFrame(pMedia, m_sprite.GetTimeScale(), PointCLASS(0, 0));
    } else if (pImage->GetMediaType() == EngineAssetRefCLASS::Media_Sprite) {
        auto* pFlic = dynamic_cast<SpriteCLASS*>(pMedia);
        if (pFlic == nullptr)
            return FALSE;
        // Each frame with its own duration: the end of a frame less the end
        // of the one before it.
        const ULONG ulCurrent = pFlic->GetCurrFrameIndex();
        m_sprite.Reset(pFlic->GetTimeScale());
        ULONG ulEnd = 0;
        for (ULONG i = 0; i < pFlic->GetFrameCount(); ++i) {
            pFlic->GoToFrame(i);
            const ULONG ulFrameEnd = pFlic->GetTime().GetValue();
            // Frames that end at 100, 250 and 300 get the durations 100, 150 and 50.
            m_sprite.AppendFrame(pFlic->GetCurrFrame(), ulFrameEnd - ulEnd);
            ulEnd = ulFrameEnd;
        }
        // The loop moved the image's own flic, so its former position is restored, unless it had
        // no current frame.
        if (ulCurrent != SpriteCLASS::ulNO_FRAME_INDEX)
            pFlic->GoToFrame(ulCurrent);
    } else {
        return FALSE;
    }
    m_sprite.Rewind();
    m_sprite.Start(TRUE);
    m_sprite.SetLoopForever();
    // The attachment point sits on the mouse, which is in window points.
    const PointCLASS ptAttach = pCursor->GetMouseAttachmentPoint();
    const PointCLASS ptOrigin = Context().KernelHost().GetViewOrigin();
    // An attachment point of (5, 8) with the view origin at (80, 60) gives the hot spot (85, 68).
    m_sprite.SetHotSpot(PointCLASS(ptAttach.X() + ptOrigin.X(), ptAttach.Y() + ptOrigin.Y()));
    return TRUE;
}

void EngineCursorCLASS::Draw(MessageType11CLASS& msg, MessageListCLASS& list)
{
    EngineObjectCLASS::Draw(msg, list);
    // The default cursor has no game data and skips the build. A failed build leaves the sprite
    // empty, so the next Draw tries again.
    if (GetGameData() != nullptr && m_sprite.GetFrameCount() == 0 && !m_BuildSprite())
        return;
    if (EngineGraphicsCLASS* pGraphics = Context().Graphics())
        pGraphics->ShowCursor(this, msg.GetWord() != 0 ? TRUE : FALSE);
}
