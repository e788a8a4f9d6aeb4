#pragma once

#include <cstddef>
#include <cstdint>

#include "gamedata/SLEventParamsCLASS.h"
#include "lib/core/PointCLASS.h"
#include "lib/core/RootCLASS.h"
#include "lib/core/Types.h"
#include "lib/platform/FileSpecCLASS.h"

class BlendFxCLASS;
class EngineContextCLASS;
class EngineElementCLASS;
class EngineKernelHostCLASS;

// The message types, as GetType answers them and as the blocking table
// numbers its rows.
enum : ULONG {
    MsgType_Activate = 0,
    MsgType_Release = 1,
    MsgType_LButtonDown = 2,
    MsgType_RButtonDown = 3,
    MsgType_LButtonUp = 4,
    MsgType_MouseMove = 5,
    MsgType_KeyPress = 6,
    MsgType_KeyMessage = 7,
    MsgType_Roll = 8,
    MsgType_MouseDrag = 9,
    MsgType_Drop = 10,
    MsgType_Draw = 11,
    MsgType_Start = 12,
    MsgType_Stop = 13,
    MsgType_ResponseDone = 14,
    MsgType_Tick = 15,
    MsgType_Suspend = 16,
    MsgType_UpdateCursor = 17,
    MsgType_Timer = 18,
    MsgType_SwapDisc = 19,
    MsgType_GameControl = 20,
    MsgType_Restore = 21,
    MsgType_Effect = 22,
    MsgType_PlayAssetDone = 23,
    MsgType_Count = 24
};

// One engine message: a type number, the element it is addressed to (or
// none) with that element's serial, and a discard flag that cancels it where
// it waits. Made with new by whoever posts it; whoever takes it out of its
// list deletes it. It never owns its target and takes no reference on it:
// whoever meets a waiting message asks GetLiveTarget, which decides from the
// engine context's table of live serials, never from the target's memory,
// whether the element it was posted for still lives. Main thread only.
class MessageCLASS : public RootCLASS {
public:
    // The target, when given, must be a live element: its serial is read.
    explicit MessageCLASS(EngineElementCLASS* pTarget);
    MessageCLASS(const MessageCLASS&) = delete;
    MessageCLASS& operator=(const MessageCLASS&) = delete;

    Boolean Test() override { return TRUE; }
    virtual ~MessageCLASS();
    virtual ULONG GetType() const = 0;
    // Fills the event parameters this message supplies to the triggers it
    // fires (none for most types) and answers them.
    virtual SLEventParamsCLASS& GetEventParams(SLEventParamsCLASS& params) const;

    // The address the message was posted to: compared, never read through,
    // unless GetLiveTarget answered it.
    EngineElementCLASS* GetTarget() const { return m_pTarget; }
    // The target while the element the message was posted for lives (the
    // context's live table holds its serial); null without a target or once
    // it was deleted, even when a later element lies at its address.
    EngineElementCLASS* GetLiveTarget(const EngineContextCLASS& context) const;
    // The target's serial when the message was made; 0 without a target.
    ULLONG  GetTargetSerial() const { return m_ullTargetSerial; }
    Boolean IsDiscarded() const { return m_bDiscarded; }
    void    SetDiscarded(Boolean bDiscarded) { m_bDiscarded = bDiscarded ? TRUE : FALSE; }

    // The serial of an element, 0 for none.
    static ULLONG SerialOf(const EngineElementCLASS* pElement);
    // How many messages are alive: made and not yet deleted. Tests use it
    // to find messages that no list or taker deleted.
    static std::size_t LiveCount();

private:
    EngineElementCLASS* m_pTarget;
    ULLONG              m_ullTargetSerial;
    Boolean             m_bDiscarded = FALSE;
};

// A message at a point of the view, made from a point of the main window:
// the application's view origin at construction is subtracted, so later
// moves of the origin leave it where it was.
class MouseMessageCLASS : public MessageCLASS {
public:
    // The host gives the view origin.
    MouseMessageCLASS(EngineKernelHostCLASS& host, const PointCLASS& ptWindow, EngineElementCLASS* pTarget);

    const PointCLASS& GetPoint() const { return m_pt; }

    // The window point less the host's current view origin.
    static PointCLASS ToView(EngineKernelHostCLASS& host, const PointCLASS& ptWindow);

private:
    PointCLASS m_pt;
};

