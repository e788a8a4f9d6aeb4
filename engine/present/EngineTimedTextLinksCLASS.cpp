#include "engine/present/EngineTimedTextLinksCLASS.h"

#include <array>

#include "engine/app/SLEngineAppCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "lib/persist/tPersistentRef.h"

namespace {

EngineControllerCLASS* Controller()
{
    SLEngineAppCLASS* pApp = SLEngineAppCLASS::GetEngineApp();
    if (pApp == nullptr || pApp->EngineController() == nullptr)
        return nullptr;
    return pApp->EngineController()->GetController();
}

EnginePrefCLASS* Pref()
{
    SLEngineAppCLASS* pApp = SLEngineAppCLASS::GetEngineApp();
    return pApp != nullptr ? pApp->GamePref() : nullptr;
}

}  // namespace

namespace {

std::array<tPersistentRef<SLVariableCLASS>, 3>& SubliminalVariables()
{
    static std::array<tPersistentRef<SLVariableCLASS>, 3> s_vars;
    return s_vars;
}

}  // namespace

void EngineTimedTextLinksCLASS::SetSubliminalVariables(SLVariableCLASS* pFirst, SLVariableCLASS* pSecond,
                                                       SLVariableCLASS* pThird)
{
    if (pFirst == nullptr || pSecond == nullptr || pThird == nullptr)
        return;
    auto& vars = SubliminalVariables();
    for (std::size_t i = 0; SLVariableCLASS * pVar : {pFirst, pSecond, pThird}) {
        pVar->addRef();
        vars[i++] = pVar;
    }
}

void EngineTimedTextLinksCLASS::ReleaseSubliminalVariables()
{
    for (tPersistentRef<SLVariableCLASS>& var : SubliminalVariables())
        var.Release();
}

SLVariableCLASS* EngineTimedTextLinksCLASS::GetStoryVariable(ULONG ulIndex)
{
    const auto& vars = SubliminalVariables();
    return ulIndex >= 1 && ulIndex <= vars.size() ? vars[ulIndex - 1].m_pObject : nullptr;
}

LONG EngineTimedTextLinksCLASS::GetSubliminalVariable(ULONG ulIndex)
{
    const SLVariableCLASS* pVariable = GetStoryVariable(ulIndex);
    return pVariable != nullptr ? pVariable->GetLong() : 0;
}

EngineTimedTextLinksCLASS& EngineTimedTextLinksCLASS::Get()
{
    static EngineTimedTextLinksCLASS links;
    return links;
}

void EngineTimedTextLinksCLASS::AppendMessages(MessageListCLASS& list)
{
    SLEngineAppCLASS* pApp = SLEngineAppCLASS::GetEngineApp();
    if (pApp != nullptr && pApp->EngineController() != nullptr)
        pApp->EngineController()->AppendMessages(list);
}

Boolean EngineTimedTextLinksCLASS::GetSkipIntro()
{
    EnginePrefCLASS* pPref = Pref();
    return pPref != nullptr && pPref->GetSkipIntro();
}

Boolean EngineTimedTextLinksCLASS::GetSubliminalMessages()
{
    EnginePrefCLASS* pPref = Pref();
    return pPref != nullptr && pPref->GetSubliminalMessages();
}

BYTE EngineTimedTextLinksCLASS::GetSubliminalLevel()
{
    constexpr BYTE   byDEFAULT_LEVEL = 50;
    EnginePrefCLASS* pPref = Pref();
    return pPref != nullptr ? pPref->GetSubliminalLevel() : byDEFAULT_LEVEL;
}

EngineElementCLASS* EngineTimedTextLinksCLASS::GetLastHeadCredit()
{
    EngineControllerCLASS* pController = Controller();
    if (pController == nullptr)
        return nullptr;
    auto& credits = pController->GetList(Kind_CreditsText);
    return credits.GetCount() != 0 ? credits.GetAt(credits.GetCount() - 1) : nullptr;
}

EngineGraphicsCLASS* EngineTimedTextLinksCLASS::GetGraphics()
{
    SLEngineAppCLASS* pApp = SLEngineAppCLASS::GetEngineApp();
    return pApp != nullptr ? dynamic_cast<EngineGraphicsCLASS*>(pApp->EngineGraphics()) : nullptr;
}

Boolean EngineTimedTextLinksCLASS::CanShowHeadCredit()
{
    SLEngineAppCLASS*      pApp = SLEngineAppCLASS::GetEngineApp();
    EngineControllerCLASS* pController = Controller();
    if (pApp == nullptr || pController == nullptr)
        return FALSE;
    TimedTextSourceCLASS* pCredits = pApp->HeadCreditsController();
    if (pCredits == nullptr || !pCredits->IsActive() || pApp->EngineController()->IsGameControlPending())
        return FALSE;
    if (pController->GetList(Kind_ConvList).GetCount() != 0)
        return FALSE;
    auto& layouts = pController->GetList(Kind_IFaceLayout);
    for (ULONG i = 0; i < layouts.GetCount(); ++i) {
        EngineElementCLASS* pLayout = layouts.GetAt(i);
        if (pLayout->GetID() != idCREDITS_LAYOUT && pLayout->IsShown())
            return FALSE;
    }
    return TRUE;
}

std::unique_ptr<TimedTextSourceCLASS> qfMakeHeadCreditsController()
{
    return std::make_unique<HeadCreditsControllerCLASS>(EngineTimedTextLinksCLASS::Get());
}

std::unique_ptr<TimedTextSourceCLASS> qfMakeSubliminalController()
{
    return std::make_unique<SubliminalControllerCLASS>(EngineTimedTextLinksCLASS::Get());
}
