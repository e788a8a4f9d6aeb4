#include "engine/present/EngineVideoText.h"

#include <algorithm>
#include <memory>

#include "engine/app/EngineDelayedListCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineTextElementCLASS.h"
#include "lib/imaging/FontCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"
#include "lib/platform/TimerCLASS.h"
#include "lib/core/AssertFailed.h"

// The video text of one engine context: the text, how much of it shows,
// its font and rectangle, the typing timer and the timer of the pending
// show. Its destruction kills both timers and deletes an element not yet
// shown.
class EngineVideoTextCLASS final {
public:
    explicit EngineVideoTextCLASS(EngineContextCLASS& context) : context(context) {}
    EngineVideoTextCLASS(const EngineVideoTextCLASS&) = delete;
    EngineVideoTextCLASS& operator=(const EngineVideoTextCLASS&) = delete;
    ~EngineVideoTextCLASS();

    static EngineVideoTextCLASS& Of(EngineContextCLASS& context)
    {
        return context.States().Get<EngineVideoTextCLASS>();
    }

    // Marks a typing step as due for the element it was started for.
    class TypingTimerCLASS final : public TimerCLASS {
    public:
        explicit TypingTimerCLASS(EngineVideoTextCLASS& video) : m_video(video) {}
        void                    OnTimer(DWORD /*dwUserData*/) override;
        EngineTextElementCLASS* m_pElement = nullptr;

    private:
        EngineVideoTextCLASS& m_video;
    };

    // Hands the element's activation to the next frame 200 ms after the
    // start; that frame starts the typing timer. Owns the element until
    // then.
    class ShowTimerCLASS final : public TimerCLASS {
    public:
        ShowTimerCLASS(EngineVideoTextCLASS& video, EngineTextElementCLASS* pElement)
            : TimerCLASS(MilliSecCLASS(EngineVideoText::ulSHOW_DELAY_MS), FALSE), m_video(video), m_pElement(pElement)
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
        EngineVideoTextCLASS&   m_video;
        EngineTextElementCLASS* m_pElement;
    };

    void StartTyping(EngineTextElementCLASS* pElement);
    // Shows the first characters of the text, in a picture the size of the
    // whole text so that it does not move as it grows.
    void ShowTyped(EngineTextElementCLASS& element);

    EngineContextCLASS&             context;
    StrCLASS                        scText;
    RectCLASS                       rcText;
    ULONG                           ulShown = 0;
    FontCLASS                       fnt;
    TypingTimerCLASS                typing{*this};
    std::unique_ptr<ShowTimerCLASS> pShow;
    // The element a due step types into; null when none is due.
    EngineTextElementCLASS* pCurrent = nullptr;
};

EngineVideoTextCLASS::~EngineVideoTextCLASS()
{
    typing.Kill();
    pShow.reset();
}

void EngineVideoTextCLASS::StartTyping(EngineTextElementCLASS* pElement)
{
    typing.Kill();
    typing.m_pElement = pElement;
    (void)typing.SetDuration(MilliSecCLASS(EngineVideoText::ulTICK_MS));
    typing.SetPeriodic(FALSE);
    typing.SetResolution(MilliSecCLASS(EngineVideoText::ulTICK_MS));
}

void EngineVideoTextCLASS::TypingTimerCLASS::OnTimer(DWORD /*dwUserData*/)
{
    m_video.pCurrent = m_pElement;
    if (SLEngineAppCLASS* pApp = m_video.context.App())
        pApp->SetVideoText(TRUE);
}

void EngineVideoTextCLASS::ShowTimerCLASS::OnTimer(DWORD /*dwUserData*/)
{
    EngineVideoTextCLASS& video = m_video;
    // The element is the controller's from its activation on.
    EngineTextElementCLASS* pElement = m_pElement;
    m_pElement = nullptr;
    std::unique_ptr<ShowTimerCLASS> pSelf = std::move(video.pShow);
    auto                            pList = std::make_unique<OwningMessageListCLASS>();
    pList->PostObjectMessage(pElement);
    video.StartTyping(pElement);
    SLEngineAppCLASS* pApp = video.context.App();
    if (pApp == nullptr) {
        // No frame will deliver it; the timer itself goes with the next
        // start or the context.
        pList->DeleteMessages();
        delete pElement;
        video.typing.m_pElement = nullptr;
        video.pShow = std::move(pSelf);
        return;
    }
    pApp->QueueTimerRecord(EngineTimerRecordCLASS(std::move(pSelf), std::move(pList), &video.typing));
}

