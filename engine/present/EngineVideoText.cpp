#include "engine/present/EngineVideoText.h"

#include <algorithm>
#include <memory>

#include "engine/app/EngineDelayedListCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineInterimContext.h"
#include "engine/present/EngineTextElementCLASS.h"
#include "engine/present/EngineTimedTextLinksCLASS.h"
#include "lib/imaging/FontCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"
#include "lib/platform/TimerCLASS.h"
#include "lib/core/AssertFailed.h"

namespace EngineVideoText {

namespace {

// Marks a typing step as due for the element it was started for.
class TypingTimerCLASS final : public TimerCLASS {
public:
    void                    OnTimer(DWORD /*dwUserData*/) override;
    EngineTextElementCLASS* m_pElement = nullptr;
};

// Hands the element's activation to the next frame 200 ms after the start;
// that frame starts the typing timer. Owns the element until then.
class ShowTimerCLASS final : public TimerCLASS {
public:
    ShowTimerCLASS(EngineTextElementCLASS* pElement, TimerCLASS& typing)
        : TimerCLASS(MilliSecCLASS(ulSHOW_DELAY_MS), FALSE), m_pElement(pElement), m_typing(typing)
    {
    }
    ShowTimerCLASS(const ShowTimerCLASS&) = delete;
    ShowTimerCLASS& operator=(const ShowTimerCLASS&) = delete;
    ~ShowTimerCLASS() override
    {
        Kill();
        delete m_pElement;
    }
    void OnTimer(DWORD dwUserData) override;

private:
    EngineTextElementCLASS* m_pElement;
    TimerCLASS&             m_typing;
};

struct State {
    StrCLASS                        scText;
    RectCLASS                       rcText;
    ULONG                           ulShown = 0;
    FontCLASS                       fnt;
    TypingTimerCLASS                typing;
    std::unique_ptr<ShowTimerCLASS> pShow;
    // The element a due step types into; null when none is due.
    EngineTextElementCLASS* pCurrent = nullptr;
};

State& Video()
{
    static State s_state;
    return s_state;
}

void StartTyping(EngineTextElementCLASS* pElement)
{
    TypingTimerCLASS& typing = Video().typing;
    typing.Kill();
    typing.m_pElement = pElement;
    (void)typing.SetDuration(MilliSecCLASS(ulTICK_MS));
    typing.SetPeriodic(FALSE);
    typing.SetResolution(MilliSecCLASS(ulTICK_MS));
}

void TypingTimerCLASS::OnTimer(DWORD /*dwUserData*/)
{
    Video().pCurrent = m_pElement;
    if (SLEngineAppCLASS* pApp = SLEngineAppCLASS::GetEngineApp())
        pApp->SetVideoText(TRUE);
}

void ShowTimerCLASS::OnTimer(DWORD /*dwUserData*/)
{
    State& video = Video();
    // The element is the controller's from its activation on.
    EngineTextElementCLASS* pElement = m_pElement;
    m_pElement = nullptr;
    std::unique_ptr<ShowTimerCLASS> pSelf = std::move(video.pShow);
    auto                            pList = std::make_unique<OwningMessageListCLASS>();
    pList->PostObjectMessage(pElement);
    StartTyping(pElement);
    SLEngineAppCLASS* pApp = SLEngineAppCLASS::GetEngineApp();
    if (pApp == nullptr) {
        // No frame will deliver it; the timer itself goes with the next
        // start or the release.
        pList->DeleteMessages();
        delete pElement;
        video.typing.m_pElement = nullptr;
        video.pShow = std::move(pSelf);
        return;
    }
    pApp->QueueTimerRecord(EngineTimerRecordCLASS(std::move(pSelf), std::move(pList), &m_typing));
}

// Shows the first characters of the text, in a picture the size of the
// whole text so that it does not move as it grows.
void ShowTyped(EngineTextElementCLASS& element)
{
    State&               video = Video();
    const ULONG          ulLength = video.scText.GetLength();
    const StrCLASS       scShown = video.ulShown >= ulLength ? video.scText : video.scText.Left(video.ulShown);
    const Boolean        bShown = element.IsShown();
    EngineGraphicsCLASS* pGraphics = EngineTimedTextLinksCLASS::Get().GetGraphics();
    if (bShown && pGraphics != nullptr)
        pGraphics->ShowTimedText(&element, FALSE);
    element.SetText(scShown, video.fnt, RgbColorCLASS(RgbColorCLASS::Rgb_White));
    (void)element.GetTextImage().SetRect(video.rcText);
    if (bShown && pGraphics != nullptr)
        pGraphics->ShowTimedText(&element, TRUE);
}

}  // namespace

Boolean Start(const StrCLASS& scText)
{
    State& video = Video();
    // A text still being typed makes way for the new one.
    EngineControllerCLASS* pController = EngineKernelHostCLASS::Get().GetEngineController();
    SLEngineAppCLASS*      pApp = SLEngineAppCLASS::GetEngineApp();
    if (EngineTextElementCLASS* pEarlier = video.typing.m_pElement;
        pEarlier != nullptr && pController != nullptr && pController->Contains(pEarlier) && pApp != nullptr &&
        pApp->EngineController() != nullptr) {
        MessageListCLASS list;
        list.PostType11Message(0, pEarlier);
        list.PostType1Message(pEarlier);
        pApp->EngineController()->AppendMessages(list);
    }
    Reset();
    video.pShow.reset();
    auto* pElement = new EngineTextElementCLASS(EngineInterimContext(), EngineTimedTextLinksCLASS::Get().GetGraphics());
    if (!video.fnt.IsLoaded())
        Check(video.fnt.Load(FontCLASS::Font_Courier, ulFONT_HEIGHT, FALSE, FALSE, FontCLASS::FontCharSet_ASCII) != FALSE,
              "fntText.Load(FontCLASS::Font_Courier,ulVIDEO_TEXT_FONT_HEIGHT)");
    pElement->SetTextMode(0);
    pElement->SetAlignment(1);
    pElement->SetShadow(TRUE);
    video.scText = scText;
    pElement->SetText(scText, video.fnt, RgbColorCLASS(RgbColorCLASS::Rgb_White));
    video.rcText = pElement->GetTextImage().GetRect();
    pElement->SetPosition(PointCLASS(rcVIEW_AREA.Left() + lMARGIN,
                                     rcVIEW_AREA.Bottom() - lMARGIN - static_cast<LONG>(video.rcText.GetHeight())));
    video.ulShown = 0;
    ShowTyped(*pElement);
    video.pShow = std::make_unique<ShowTimerCLASS>(pElement, video.typing);
    if (!qfStartTimer(*video.pShow, "the video text's timer")) {
        video.pShow.reset();
        return FALSE;
    }
    return TRUE;
}

void Step()
{
    State& video = Video();
    if (SLEngineAppCLASS* pApp = SLEngineAppCLASS::GetEngineApp())
        pApp->SetVideoText(FALSE);
    EngineTextElementCLASS* pElement = video.pCurrent;
    video.pCurrent = nullptr;
    // An element taken away meanwhile is not typed into.
    EngineControllerCLASS* pController = EngineKernelHostCLASS::Get().GetEngineController();
    if (pElement == nullptr || pController == nullptr || !pController->Contains(pElement))
        return;
    if (video.ulShown < video.scText.GetLength()) {
        video.ulShown = std::min(video.ulShown + ulCHARS_PER_TICK, video.scText.GetLength());
        ShowTyped(*pElement);
        StartTyping(pElement);
        qfStartTimer(video.typing, "the video text's typing timer");
        return;
    }
    // The finished text stays a while, then goes.
    video.typing.m_pElement = nullptr;
    auto pList = std::make_unique<OwningMessageListCLASS>();
    pList->PostType11Message(0, pElement);
    pList->PostType1Message(pElement);
    (void)EngineDelayedListCLASS::StartChain(
        std::make_unique<EngineDelayedListCLASS>(MilliSecCLASS(ulKEEP_MS), std::move(pList), nullptr));
}

void Reset()
{
    State& video = Video();
    video.typing.Kill();
    video.typing.m_pElement = nullptr;
    video.pCurrent = nullptr;
    if (SLEngineAppCLASS* pApp = SLEngineAppCLASS::GetEngineApp())
        pApp->SetVideoText(FALSE);
}

void Release()
{
    Reset();
    State& video = Video();
    video.pShow.reset();
    video.fnt.Unload();
    video.scText = StrCLASS();
    video.ulShown = 0;
    video.rcText = RectCLASS();
}

EngineTextElementCLASS* GetElement()
{
    return Video().typing.m_pElement;
}

const StrCLASS& GetText()
{
    return Video().scText;
}

ULONG GetShownLength()
{
    return Video().ulShown;
}

RectCLASS GetTextRect()
{
    return Video().rcText;
}

}  // namespace EngineVideoText
