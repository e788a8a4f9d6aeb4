/*
 * Supplies the default message behaviour of engine elements and keeps their live count and serial
 * numbers. Activation and deactivation do not start or stop an element directly: where needed they
 * post a start or stop message to it, and the started word changes when that message is delivered.
 * Dimming is deferred in the same way, with SetDimmed posting what ApplyEffect later carries out,
 * while the effect stays owned by the element's holder. The drag, rollover, release and drop
 * handlers ask the controller for a drag item and choose their behaviour by the answer.
 */
#include "engine/kernel/EngineElementCLASS.h"

#include <new>

#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineDragItemCLASS.h"
#include "engine/kernel/EngineDraggableCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "host/LiveObjects.h"
#include "lib/display/BlendFxCLASS.h"
#include "lib/display/ImageLayerCLASS.h"
#include "lib/display/MediaCLASS.h"

namespace {

std::size_t g_nLiveElements = 0;

// The live element of the kind first registered; null without a
// controller or such an element.
EngineElementCLASS* qfFirstOfKind(const EngineContextCLASS& context, LONG lKind)
{
    EngineControllerCLASS* pController = context.KernelHost().GetEngineController();
    return pController != nullptr ? pController->GetFirstOfKind(lKind) : nullptr;
}

}  // namespace

// Runs in the constructor's initialiser list and also raises the live count that the destructor
// lowers. The static lambda registers the counter once, when the first element is made. Serials
// start at 1 because the increment comes before the return, so 0 is no element's serial.
ULLONG EngineElementCLASS::m_NextSerial()
{
    static ULLONG                      s_ullLast = 0;
    [[maybe_unused]] static const bool s_bCounted = [] {
        host::RegisterLiveObjects("engine elements", &LiveCount);
        return true;
    }();
    ++g_nLiveElements;
    return ++s_ullLast;
}

EngineElementCLASS::EngineElementCLASS(EngineContextCLASS& context) : m_Context(context), m_ullSerial(m_NextSerial())
{
    EngineContextCLASS::m_EnterLive(m_ullSerial, this);
}

EngineElementCLASS::~EngineElementCLASS()
{
    EngineContextCLASS::m_LeaveLive(m_ullSerial);
    --g_nLiveElements;
}

std::size_t EngineElementCLASS::LiveCount()
{
    return g_nLiveElements;
}

void EngineElementCLASS::SetDimmed(Boolean bDimmed, const RgbColorCLASS& rgbColor, MessageListCLASS& list)
{
    std::unique_ptr<BlendFxCLASS>* pHolder = GetEffectHolder();
    if (pHolder == nullptr)
        return;
    if (!bDimmed) {
        // The effect stays in the holder until this message is delivered; m_RemoveEffect then
        // takes it off the picture and deletes it.
        list.AddNewMessageType22(MessageType22CLASS::Effect_Remove, this, nullptr);
        return;
    }
    // An effect already held is posted again as it stands. A new one gets an empty rectangle
    // because ApplyEffect sets the picture's own; if the allocation fails, null is posted and
    // ApplyEffect ignores it.
    if (!*pHolder)
        pHolder->reset(new (std::nothrow) BlendFxCLASS(RectCLASS(), rgbColor));
    list.AddNewMessageType22(MessageType22CLASS::Effect_Attach, this, pHolder->get());
}

void EngineElementCLASS::Activate(MessageType0CLASS& /*msg*/, MessageListCLASS& list)
{
    // An element started before its activation is marked so that Deactivate posts no stop for it.
    // For one not yet started, m_bStarted stays FALSE until the start message posted here arrives.
    if (m_bStarted)
        m_bStartedFirst = TRUE;
    else
        list.PostType12Message(this);
    m_bActive = TRUE;
}

void EngineElementCLASS::Deactivate(MessageType1CLASS& /*msg*/, MessageListCLASS& list)
{
    if (!m_bStartedFirst && m_bStarted)
        list.PostType13Message(this);
    m_bActive = FALSE;
}

void EngineElementCLASS::OnButtonUp(LButtonUpMessageCLASS& /*msg*/, MessageListCLASS& list)
{
    if (EngineElementCLASS* pDrag = qfFirstOfKind(m_Context, Kind_Drag))
        list.PostType1Message(pDrag);
}

