/*
 * Gives messages their target identity and the values they hand to triggers. Construction records
 * the target together with its serial, so a message that has waited can still find out whether its
 * element lives. Each GetEventParams empties the caller's list and fills it by position, in the
 * layout of its own event. Mouse points are converted to view coordinates when the message is
 * made, while a roll message looks up the current drag only when its parameters are read.
 */
#include "engine/kernel/MessageCLASS.h"

#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineDragItemCLASS.h"
#include "engine/kernel/EngineElementCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "gamedata/SLEventKindCLASS.h"
#include "host/LiveObjects.h"

namespace {

// Messages made and not yet deleted; main thread only, like the messages.
std::size_t g_nLiveMessages = 0;

// Empties the list and sets its first values in order.
SLEventParamsCLASS& qfSetParams(SLEventParamsCLASS& params, std::initializer_list<ULONG> values)
{
    // Starting from a fresh list drops values left by an earlier use, so a caller can pass the
    // same object again. The index is the position: {x, y} puts x at 0 and y at 1.
    params = SLEventParamsCLASS();
    ULONG ulIndex = 0;
    for (const ULONG ulValue : values)
        params.Set(SLEventKindCLASS(ulIndex++), ulValue);
    return params;
}

// The class id and object id of the element's game-data object; 0 and 0
// without an element.
SLEventParamsCLASS& qfSetObjectParams(SLEventParamsCLASS& params, EngineElementCLASS* pElement)
{
    if (pElement == nullptr)
        return qfSetParams(params, {0, 0});
    return qfSetParams(params, {ULONG(pElement->GetClassID()), pElement->GetID()});
}

ULONG qfCoord(LONG lValue)
{
    // A point left of or above the view origin is negative and keeps its bits: -5 becomes
    // 4294967291, and a cast back to LONG gives -5.
    return static_cast<ULONG>(lValue);
}

}  // namespace

MessageCLASS::MessageCLASS(EngineElementCLASS* pTarget) : m_pTarget(pTarget), m_ullTargetSerial(SerialOf(pTarget))
{
    // The initialiser of the static runs once, with the first message made, so the counter is
    // registered once and not per message.
    [[maybe_unused]] static const bool s_bCounted = [] {
        host::RegisterLiveObjects("engine messages", &LiveCount);
        return true;
    }();
    ++g_nLiveMessages;
}

MessageCLASS::~MessageCLASS()
{
    --g_nLiveMessages;
}

std::size_t MessageCLASS::LiveCount()
{
    return g_nLiveMessages;
}

ULLONG MessageCLASS::SerialOf(const EngineElementCLASS* pElement)
{
    return pElement != nullptr ? pElement->GetSerial() : 0;
}

EngineElementCLASS* MessageCLASS::GetLiveTarget(const EngineContextCLASS& context) const
{
    // The lookup goes by the serial kept from construction, not through the pointer, which may
    // dangle by now; asking about a deleted element therefore reads none of its memory.
    return m_pTarget != nullptr && context.IsLive(m_ullTargetSerial) ? m_pTarget : nullptr;
}

// Message types without an override of their own end here and give an empty list.
SLEventParamsCLASS& MessageCLASS::GetEventParams(SLEventParamsCLASS& params) const
{
    params = SLEventParamsCLASS();
    return params;
}

MouseMessageCLASS::MouseMessageCLASS(EngineKernelHostCLASS& host, const PointCLASS& ptWindow,
                                     EngineElementCLASS* pTarget)
    : MessageCLASS(pTarget), m_pt(ToView(host, ptWindow))
{
}

PointCLASS MouseMessageCLASS::ToView(EngineKernelHostCLASS& host, const PointCLASS& ptWindow)
{
    // With the origin at (10, 20), the window point (110, 70) becomes (100, 50).
    const PointCLASS ptOrigin = host.GetViewOrigin();
    return {ptWindow.X() - ptOrigin.X(), ptWindow.Y() - ptOrigin.Y()};
}

SLEventParamsCLASS& MessageType0CLASS::GetEventParams(SLEventParamsCLASS& params) const
{
    // Reads the class and id from the target itself, so a target that is set must still live here.
    return qfSetObjectParams(params, GetTarget());
}

SLEventParamsCLASS& MessageType1CLASS::GetEventParams(SLEventParamsCLASS& params) const
{
    return qfSetObjectParams(params, GetTarget());
}

SLEventParamsCLASS& LButtonDownMessageCLASS::GetEventParams(SLEventParamsCLASS& params) const
{
    return qfSetParams(params, {qfCoord(GetPoint().X()), qfCoord(GetPoint().Y())});
}

SLEventParamsCLASS& RButtonDownMessageCLASS::GetEventParams(SLEventParamsCLASS& params) const
{
    return qfSetParams(params, {qfCoord(GetPoint().X()), qfCoord(GetPoint().Y())});
}

SLEventParamsCLASS& MouseMoveMessageCLASS::GetEventParams(SLEventParamsCLASS& params) const
{
    return qfSetParams(params, {qfCoord(GetPoint().X()), qfCoord(GetPoint().Y())});
}

SLEventParamsCLASS& KeyPressMessageCLASS::GetEventParams(SLEventParamsCLASS& params) const
{
    // The character widens with its sign, as the key events store it.
    const ULONG ulKey = m_ulKey != 0 ? m_ulKey : static_cast<ULONG>(LONG(m_chKey));
    // With m_ulKey 0 the character is used: 'a' gives 97.
    return qfSetParams(params, {ulKey, 0, 0, 0});
}

SLEventParamsCLASS& MessageType7CLASS::GetEventParams(SLEventParamsCLASS& params) const
{
    // The second word counts only when the first is 0: words 0 and 7 give 7, words 5 and 7 give 5.
    return qfSetParams(params, {m_ulWord1 != 0 ? m_ulWord1 : m_ulWord2, 0, 0, 0});
}

SLEventParamsCLASS& RollMessageCLASS::GetEventParams(SLEventParamsCLASS& params) const
{
    ULONG                  ulDragging = 0;
    ULONG                  ulDragClass = 0;
    ULONG                  ulDragID = 0;
    EngineControllerCLASS* pController = m_host.GetEngineController();
    // A drag that carries no element still counts as dragging: the last three values are then 1,
    // 0, 0. Without a controller or a drag they are 0, 0, 0.
    if (EngineElementCLASS* pDrag = pController ? pController->GetFirstOfKind(Kind_Drag) : nullptr) {
        ulDragging = 1;
        if (EngineElementCLASS* pCarried = qfDraggedElement(pDrag)) {
            ulDragClass = ULONG(pCarried->GetClassID());
            ulDragID = pCarried->GetID();
        }
    }
    return qfSetParams(params, {qfCoord(m_pt.X()), qfCoord(m_pt.Y()), ulDragging, ulDragClass, ulDragID});
}

SLEventParamsCLASS& DropMessageCLASS::GetEventParams(SLEventParamsCLASS& params) const
{
    // There is no dragging flag here, so class and id sit at positions 2 and 3, not at 3 and 4 as
    // in the roll message.
    const ULONG ulClass = m_pDropped ? ULONG(m_pDropped->GetClassID()) : 0;
    const ULONG ulID = m_pDropped ? m_pDropped->GetID() : 0;
    return qfSetParams(params, {qfCoord(m_pt.X()), qfCoord(m_pt.Y()), ulClass, ulID});
}

SLEventParamsCLASS& TimerExpiredMessageCLASS::GetEventParams(SLEventParamsCLASS& params) const
{
    return qfSetParams(params, {m_ulTimerID});
}