void EngineVideoTextCLASS::ShowTyped(EngineTextElementCLASS& element)
{
    const ULONG          ulLength = scText.GetLength();
    const StrCLASS       scShown = ulShown >= ulLength ? scText : scText.Left(ulShown);
    const Boolean        bShown = element.IsShown();
    EngineGraphicsCLASS* pGraphics = context.Graphics();
    if (bShown && pGraphics != nullptr)
        pGraphics->ShowTimedText(&element, FALSE);
    element.SetText(scShown, fnt, RgbColorCLASS(RgbColorCLASS::Rgb_White));
    (void)element.GetTextImage().SetRect(rcText);
    if (bShown && pGraphics != nullptr)
        pGraphics->ShowTimedText(&element, TRUE);
}

namespace EngineVideoText {

Boolean Start(EngineContextCLASS& context, const StrCLASS& scText)
{
    EngineVideoTextCLASS& video = EngineVideoTextCLASS::Of(context);
    // A text still being typed makes way for the new one.
    EngineControllerCLASS* pController = context.Controller();
    SLEngineAppCLASS*      pApp = context.App();
    if (EngineTextElementCLASS* pEarlier = video.typing.m_pElement;
        pEarlier != nullptr && pController != nullptr && pController->Contains(pEarlier) && pApp != nullptr &&
        pApp->EngineController() != nullptr) {
        MessageListCLASS list;
        list.PostType11Message(0, pEarlier);
        list.PostType1Message(pEarlier);
        pApp->EngineController()->AppendMessages(list);
    }
    Reset(context);
    video.pShow.reset();
    auto* pElement = new EngineTextElementCLASS(context, context.Graphics());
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
    video.ShowTyped(*pElement);
    video.pShow = std::make_unique<EngineVideoTextCLASS::ShowTimerCLASS>(video, pElement);
    if (!qfStartTimer(*video.pShow, "the video text's timer")) {
        video.pShow.reset();
        return FALSE;
    }
    return TRUE;
}

void Step(EngineContextCLASS& context)
{
    EngineVideoTextCLASS& video = EngineVideoTextCLASS::Of(context);
    if (SLEngineAppCLASS* pApp = context.App())
        pApp->SetVideoText(FALSE);
    EngineTextElementCLASS* pElement = video.pCurrent;
    video.pCurrent = nullptr;
    // An element taken away meanwhile is not typed into.
    EngineControllerCLASS* pController = context.Controller();
    if (pElement == nullptr || pController == nullptr || !pController->Contains(pElement))
        return;
    if (video.ulShown < video.scText.GetLength()) {
        video.ulShown = std::min(video.ulShown + ulCHARS_PER_TICK, video.scText.GetLength());
        video.ShowTyped(*pElement);
        video.StartTyping(pElement);
        qfStartTimer(video.typing, "the video text's typing timer");
        return;
    }
    // The finished text stays a while, then goes.
    video.typing.m_pElement = nullptr;
    auto pList = std::make_unique<OwningMessageListCLASS>();
    pList->PostType11Message(0, pElement);
    pList->PostType1Message(pElement);
    (void)EngineDelayedListCLASS::StartChain(
        std::make_unique<EngineDelayedListCLASS>(context, MilliSecCLASS(ulKEEP_MS), std::move(pList), nullptr));
}

void Reset(EngineContextCLASS& context)
{
    // Nothing to stop in a context that never had a video text.
    if (EngineVideoTextCLASS* pVideo = context.States().Find<EngineVideoTextCLASS>()) {
        pVideo->typing.Kill();
        pVideo->typing.m_pElement = nullptr;
        pVideo->pCurrent = nullptr;
    }
    if (SLEngineAppCLASS* pApp = context.App())
        pApp->SetVideoText(FALSE);
}

EngineTextElementCLASS* GetElement(EngineContextCLASS& context)
{
    return EngineVideoTextCLASS::Of(context).typing.m_pElement;
}

const StrCLASS& GetText(EngineContextCLASS& context)
{
    return EngineVideoTextCLASS::Of(context).scText;
}

ULONG GetShownLength(EngineContextCLASS& context)
{
    return EngineVideoTextCLASS::Of(context).ulShown;
}

RectCLASS GetTextRect(EngineContextCLASS& context)
{
    return EngineVideoTextCLASS::Of(context).rcText;
}

}  // namespace EngineVideoText
