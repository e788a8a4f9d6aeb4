/*
 * Answers the timed-text controllers' questions by looking through the context at each call, with
 * a fallback where the application, controller or preferences are absent. Only the three story
 * variables and the pointer to the live head-credits controller are kept between calls. Messages
 * go to the application's controller, while live elements are looked up in the context's own, so
 * each path checks its own pointers. The two factories at the end join new controllers to these
 * links.
 */
#include "engine/present/EngineTimedTextLinksCLASS.h"

#include "engine/app/EnginePrefCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "gamedata/SLVariableCLASS.h"

EngineTimedTextLinksCLASS::EngineTimedTextLinksCLASS(EngineContextCLASS& context) : m_context(context) {}

EngineTimedTextLinksCLASS::~EngineTimedTextLinksCLASS()
{
    // Runs LeaveLinks on a controller still registered while the links' members are still alive.
    SetHeadCredits(nullptr);
}

void EngineTimedTextLinksCLASS::SetHeadCredits(HeadCreditsControllerCLASS* pCredits)
{
    // Naming the same controller again must not tell it to leave, since it stays registered.
    if (m_pHeadCredits != nullptr && m_pHeadCredits != pCredits)
        m_pHeadCredits->LeaveLinks();
    m_pHeadCredits = pCredits;
}

EngineTimedTextLinksCLASS& EngineTimedTextLinksCLASS::Of(EngineContextCLASS& context)
{
    return context.States().Get<EngineTimedTextLinksCLASS>();
}

EngineControllerCLASS* EngineTimedTextLinksCLASS::m_Controller() const
{
    return m_context.Controller();
}

void EngineTimedTextLinksCLASS::SetSubliminalVariables(SLVariableCLASS* pFirst, SLVariableCLASS* pSecond,
                                                       SLVariableCLASS* pThird)
{
    if (pFirst == nullptr || pSecond == nullptr || pThird == nullptr)
        return;
    for (std::size_t i = 0; SLVariableCLASS * pVar : {pFirst, pSecond, pThird}) {
        // The reference is taken before the slot lets go of its old one, so registering the same
        // variable again cannot drop its last reference in between.
        pVar->addRef();
        m_aVariables[i++] = pVar;
    }
}

SLVariableCLASS* EngineTimedTextLinksCLASS::GetStoryVariable(ULONG ulIndex) const
{
    // Indexes count from 1: 1 reads slot 0 and 3 reads slot 2, while 0 and 4 give null. The lower
    // bound is tested first so that 0 never reaches the subtraction.
    return ulIndex >= 1 && ulIndex <= m_aVariables.size() ? m_aVariables[ulIndex - 1].m_pObject : nullptr;
}

LONG EngineTimedTextLinksCLASS::GetSubliminalVariable(ULONG ulIndex)
{
    const SLVariableCLASS* pVariable = GetStoryVariable(ulIndex);
    // A variable not registered reads as 0, which a caller cannot tell from one whose value is 0.
    return pVariable != nullptr ? pVariable->GetLong() : 0;
}

void EngineTimedTextLinksCLASS::AppendMessages(MessageListCLASS& list)
{
    SLEngineAppCLASS* pApp = m_context.App();
    if (pApp != nullptr && pApp->EngineController() != nullptr)
        pApp->EngineController()->AppendMessages(list);
}

Boolean EngineTimedTextLinksCLASS::GetSkipIntro()
{
    EnginePrefCLASS* pPref = m_context.Preferences();
    return pPref != nullptr && pPref->GetSkipIntro();
}

Boolean EngineTimedTextLinksCLASS::GetSubliminalMessages()
{
    EnginePrefCLASS* pPref = m_context.Preferences();
    return pPref != nullptr && pPref->GetSubliminalMessages();
}

BYTE EngineTimedTextLinksCLASS::GetSubliminalLevel()
{
    // Used only without preferences, where GetSubliminalMessages answers FALSE.
    constexpr BYTE   byDEFAULT_LEVEL = 50;
    EnginePrefCLASS* pPref = m_context.Preferences();
    return pPref != nullptr ? pPref->GetSubliminalLevel() : byDEFAULT_LEVEL;
}

EngineElementCLASS* EngineTimedTextLinksCLASS::GetLastHeadCredit()
{
    EngineControllerCLASS* pController = m_Controller();
    if (pController == nullptr)
        return nullptr;
    auto& credits = pController->GetList(Kind_CreditsText);
    // With three credits this is index 2; the count is tested first because an empty list has no
    // last index.
    return credits.GetCount() != 0 ? credits.GetAt(credits.GetCount() - 1) : nullptr;
}

EngineGraphicsCLASS* EngineTimedTextLinksCLASS::GetGraphics()
{
    return m_context.Graphics();
}

Boolean EngineTimedTextLinksCLASS::CanShowHeadCredit()
{
    SLEngineAppCLASS*      pApp = m_context.App();
    EngineControllerCLASS* pController = m_Controller();
    if (pApp == nullptr || pController == nullptr || pApp->EngineController() == nullptr)
        return FALSE;
    TimedTextSourceCLASS* pCredits = pApp->HeadCreditsController();
    if (pCredits == nullptr || !pCredits->IsActive() || pApp->EngineController()->IsGameControlPending())
        return FALSE;
    // A conversation list blocks the credit by being live at all, whether or not it is shown.
    if (pController->GetList(Kind_ConvList).GetCount() != 0)
        return FALSE;
    auto& layouts = pController->GetList(Kind_IFaceLayout);
    for (ULONG i = 0; i < layouts.GetCount(); ++i) {
        EngineElementCLASS* pLayout = layouts.GetAt(i);
        // Hidden layouts do not count, nor does the credits layout itself. With that one shown and
        // another hidden the credit may appear; once the other is shown it may not.
        if (pLayout->GetID() != idCREDITS_LAYOUT && pLayout->IsShown())
            return FALSE;
    }
    return TRUE;
}

std::unique_ptr<TimedTextSourceCLASS> qfMakeHeadCreditsController(EngineContextCLASS& context)
{
    // Both factories pass the same links object, which the context owns, so the context's links
    // serve the head credits and the subliminal texts alike.
    return std::make_unique<HeadCreditsControllerCLASS>(context, EngineTimedTextLinksCLASS::Of(context));
}

std::unique_ptr<TimedTextSourceCLASS> qfMakeSubliminalController(EngineContextCLASS& context)
{
    return std::make_unique<SubliminalControllerCLASS>(context, EngineTimedTextLinksCLASS::Of(context));
}