// Type 0: the target starts taking part.
class MessageType0CLASS final : public MessageCLASS {
public:
    explicit MessageType0CLASS(EngineElementCLASS* pTarget) : MessageCLASS(pTarget) {}
    ULONG               GetType() const override { return MsgType_Activate; }
    SLEventParamsCLASS& GetEventParams(SLEventParamsCLASS& params) const override;
};

// Type 1: the target is deactivated and removed.
class MessageType1CLASS final : public MessageCLASS {
public:
    explicit MessageType1CLASS(EngineElementCLASS* pTarget) : MessageCLASS(pTarget) {}
    ULONG               GetType() const override { return MsgType_Release; }
    SLEventParamsCLASS& GetEventParams(SLEventParamsCLASS& params) const override;
};

// Type 2: left button pressed.
class LButtonDownMessageCLASS final : public MouseMessageCLASS {
public:
    LButtonDownMessageCLASS(EngineKernelHostCLASS& host, const PointCLASS& ptWindow, EngineElementCLASS* pTarget)
        : MouseMessageCLASS(host, ptWindow, pTarget)
    {
    }
    ULONG               GetType() const override { return MsgType_LButtonDown; }
    SLEventParamsCLASS& GetEventParams(SLEventParamsCLASS& params) const override;
};

// Type 3: right button pressed (it fires the Mouse Double-Click triggers).
class RButtonDownMessageCLASS final : public MouseMessageCLASS {
public:
    RButtonDownMessageCLASS(EngineKernelHostCLASS& host, const PointCLASS& ptWindow, EngineElementCLASS* pTarget)
        : MouseMessageCLASS(host, ptWindow, pTarget)
    {
    }
    ULONG               GetType() const override { return MsgType_RButtonDown; }
    SLEventParamsCLASS& GetEventParams(SLEventParamsCLASS& params) const override;
};

// Type 4: left button released.
class LButtonUpMessageCLASS final : public MouseMessageCLASS {
public:
    LButtonUpMessageCLASS(EngineKernelHostCLASS& host, const PointCLASS& ptWindow, EngineElementCLASS* pTarget)
        : MouseMessageCLASS(host, ptWindow, pTarget)
    {
    }
    ULONG GetType() const override { return MsgType_LButtonUp; }
};

// Type 5: the mouse moved with the left button up; the inherited point is
// the current one.
class MouseMoveMessageCLASS final : public MouseMessageCLASS {
public:
    MouseMoveMessageCLASS(EngineKernelHostCLASS& host, const PointCLASS& ptPrevWindow, const PointCLASS& ptWindow,
                          EngineElementCLASS* pTarget)
        : MouseMessageCLASS(host, ptWindow, pTarget), m_ptPrev(ToView(host, ptPrevWindow))
    {
    }
    ULONG               GetType() const override { return MsgType_MouseMove; }
    SLEventParamsCLASS& GetEventParams(SLEventParamsCLASS& params) const override;

    const PointCLASS& GetPrevPoint() const { return m_ptPrev; }

private:
    PointCLASS m_ptPrev;
};

// Type 6: a key code with character 0, or key code 0 with a character.
class KeyPressMessageCLASS final : public MessageCLASS {
public:
    KeyPressMessageCLASS(ULONG ulKey, std::int8_t chKey) : MessageCLASS(nullptr), m_ulKey(ulKey), m_chKey(chKey) {}
    ULONG               GetType() const override { return MsgType_KeyPress; }
    SLEventParamsCLASS& GetEventParams(SLEventParamsCLASS& params) const override;

    ULONG       GetKey() const { return m_ulKey; }
    std::int8_t GetChar() const { return m_chKey; }

private:
    ULONG       m_ulKey;
    std::int8_t m_chKey;
};

// Type 7: the second key message.
class MessageType7CLASS final : public MessageCLASS {
public:
    MessageType7CLASS(ULONG ulWord1, ULONG ulWord2) : MessageCLASS(nullptr), m_ulWord1(ulWord1), m_ulWord2(ulWord2) {}
    ULONG               GetType() const override { return MsgType_KeyMessage; }
    SLEventParamsCLASS& GetEventParams(SLEventParamsCLASS& params) const override;

    ULONG GetWord1() const { return m_ulWord1; }
    ULONG GetWord2() const { return m_ulWord2; }

private:
    ULONG m_ulWord1;
    ULONG m_ulWord2;
};

