/*
 * Runs texts on timers: a base controller owns an interval timer and a hold timer, and two derived
 * controllers decide which library, ids and look the texts get. SetActive opens the library and
 * starts the interval timer; a timer that fires only sets a flag, and the next AddTimerMessages
 * call turns the flags into messages through HideText, GetNextId and ShowText. Suspend and
 * EndCurrentText set the hold flag themselves, so taking a text away follows the same path as a
 * hold time that ran out. m_lCurrentId carries the position, with -1 for no text yet.
 */
#include "engine/present/TimedTextControllerCLASS.h"

#include <string>
#include <utility>

#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineTimedTextLinksCLASS.h"
#include "engine/present/EngineTextElementCLASS.h"
#include "engine/kernel/EngineRandom.h"
#include "host/Host.h"
#include "lib/imaging/RgbColorCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/platform/TimerCLASS.h"

namespace {

constexpr const CHAR* pszHEADCREDITS_FONT_NAME = "Typist";
constexpr ULONG       ulHEADCREDITS_LOAD_HEIGHT = 12;
constexpr ULONG       ulHEADCREDITS_FONT_HEIGHT = 18;
constexpr LONG        lSUBLIMINAL_BOTTOM = 240;  // the screen's middle line

}  // namespace

TimedTextControllerCLASS::TimedTextControllerCLASS(EngineContextCLASS& context, TimedTextLinksCLASS& links)
    : m_context(context), m_links(links)
{
}

TimedTextControllerCLASS::~TimedTextControllerCLASS()
{
    // The call-backs write to flags inside this object, so both timers stop before its members go.
    m_tmrInterval.Kill();
    m_tmrHold.Kill();
}

void TimedTextControllerCLASS::RestorePosition(LONG lPosition)
{
    // Switching on resets the id to -1, so the position is stored after it; with the base
    // GetNextId, position 6 makes text 7 the next one.
    SetActive(TRUE);
    m_lCurrentId = lPosition;
}

void TimedTextControllerCLASS::SetActive(Boolean bActive)
{
    // Any non-zero value counts as on, so it is brought to TRUE before the comparison below.
    bActive = bActive ? TRUE : FALSE;
    if (bActive == m_bActive)
        return;
    if (!bActive) {
        // A switched-off controller keeps no timer running: nothing would
        // read its flags.
        m_tmrInterval.Kill();
        m_tmrHold.Kill();
        m_bActive = FALSE;
        m_trTextSource.SetAppModule();
        return;
    }
    // A library that cannot be opened leaves no texts: the first due text
    // then fails and the application switches the controller off. That is
    // told once, since a title may come without the library.
    if (!m_trTextSource.Open(m_links.GetLibrarySpec(m_GetResourceFilename())) && !m_bToldNoLibrary) {
        m_bToldNoLibrary = TRUE;
        host::LogProblem(std::string("the library ") + m_GetResourceFilename() +
                         " could not be opened; its texts will not show");
    }
    (void)m_tmrInterval.SetDuration(MilliSecCLASS(GetInterval()));
    m_tmrInterval.SetPeriodic(TRUE);
    if (GetHoldTime() > 0) {
        (void)m_tmrHold.SetDuration(MilliSecCLASS(GetHoldTime()));
        m_tmrHold.SetPeriodic(FALSE);
    }
    m_tmrInterval.Kill();
    m_tmrHold.Kill();
    m_bIntervalFired = FALSE;
    // Counting the hold time as over makes the first idle step call HideText, which clears away a
    // text left from before.
    m_bHoldFired = TRUE;
    m_lCurrentId = -1;
    m_bActive = TRUE;
    qfStartTimer(m_tmrInterval, "the timed text's interval timer");
}

Boolean TimedTextControllerCLASS::AddTimerMessages()
{
    MessageListCLASS list;
    const Boolean    bOk = AddTimerMessages(list);
    // The list is appended after a failed read too, since HideText may already have posted into
    // it.
    m_links.AppendMessages(list);
    return bOk;
}

Boolean TimedTextControllerCLASS::AddTimerMessages(MessageListCLASS& list)
{
    if (!m_bIntervalFired && !m_bHoldFired)
        return TRUE;
    // Either flag hides the old text first; a head credit goes about 3 s after it appeared, and
    // the next is due at 4.5 s.
    HideText(list);
    m_bHoldFired = FALSE;
    if (!m_bIntervalFired)
        return TRUE;
    const LONG lId = GetNextId();
    // The id moves on before the read, so a text that cannot be read still counts; the interval
    // flag then stays set and the step stays due.
    m_lCurrentId = lId;
    StrCLASS scText;
    if (lId < 0 || !m_trTextSource.ReadText(static_cast<ULONG>(lId), scText))
        return FALSE;
    ShowText(scText, list);
    if (GetHoldTime() > 0)
        qfStartTimer(m_tmrHold, "the timed text's hold timer");
    m_bIntervalFired = FALSE;
    return TRUE;
}

LLONG TimedTextControllerCLASS::MsUntilDue()
{
    if (HasPendingTimers())
        return 0;
    // -1 stands for no running timer; with 1200 ms left on the interval and 300 ms on the hold the
    // answer is 300.
    LLONG llDue = -1;
    for (const TimerCLASS* pTimer : {static_cast<const TimerCLASS*>(&m_tmrInterval), static_cast<const TimerCLASS*>(&m_tmrHold)}) {
        if (!pTimer->IsRunning())
            continue;
        const LLONG llMs = static_cast<LLONG>(pTimer->GetTimeRemaining().Get());
        if (llDue < 0 || llMs < llDue)
            llDue = llMs;
    }
    return llDue;
}

