#pragma once

#include <memory>

#include "engine/app/EngineModules.h"
#include "lib/core/RootCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/imaging/FontCLASS.h"
#include "lib/platform/FileSpecCLASS.h"
#include "lib/platform/TextResourceCLASS.h"
#include "lib/platform/TimerCLASS.h"

class EngineContextCLASS;
class EngineElementCLASS;
class EngineGraphicsCLASS;
class EngineTimedTextLinksCLASS;
class MessageListCLASS;

// What the timed-text controllers need of the application: the main list,
// the preferences they read, the story variables of the subliminal choice,
// the head credit on screen and where the text libraries are.
class TimedTextLinksCLASS {
public:
    virtual ~TimedTextLinksCLASS() = default;
    virtual void    AppendMessages(MessageListCLASS& list) = 0;
    virtual Boolean GetSkipIntro() = 0;
    virtual Boolean GetSubliminalMessages() = 0;
    virtual BYTE    GetSubliminalLevel() = 0;
    // The value of subliminal variable 1, 2 or 3; 0 when it is missing.
    virtual LONG GetSubliminalVariable(ULONG ulIndex) = 0;
    // The most recent live head credit; null when none is live.
    virtual EngineElementCLASS* GetLastHeadCredit() = 0;
    // The graphics the text elements draw with; null draws nothing.
    virtual EngineGraphicsCLASS* GetGraphics() = 0;
    // Whether a head credit may appear now.
    virtual Boolean       CanShowHeadCredit() = 0;
    virtual FileSpecCLASS GetLibrarySpec(const CHAR* pszName) = 0;
};

// A text source on a clock of its own: an interval timer asks for the next
// text of a numbered text library, a hold timer for taking the current one
// away. It never draws: it posts text elements into the main list. The
// timers' call-backs only set the fired flags, which the idle step reads
// through AddTimerMessages. Its texts are made in the context it is handed
// (which outlives it). Owned by the application; main thread only.
class TimedTextControllerCLASS : public RootCLASS, public TimedTextSourceCLASS {
public:
    TimedTextControllerCLASS(EngineContextCLASS& context, TimedTextLinksCLASS& links);
    TimedTextControllerCLASS(const TimedTextControllerCLASS&) = delete;
    TimedTextControllerCLASS& operator=(const TimedTextControllerCLASS&) = delete;

    Boolean Test() override { return TRUE; }
    // Kills both timers and closes the library.
    ~TimedTextControllerCLASS() override;

    virtual void SetWanted(LONG lWanted) { m_lWanted = lWanted; }
    virtual LONG IsWanted() { return m_lWanted; }

    // TimedTextSourceCLASS
    Boolean IsActive() override { return m_bActive; }
    // On: opens the library and starts the interval timer; the first text
    // comes one interval later. Off: kills both timers, closes the library.
    void SetActive(Boolean bActive) override;
    // Posts what is due into a list and appends it to the main list.
    Boolean AddTimerMessages() override;
    LLONG   MsUntilDue() override;
    // Suspend with no list (the held text goes at the next idle step), or
    // Resume.
    void SuspendTimers(Boolean bSuspend) override;
    LONG GetPosition() override { return m_bActive ? m_lCurrentId : -1; }
    // Switched on (when off) at the text.
    void RestorePosition(LONG lPosition) override;

    // FALSE only when the next text cannot be read.
    Boolean AddTimerMessages(MessageListCLASS& list);
    void    Suspend(MessageListCLASS* pList);
    // Takes the current text away now (with a list) or at the next idle step.
    void    EndCurrentText(MessageListCLASS* pList);
    void    Resume();
    Boolean HasPendingTimers() const { return m_bIntervalFired || m_bHoldFired; }
    void    SetCurrentId(LONG lId) { m_lCurrentId = lId; }
    LONG    GetCurrentId() const { return m_lCurrentId; }
    // A shown text was refused: the same text is read again next time.
    void StepBack();

protected:
    virtual const CHAR* m_GetResourceFilename() const = 0;
    virtual ULONG       GetInterval() const = 0;
    virtual ULONG       GetHoldTime() const = 0;
    virtual LONG        GetFirstId() = 0;
    virtual LONG        GetNextId() { return m_lCurrentId == -1 ? GetFirstId() : m_lCurrentId + 1; }
    virtual void        HideText(MessageListCLASS& list) = 0;
    virtual void        ShowText(const StrCLASS& scText, MessageListCLASS& list) = 0;