// Type 8: the pointer rolled into (TRUE) or out of (FALSE) the target;
// points already in view coordinates.
class RollMessageCLASS final : public MessageCLASS {
public:
    // The host's controller tells, when the parameters are asked for,
    // whether something is being dragged.
    RollMessageCLASS(EngineKernelHostCLASS& host, EngineElementCLASS* pTarget, const PointCLASS& ptPrev,
                     const PointCLASS& pt, Boolean bInto)
        : MessageCLASS(pTarget), m_host(host), m_pt(pt), m_ptPrev(ptPrev), m_bInto(bInto)
    {
    }
    ULONG               GetType() const override { return MsgType_Roll; }
    SLEventParamsCLASS& GetEventParams(SLEventParamsCLASS& params) const override;

    const PointCLASS& GetPoint() const { return m_pt; }
    const PointCLASS& GetPrevPoint() const { return m_ptPrev; }
    Boolean           IsInto() const { return m_bInto; }
    void              SetInto(Boolean bInto) { m_bInto = bInto; }
    void              SetPoint(const PointCLASS& pt) { m_pt = pt; }

private:
    EngineKernelHostCLASS& m_host;
    PointCLASS             m_pt;
    PointCLASS             m_ptPrev;
    Boolean                m_bInto;
};

// Type 9: the mouse moved with the left button down; never has a target.
class MouseDragMessageCLASS final : public MouseMessageCLASS {
public:
    MouseDragMessageCLASS(EngineKernelHostCLASS& host, const PointCLASS& ptPrevWindow, const PointCLASS& ptWindow)
        : MouseMessageCLASS(host, ptWindow, nullptr), m_ptPrev(ToView(host, ptPrevWindow))
    {
    }
    ULONG GetType() const override { return MsgType_MouseDrag; }

    const PointCLASS& GetPrevPoint() const { return m_ptPrev; }

private:
    PointCLASS m_ptPrev;
};

// Type 10: the dragged element (borrowed; may be null) was released over
// the target at the drop point (view coordinates). The dragged element's
// serial is kept as the target's is.
class DropMessageCLASS final : public MessageCLASS {
public:
    DropMessageCLASS(EngineElementCLASS* pDropped, EngineElementCLASS* pTarget, const PointCLASS& pt)
        : MessageCLASS(pTarget), m_pDropped(pDropped), m_ullDroppedSerial(SerialOf(pDropped)), m_pt(pt)
    {
    }
    ULONG               GetType() const override { return MsgType_Drop; }
    SLEventParamsCLASS& GetEventParams(SLEventParamsCLASS& params) const override;

    EngineElementCLASS* GetDropped() const { return m_pDropped; }
    ULLONG              GetDroppedSerial() const { return m_ullDroppedSerial; }
    const PointCLASS&   GetPoint() const { return m_pt; }

private:
    EngineElementCLASS* m_pDropped;
    ULLONG              m_ullDroppedSerial;
    PointCLASS          m_pt;
};

// A message with a target and one word.
template <ULONG TYPE>
class tWordMessageCLASS final : public MessageCLASS {
public:
    tWordMessageCLASS(ULONG ulWord, EngineElementCLASS* pTarget) : MessageCLASS(pTarget), m_ulWord(ulWord) {}
    ULONG GetType() const override { return TYPE; }

    ULONG GetWord() const { return m_ulWord; }

private:
    ULONG m_ulWord;
};

// A message with a target and nothing else.
template <ULONG TYPE>
class tPlainMessageCLASS final : public MessageCLASS {
public:
    explicit tPlainMessageCLASS(EngineElementCLASS* pTarget) : MessageCLASS(pTarget) {}
    ULONG GetType() const override { return TYPE; }
};

// Type 11: show (non-zero) or hide (0) the target.
using MessageType11CLASS = tWordMessageCLASS<MsgType_Draw>;
// Type 12: start; 13: stop; 14: a response's asset is done; 15: the target
// play asset's movie ended.
using MessageType12CLASS = tPlainMessageCLASS<MsgType_Start>;
using MessageType13CLASS = tPlainMessageCLASS<MsgType_Stop>;
using MessageType14CLASS = tPlainMessageCLASS<MsgType_ResponseDone>;
using MessageType15CLASS = tPlainMessageCLASS<MsgType_Tick>;
// Type 16: suspend (non-zero) or resume (0) the target.
using MessageType16CLASS = tWordMessageCLASS<MsgType_Suspend>;

