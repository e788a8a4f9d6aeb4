#pragma once

#include <cstddef>
#include <memory>

#include "engine/kernel/MessageCLASS.h"
#include "lib/core/PointCLASS.h"
#include "lib/core/RectCLASS.h"
#include "lib/core/RootCLASS.h"
#include "lib/core/Types.h"
#include "lib/objectdb/QuorTypes.h"

class BlendFxCLASS;
class CQuorPersist;
class EngineContextCLASS;
class ImageLayerCLASS;
class MediaCLASS;
class MessageListCLASS;
class RgbColorCLASS;

// The kinds of engine elements, under which the controller files them.
enum : LONG {
    Kind_Title = 0,
    Kind_Node = 1,
    Kind_Location = 2,
    Kind_ViewPoint = 3,
    Kind_View = 4,
    Kind_Nav = 5,
    Kind_CharView = 6,
    Kind_ConvList = 7,
    Kind_Conversation = 8,
    Kind_Response = 9,
    Kind_GameState = 10,
    Kind_Drag = 11,
    Kind_IdeaIcon = 12,
    Kind_RectIcon = 13,
    Kind_ActionIcon = 14,
    Kind_EmotionIcon = 15,
    Kind_InterfaceInv = 16,
    Kind_InventoryPanel = 17,
    Kind_EvidenceIcon = 18,
    Kind_EvidenceKit = 19,
    Kind_Explorable = 20,
    Kind_Cursor = 21,
    Kind_CharViewClip = 22,
    Kind_Action = 23,
    Kind_SelInv = 24,
    Kind_PlayAsset = 27,
    Kind_AssetRef = 28,
    Kind_MovingHotSpot = 29,
    Kind_IFaceLayout = 30,
    Kind_InterfaceItem = 31,
    Kind_ScrollText = 32,
    Kind_Photo = 33,
    Kind_GSIcon = 34,
    Kind_TextElement = 35,
    Kind_CreditsText = 36,
    Kind_ClippedSprite = 37,
    Kind_SubliminalText = 38
};
// The number of kinds, and the kind that stands for no element.
inline constexpr ULONG ulENGINE_KINDS = 39;
inline constexpr LONG  lKIND_NONE = 40;

// The root of every live thing the engine puts into play. It keeps five
// state words (started, active, suspended, started before activation,
// shown) and answers the message handlers that delivery calls with the
// message and the main list. Two holds keep an element alive: started and
// active. Its creator owns it until its first activation or start message
// registers it with the controller; from then on the controller gives it up
// through Release once neither hold is left. It keeps the engine context
// its creator hands it, which outlives it. Main thread only.
class EngineElementCLASS : public RootCLASS {
public:
    // Enters the element into the context's live table; the destructor
    // takes it out.
    explicit EngineElementCLASS(EngineContextCLASS& context);
    EngineElementCLASS(const EngineElementCLASS&) = delete;
    EngineElementCLASS& operator=(const EngineElementCLASS&) = delete;

    Boolean Test() override { return TRUE; }
    virtual ~EngineElementCLASS();
    virtual CQuorPersist* GetGameData() const { return nullptr; }
    virtual QuorID        GetID() const { return 0; }
    virtual LONG          GetClassID() const { return 0; }
    virtual Boolean       HasData() const { return FALSE; }
    virtual Boolean       IsEnabled() { return TRUE; }
    virtual LONG          GetKind() const = 0;
    virtual void          Update() {}
    // Dims (posts the attach of a blend effect in the colour) or undims.
    virtual void SetDimmed(Boolean bDimmed, const RgbColorCLASS& rgbColor, MessageListCLASS& list);
    virtual void OnRegister() {}
    // Deletes the element; the controller has let go of it.
    virtual void Release() { delete this; }
    virtual void Activate(MessageType0CLASS& msg, MessageListCLASS& list);
    virtual void Deactivate(MessageType1CLASS& msg, MessageListCLASS& list);
    virtual void OnClick(LButtonDownMessageCLASS& /*msg*/, MessageListCLASS& /*list*/) {}
    virtual void OnRightClick(RButtonDownMessageCLASS& /*msg*/, MessageListCLASS& /*list*/) {}
    virtual void OnButtonUp(LButtonUpMessageCLASS& msg, MessageListCLASS& list);
    virtual void OnMouseMove(MouseMoveMessageCLASS& /*msg*/, MessageListCLASS& /*list*/) {}
    virtual void OnDrag(MouseDragMessageCLASS& msg, MessageListCLASS& list);
    virtual void OnRollover(RollMessageCLASS& msg, MessageListCLASS& list);
    virtual void OnDrop(DropMessageCLASS& msg, MessageListCLASS& list);
    virtual void OnKeyPress(KeyPressMessageCLASS& /*msg*/, MessageListCLASS& /*list*/) {}
    virtual void OnKeyMessage(MessageType7CLASS& /*msg*/, MessageListCLASS& /*list*/) {}
    virtual void Start(MessageType12CLASS& msg, MessageListCLASS& list);
    virtual void Stop(MessageType13CLASS& msg, MessageListCLASS& list);
    virtual void OnResponseDone(MessageType14CLASS& /*msg*/, MessageListCLASS& /*list*/) {}
    virtual void OnTick(MessageType15CLASS& /*msg*/, MessageListCLASS& /*list*/) {}
    virtual void Suspend(MessageType16CLASS& msg, MessageListCLASS& list);
    virtual void UpdateCursor(MessageType17CLASS& msg, MessageListCLASS& list);
    virtual void OnTimer(TimerExpiredMessageCLASS& /*msg*/, MessageListCLASS& /*list*/) {}
    virtual void Draw(MessageType11CLASS& /*msg*/, MessageListCLASS& /*list*/) {}
    virtual void ApplyEffect(MessageType22CLASS& msg, MessageListCLASS& list);
    virtual void OnPlayAssetDone(MessageType23CLASS& /*msg*/, MessageListCLASS& /*list*/) {}
    // The layer that carries the element's picture, the picture in it and
    // the holder of its dimming effect; none for most elements.
    virtual ImageLayerCLASS*               GetEffectLayer() { return nullptr; }
    virtual MediaCLASS*                    GetEffectImage() { return nullptr; }
    virtual std::unique_ptr<BlendFxCLASS>* GetEffectHolder() { return nullptr; }

    Boolean IsStarted() const { return m_bStarted; }
    Boolean IsActive() const { return m_bActive; }
    Boolean IsSuspended() const { return m_bSuspended; }
    Boolean IsStartedFirst() const { return m_bStartedFirst; }
    Boolean IsShown() const { return m_bShown; }
    void    SetSuspended(Boolean bSuspended) { m_bSuspended = bSuspended; }
    void    SetShown(Boolean bShown) { m_bShown = bShown; }
    // A number no other element of this run had: tells an element from one
    // made later at the same address.
    ULLONG GetSerial() const { return m_ullSerial; }
    // The engine context the element was made with.
    EngineContextCLASS& Context() const { return m_Context; }
    // How many elements are alive: made and not yet deleted. Tests check
    // that none is left after each test.
    static std::size_t LiveCount();

private:
    static ULLONG m_NextSerial();
    // Takes the dimming effect off the picture and deletes it.
    void m_RemoveEffect();

    EngineContextCLASS& m_Context;  // borrowed; outlives the element
    Boolean             m_bStarted = FALSE;
    Boolean             m_bActive = FALSE;
    Boolean             m_bSuspended = FALSE;
    Boolean             m_bStartedFirst = FALSE;
    Boolean             m_bShown = FALSE;
    ULLONG              m_ullSerial;
};
