// What the kernel asks of the engine application while it lives, answered
// from the application's modules and the presentation's factory.
#include "engine/app/EngineActionCLASS.h"
#include "engine/app/EngineTitleCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineToolModeCLASS.h"
#include "engine/kernel/PlayAssetPass.h"

// These are the same offsets that the free GetCursorPosInView takes off the cursor position.
PointCLASS SLEngineAppCLASS::KernelHost::GetViewOrigin()
{
    return PointCLASS(m_app.m_iViewOriginX, m_app.m_iViewOriginY);
}

PointCLASS SLEngineAppCLASS::KernelHost::GetCursorPosInView()
{
    // The leading :: is needed, as the plain name would find this member, which takes no argument.
    // With the view at (80, 60), a cursor at (100, 100) gives (20, 40).
    return ::GetCursorPosInView(&m_app);
}

// Null stands for two cases, no message queue yet or a queue without a controller, so the members
// below that use this need only one test.
EngineControllerCLASS* SLEngineAppCLASS::KernelHost::GetEngineController()
{
    return m_app.m_pEngineController != nullptr ? m_app.m_pEngineController->GetController() : nullptr;
}

Boolean SLEngineAppCLASS::KernelHost::IsRestoring()
{
    return m_app.m_EngineGameState.IsRestoring();
}

LONG SLEngineAppCLASS::KernelHost::GetTriggerMode()
{
    return m_app.m_EngineGameState.GetTriggerMode();
}

Boolean SLEngineAppCLASS::KernelHost::ExchangeRestoring(Boolean bRestoring)
{
    return m_app.m_EngineGameState.ExchangeRestoring(bRestoring);
}

// Without a controller there are no elements to go through, and the call does nothing.
void SLEngineAppCLASS::KernelHost::TaskPlayingMovies(Boolean bAll)
{
    if (EngineControllerCLASS* pController = GetEngineController())
        qfTaskPlayingMovies(*pController, bAll);
}

void SLEngineAppCLASS::KernelHost::StartPendingPlayAssets()
{
    if (EngineControllerCLASS* pController = GetEngineController())
        qfStartPendingPlayAssets(*pController);
}

// Before the graphics exist, no point counts as inside the box, so the kernel may ask at any stage
// of start-up.
Boolean SLEngineAppCLASS::KernelHost::IsInDialogBox(const PointCLASS& pt)
{
    return m_app.m_pEngineGraphics != nullptr && m_app.m_pEngineGraphics->IsInDialogBox(pt);
}

Boolean SLEngineAppCLASS::KernelHost::IsInDialogHistory(const PointCLASS& pt)
{
    return m_app.m_pEngineGraphics != nullptr && m_app.m_pEngineGraphics->IsInDialogHistory(pt);
}

QuorID SLEngineAppCLASS::KernelHost::GetDialogEntryAt(DialogQuery query, const PointCLASS& pt)
{
    // An ID of 0 means no entry, and is also the answer while there are no graphics.
    return m_app.m_pEngineGraphics != nullptr ? m_app.m_pEngineGraphics->GetDialogEntryAt(query, pt) : 0;
}

// The default is the reverse of the dialog questions above: without the association of variables,
// every object counts as enabled.
Boolean SLEngineAppCLASS::KernelHost::IsEnabledByClass(LONG lClassID, QuorID id)
{
    return m_app.m_pVarEnAssoc == nullptr || m_app.m_pVarEnAssoc->IsEnabledByClass(lClassID, id);
}

SLVariableCLASS* SLEngineAppCLASS::KernelHost::GetInventoryUseVariable()
{
    // Something is in hand while a tool element holds a tool mode other
    // than "nothing"; the title's selection variable then names the item.
    constexpr LONG            lNOTHING_IN_HAND = 7;
    // Only the first element of the kind is looked at.
    EngineControllerCLASS*    pController = GetEngineController();
    const EngineElementCLASS* pTool = pController != nullptr ? pController->GetFirstOfKind(Kind_SelInv) : nullptr;
    // The test for null comes before qfToolMode is called. A tool in mode 7 gives null just as a
    // missing tool does, so the caller cannot tell the two apart.
    return pTool != nullptr && qfToolMode(pTool) != lNOTHING_IN_HAND ? EngineTitleCLASS::GetSelectionVariable(m_app.Context())
                                                                     : nullptr;
}

// Without the association the choice falls to the base class. Its name is spelled out because the
// plain call would come back to this override without end.
SLAssetRefCLASS* SLEngineAppCLASS::KernelHost::FirstEnabledAssetRef(SLAssetRefListCLASS& list)
{
    if (m_app.m_pVarEnAssoc == nullptr)
        return EngineKernelHostCLASS::FirstEnabledAssetRef(list);
    return m_app.m_pVarEnAssoc->FirstEnabledAssetRef(&list);
}

EngineElementCLASS* SLEngineAppCLASS::KernelHost::CreateAssetRef(SLAssetRefCLASS* pRef, Boolean bFlag)
{
    // Both the factory and its presentation part may be absent, and the kernel then gets null
    // instead of an element. A caller must test the result.
    PresentationMemberFactoryCLASS* pPresentation =
        m_app.m_pFactory != nullptr ? m_app.m_pFactory->GetPresentation() : nullptr;
    return pPresentation != nullptr ? pPresentation->CreateAssetRef(pRef, bFlag) : nullptr;
}

EngineElementCLASS* SLEngineAppCLASS::KernelHost::CreateCursor(SLCursorCLASS* pCursor)
{
    PresentationMemberFactoryCLASS* pPresentation =
        m_app.m_pFactory != nullptr ? m_app.m_pFactory->GetPresentation() : nullptr;
    return pPresentation != nullptr ? pPresentation->CreateCursor(pCursor) : nullptr;
}

// Unlike the two members above, this one needs no presentation factory, so it does not answer
// null. The new action is not kept here and passes to the caller; FireTitleActivationTriggers, for
// one, posts it as an object message.
EngineElementCLASS* SLEngineAppCLASS::KernelHost::CreateEngineAction(SLActionCLASS* pAction, SLTriggerCLASS* pTrigger)
{
    return new EngineActionCLASS(m_app.Context(), pAction, pTrigger);
}