    EngineContextCLASS&  m_context;
    TimedTextLinksCLASS& m_links;

private:
    // A timer whose firing sets one flag of its controller.
    class FlagTimerCLASS final : public TimerCLASS {
    public:
        explicit FlagTimerCLASS(Boolean& bFlag) : m_bFlag(bFlag) {}
        void OnTimer(DWORD /*dwUserData*/) override { m_bFlag = TRUE; }

    private:
        Boolean& m_bFlag;
    };

    Boolean           m_bActive = FALSE;
    LONG              m_lWanted = 0;
    TextResourceCLASS m_trTextSource;
    Boolean           m_bToldNoLibrary = FALSE;  // a library that cannot be opened is told once
    LONG              m_lCurrentId = -1;
    Boolean           m_bIntervalFired = FALSE;
    Boolean           m_bHoldFired = FALSE;
    FlagTimerCLASS    m_tmrInterval{m_bIntervalFired};
    FlagTimerCLASS    m_tmrHold{m_bHoldFired};
};

// The head credits: one credit every 4.5 s, each held for 3 s, in a
// typewriter face at the bottom of the view area.
class HeadCreditsControllerCLASS final : public TimedTextControllerCLASS {
public:
    static constexpr ULONG ulINTERVAL_MS = 4500;
    static constexpr ULONG ulHOLD_MS = 3000;
    static constexpr LONG  lINTRO_FIRST_ID = 4;   // the first credit after the intro
    static constexpr LONG  lCREDIT_BOTTOM = 325;  // 5 pixels above the view's inner bottom

    // The live one of the context while it lives.
    HeadCreditsControllerCLASS(EngineContextCLASS& context, TimedTextLinksCLASS& links);
    ~HeadCreditsControllerCLASS() override;

    void SetFirstId(LONG lId) { m_lFirstIdOverride = lId; }
    // FALSE while the controller is off or the application refuses credits.
    Boolean CanShowCredit() { return IsActive() && m_links.CanShowHeadCredit(); }
    // The live head-credits controller of the context; null when there is
    // none.
    static HeadCreditsControllerCLASS* Of(EngineContextCLASS& context);
    // The context's links no longer name it (another took its place, or
    // they went first).
    void LeaveLinks() { m_pLinksEntry = nullptr; }

protected:
    const CHAR* m_GetResourceFilename() const override { return "slC.dll"; }
    ULONG       GetInterval() const override { return ulINTERVAL_MS; }
    ULONG       GetHoldTime() const override { return ulHOLD_MS; }
    LONG        GetFirstId() override;
    void        HideText(MessageListCLASS& list) override;
    void        ShowText(const StrCLASS& scText, MessageListCLASS& list) override;

private:
    FontCLASS                  m_fntHead;
    Boolean                    m_bShownOnce = FALSE;
    LONG                       m_lFirstIdOverride = -1;
    EngineTimedTextLinksCLASS* m_pLinksEntry = nullptr;  // the context's links naming it; null: none
};

// The subliminal messages: every 6 s, a text whose number range the three
// subliminal variables choose, flashed in the middle of the screen; about
// one interval in four shows nothing.
class SubliminalControllerCLASS final : public TimedTextControllerCLASS {
public:
    static constexpr ULONG ulINTERVAL_MS = 6000;
    static constexpr ULONG ulFONT_HEIGHT = 20;

    SubliminalControllerCLASS(EngineContextCLASS& context, TimedTextLinksCLASS& links)
        : TimedTextControllerCLASS(context, links)
    {
    }

    void SetWanted(LONG /*lWanted*/) override {}
    LONG IsWanted() override { return m_links.GetSubliminalMessages(); }

protected:
    const CHAR* m_GetResourceFilename() const override { return "slS.dll"; }
    ULONG       GetInterval() const override { return ulINTERVAL_MS; }
    ULONG       GetHoldTime() const override { return 0; }
    LONG        GetFirstId() override { return 1; }
    LONG        GetNextId() override;
    void        HideText(MessageListCLASS& /*list*/) override {}
    void        ShowText(const StrCLASS& scText, MessageListCLASS& list) override;
};