// Type 17: the element under the cursor (or the target) sets the cursor.
class MessageType17CLASS final : public MessageCLASS {
public:
    MessageType17CLASS(ULONG ulValue, const PointCLASS& pt, EngineElementCLASS* pTarget)
        : MessageCLASS(pTarget), m_ulValue(ulValue), m_pt(pt)
    {
    }
    ULONG GetType() const override { return MsgType_UpdateCursor; }

    ULONG             GetValue() const { return m_ulValue; }
    const PointCLASS& GetPoint() const { return m_pt; }
    void              SetValue(ULONG ulValue) { m_ulValue = ulValue; }
    void              SetPoint(const PointCLASS& pt) { m_pt = pt; }

private:
    ULONG      m_ulValue;
    PointCLASS m_pt;
};

// Type 18: a game timer expired; delivered to every live element.
class TimerExpiredMessageCLASS final : public MessageCLASS {
public:
    explicit TimerExpiredMessageCLASS(ULONG ulTimerID) : MessageCLASS(nullptr), m_ulTimerID(ulTimerID) {}
    ULONG               GetType() const override { return MsgType_Timer; }
    SLEventParamsCLASS& GetEventParams(SLEventParamsCLASS& params) const override;

    ULONG GetTimerID() const { return m_ulTimerID; }

private:
    ULONG m_ulTimerID;
};

// Type 20: quit with a code, or reset to a new-game file (code 0); held as
// the pending game control, never in a list.
class GameControlMessageCLASS final : public MessageCLASS {
public:
    // Codes as posted: a reset; a quit from a script or a refused disc swap;
    // a quit from the Quit Game action or the quit key.
    enum : ULONG { Code_Reset = 0,
                   Code_QuitScript = 1,
                   Code_QuitGame = 2 };

    explicit GameControlMessageCLASS(ULONG ulCode) : MessageCLASS(nullptr), m_ulCode(ulCode) {}
    explicit GameControlMessageCLASS(const FileSpecCLASS& fsNewGame)
        : MessageCLASS(nullptr), m_ulCode(Code_Reset), m_fsNewGame(fsNewGame)
    {
    }
    ULONG GetType() const override { return MsgType_GameControl; }

    ULONG                GetCode() const { return m_ulCode; }
    const FileSpecCLASS& GetNewGameFileSpec() const { return m_fsNewGame; }

private:
    ULONG         m_ulCode;
    FileSpecCLASS m_fsNewGame;
};

// Type 21: the new value of the engine game state's restore flag.
class MessageType21CLASS final : public MessageCLASS {
public:
    explicit MessageType21CLASS(ULONG ulRestore) : MessageCLASS(nullptr), m_ulRestore(ulRestore) {}
    ULONG GetType() const override { return MsgType_Restore; }

    ULONG GetRestore() const { return m_ulRestore; }

private:
    ULONG m_ulRestore;
};

// Type 22: attach (word 0) the effect, borrowed from the target's effect
// holder, or remove (word 1) the target's effect.
class MessageType22CLASS final : public MessageCLASS {
public:
    enum : ULONG { Effect_Attach = 0,
                   Effect_Remove = 1 };

    MessageType22CLASS(ULONG ulWord, EngineElementCLASS* pTarget, BlendFxCLASS* pEffect)
        : MessageCLASS(pTarget), m_ulWord(ulWord), m_pEffect(pEffect)
    {
    }
    ULONG GetType() const override { return MsgType_Effect; }

    ULONG         GetWord() const { return m_ulWord; }
    BlendFxCLASS* GetEffect() const { return m_pEffect; }

private:
    ULONG         m_ulWord;
    BlendFxCLASS* m_pEffect;
};

// Type 23: a play asset was released.
class MessageType23CLASS final : public MessageCLASS {
public:
    MessageType23CLASS(ULONG ulWord1, EngineElementCLASS* pTarget, ULONG ulWord2)
        : MessageCLASS(pTarget), m_ulWord1(ulWord1), m_ulWord2(ulWord2)
    {
    }
    ULONG GetType() const override { return MsgType_PlayAssetDone; }

    ULONG GetWord1() const { return m_ulWord1; }
    ULONG GetWord2() const { return m_ulWord2; }

private:
    ULONG m_ulWord1;
    ULONG m_ulWord2;
};
