/*
 * Ties the interaction's helpers to a context and only then makes the action services, so these
 * start with the helpers in place.
 */
#include "engine/interact/EngineInteractionFactoryCLASS.h"

#include "engine/interact/EngineConvListCLASS.h"
#include "engine/interact/EngineInteractionServicesCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineInterfaceItemCLASS.h"
#include "engine/present/EngineViewCLASS.h"

std::unique_ptr<EngineActionServicesCLASS> EngineInteractionFactoryCLASS::MakeActionServices(EngineContextCLASS& context)
{
    // A resuming view closes or shows the dialog box again.
    EngineViewCLASS::SetConversationBox(context, &EngineConvListCLASS::GetViewBox());
    UseContext(context);
    // A second call destroys the earlier maker, so a pointer from GetMovingHotSpotMaker must not
    // be kept across it.
    m_HotSpotMaker.emplace(context);
    // GetPresentationReset is virtual; an override's object of another class is simply passed
    // over.
    if (auto* pState = dynamic_cast<EnginePresentationStateCLASS*>(GetPresentationReset()))
        pState->UseContext(context);
    return MakeServices(context);
}

std::unique_ptr<EngineActionServicesCLASS> EngineInteractionFactoryCLASS::MakeServices(EngineContextCLASS& context)
{
    return std::make_unique<EngineInteractionServicesCLASS>(context, &EngineInterfaceItemCLASS::GetMaker(),
                                                            GetLayoutMaker());
}