void TimedTextControllerCLASS::Suspend(MessageListCLASS* pList)
{
    if (!m_bActive)
        return;
    m_tmrInterval.Kill();
    m_tmrHold.Kill();
    // A due interval is dropped and the hold counted as over, so AddTimerMessages hides the text
    // and returns before it picks a new one.
    m_bIntervalFired = FALSE;
    m_bHoldFired = TRUE;
    if (pList != nullptr)
        (void)AddTimerMessages(*pList);
}

void TimedTextControllerCLASS::EndCurrentText(MessageListCLASS* pList)
{
    m_tmrHold.Kill();
    m_bHoldFired = TRUE;
    if (pList != nullptr)
        (void)AddTimerMessages(*pList);
}

void TimedTextControllerCLASS::Resume()
{
    // The id was kept while suspended, so the texts go on after the last one.
    if (m_bActive)
        qfStartTimer(m_tmrInterval, "the timed text's interval timer");
}

void TimedTextControllerCLASS::SuspendTimers(Boolean bSuspend)
{
    if (bSuspend)
        Suspend(nullptr);
    else
        Resume();
}

void TimedTextControllerCLASS::StepBack()
{
    // Id 5 becomes 4, so the base GetNextId gives 5 again; 0 is not lowered, as -1 would mean a
    // fresh start.
    if (m_bActive && m_lCurrentId > 0)
        --m_lCurrentId;
}

HeadCreditsControllerCLASS::HeadCreditsControllerCLASS(EngineContextCLASS& context, TimedTextLinksCLASS& links)
    : TimedTextControllerCLASS(context, links)
{
    Check(m_fntHead.Load(StrCLASS(pszHEADCREDITS_FONT_NAME), ulHEADCREDITS_LOAD_HEIGHT, FALSE, FALSE, 0) != FALSE,
          "m_fntHead.Load(szHEADCREDITS_FONT_NAME)");
    m_fntHead.SetHeight(ulHEADCREDITS_FONT_HEIGHT);
    m_pLinksEntry = &EngineTimedTextLinksCLASS::Of(context);
    m_pLinksEntry->SetHeadCredits(this);
}

HeadCreditsControllerCLASS::~HeadCreditsControllerCLASS()
{
    // The entry is null once LeaveLinks was called, so a controller that was replaced does not
    // clear its successor's entry.
    if (m_pLinksEntry != nullptr)
        m_pLinksEntry->SetHeadCredits(nullptr);
}

HeadCreditsControllerCLASS* HeadCreditsControllerCLASS::Of(EngineContextCLASS& context)
{
    const EngineTimedTextLinksCLASS* pLinks = context.States().Find<EngineTimedTextLinksCLASS>();
    return pLinks != nullptr ? pLinks->GetHeadCredits() : nullptr;
}

LONG HeadCreditsControllerCLASS::GetFirstId()
{
    // Asked only while the current id is -1. An override comes first, then the mark ShowText
    // leaves, which starts later runs at 1 and not at 4.
    if (m_lFirstIdOverride != -1)
        return m_lFirstIdOverride;
    if (m_bShownOnce)
        return 1;
    return m_links.GetSkipIntro() ? 1 : lINTRO_FIRST_ID;
}

void HeadCreditsControllerCLASS::HideText(MessageListCLASS& list)
{
    EngineElementCLASS* pCredit = m_links.GetLastHeadCredit();
    if (pCredit == nullptr)
        return;
    list.PostType11Message(0, pCredit);
    list.PostType1Message(pCredit);
}

void HeadCreditsControllerCLASS::ShowText(const StrCLASS& scText, MessageListCLASS& list)
{
    m_bShownOnce = TRUE;
    auto pCredit = std::make_unique<EngineHeadCreditCLASS>(m_context, m_links.GetGraphics());
    pCredit->SetText(scText, m_fntHead, RgbColorCLASS(255, 255, 255));
    pCredit->SetShadow(TRUE);
    pCredit->SetTextMode(0);
    pCredit->SetAlignment(TextImageCLASS::Align_Center);
    pCredit->PlaceCentred(lCREDIT_BOTTOM);
    // The pointer gives the credit up with the message; this function no longer deletes it.
    list.PostObjectMessage(pCredit.release());
}

LONG SubliminalControllerCLASS::GetNextId()
{
    const LONG l1 = m_links.GetSubliminalVariable(1);
    const LONG l2 = m_links.GetSubliminalVariable(2);
    const LONG l3 = m_links.GetSubliminalVariable(3);
    // The largest variable picks the range, with ties going to 3, then 2: values 2, 2, 1 give 1 to
    // 107, and three zeros give 10000 to 10077. The current id plays no part.
    if (l3 >= l1 && l3 >= l2)
        return qfEngineRandom(10000, 10077);
    if (l2 >= l1)
        return qfEngineRandom(1, 107);
    return qfEngineRandom(20000, 20065);
}

void SubliminalControllerCLASS::ShowText(const StrCLASS& scText, MessageListCLASS& list)
{
    if (qfEngineRandom(1, 4) == 4)
        return;
    FontCLASS fntText;
    Check(fntText.Load(FontCLASS::Font_Courier, ulFONT_HEIGHT, FALSE, FALSE, 0) != FALSE,
          "fntText.Load(FontCLASS::Font_Courier,ulSUBLIMINAL_FONT_HEIGHT)");
    const BYTE byLevel = m_links.GetSubliminalLevel();
    auto       pText = std::make_unique<EngineSubliminalTextCLASS>(m_context, m_links.GetGraphics());
    pText->SetText(scText, fntText, RgbColorCLASS(byLevel, byLevel, byLevel));
    pText->SetTextMode(0);
    pText->SetAlignment(TextImageCLASS::Align_Center);
    pText->PlaceCentred(lSUBLIMINAL_BOTTOM);
    list.PostObjectMessage(pText.release());
}