// Without a drag item a drag counts as a plain move. With a view origin of (10, 20), the drag
// point (5, 5) is posted as (15, 25), and the move message subtracts the origin again.
void EngineElementCLASS::OnDrag(MouseDragMessageCLASS& msg, MessageListCLASS& list)
{
    if (qfFirstOfKind(m_Context, Kind_Drag) != nullptr)
        return;
    // A plain move: its constructor takes window points again.
    EngineKernelHostCLASS& host = m_Context.KernelHost();
    const PointCLASS       ptOrigin = host.GetViewOrigin();
    const PointCLASS       ptPrev(msg.GetPrevPoint().X() + ptOrigin.X(), msg.GetPrevPoint().Y() + ptOrigin.Y());
    const PointCLASS       pt(msg.GetPoint().X() + ptOrigin.X(), msg.GetPoint().Y() + ptOrigin.Y());
    list.AddNewMouseMove(host, ptPrev, pt, nullptr);
}

void EngineElementCLASS::OnRollover(RollMessageCLASS& msg, MessageListCLASS& list)
{
    if (msg.IsInto() && qfFirstOfKind(m_Context, Kind_Drag) == nullptr)
        list.PostType17Message(1, msg.GetPoint(), nullptr);
}

void EngineElementCLASS::OnDrop(DropMessageCLASS& msg, MessageListCLASS& list)
{
    EngineElementCLASS* pDropped = msg.GetDropped();
    EngineElementCLASS* pDrag = qfFirstOfKind(m_Context, Kind_Drag);
    // The cast of a null pointer gives null, so a drop without an element fails the test below
    // before GetKind is called.
    auto*               pDraggable = dynamic_cast<EngineDraggableCLASS*>(pDropped);
    if (pDraggable != nullptr && pDrag != nullptr && pDropped->GetKind() == Kind_IdeaIcon)
        pDraggable->OnDragFinished(qfIsDragMoved(pDrag), list);
}

void EngineElementCLASS::Start(MessageType12CLASS& /*msg*/, MessageListCLASS& /*list*/)
{
    m_bStarted = TRUE;
}

void EngineElementCLASS::Stop(MessageType13CLASS& /*msg*/, MessageListCLASS& /*list*/)
{
    m_RemoveEffect();
    m_bStarted = FALSE;
}

void EngineElementCLASS::Suspend(MessageType16CLASS& msg, MessageListCLASS& /*list*/)
{
    m_bSuspended = msg.GetWord() != 0;
}

void EngineElementCLASS::UpdateCursor(MessageType17CLASS& /*msg*/, MessageListCLASS& list)
{
    EngineControllerCLASS* pController = m_Context.KernelHost().GetEngineController();
    if (EngineElementCLASS* pCursor = pController != nullptr ? pController->FindCursor(0) : nullptr)
        list.PostType11Message(1, pCursor);
}

void EngineElementCLASS::ApplyEffect(MessageType22CLASS& msg, MessageListCLASS& /*list*/)
{
    if (msg.GetWord() != MessageType22CLASS::Effect_Attach) {
        m_RemoveEffect();
        return;
    }
    ImageLayerCLASS*               pLayer = GetEffectLayer();
    MediaCLASS*                    pImage = GetEffectImage();
    std::unique_ptr<BlendFxCLASS>* pHolder = GetEffectHolder();
    if (pLayer == nullptr || pImage == nullptr || pHolder == nullptr || !pLayer->Contains(pImage))
        return;
    // The effect travels borrowed from the holder; one the holder no longer
    // holds (removed since the message was posted) is not touched.
    BlendFxCLASS* pEffect = msg.GetEffect();
    if (pEffect == nullptr || pEffect != pHolder->get())
        return;
    (void)pLayer->AddFx(pImage, pEffect);
    (void)pEffect->SetRect(pImage->GetRect());
    pImage->Invalidate();
}

void EngineElementCLASS::m_RemoveEffect()
{
    std::unique_ptr<BlendFxCLASS>* pHolder = GetEffectHolder();
    if (pHolder == nullptr || !*pHolder)
        return;
    // The layer only borrows the effect, so it must let go of it before the holder deletes it.
    // Without a layer or picture the effect is still deleted.
    ImageLayerCLASS* pLayer = GetEffectLayer();
    MediaCLASS*      pImage = GetEffectImage();
    if (pLayer != nullptr && pImage != nullptr)
        (void)pLayer->AddFx(pImage, nullptr);
    if (pImage != nullptr)
        pImage->Invalidate();
    pHolder->reset();
}
