#include "engine/interact/EngineInteractionFactoryCLASS.h"

#include "engine/app/SLEngineAppCLASS.h"
#include "engine/interact/EngineConvListCLASS.h"
#include "engine/interact/EngineGSIconCLASS.h"
#include "engine/interact/EngineIconCLASS.h"
#include "engine/interact/EngineInteractionServicesCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineInterfaceItemCLASS.h"
#include "engine/present/EngineViewCLASS.h"

std::unique_ptr<EngineActionServicesCLASS> EngineInteractionFactoryCLASS::MakeActionServices(EngineContextCLASS& context)
{
    // A resuming view closes or shows the dialog box again.
    EngineViewCLASS::SetConversationBox(&EngineConvListCLASS::GetViewBox());
    return MakeServices(context);
}

std::unique_ptr<EngineActionServicesCLASS> EngineInteractionFactoryCLASS::MakeServices(EngineContextCLASS& context)
{
    return std::make_unique<EngineInteractionServicesCLASS>(context, &EngineInterfaceItemCLASS::GetMaker(),
                                                            GetLayoutMaker());
}

void EngineInteractionFactoryCLASS::ReleaseStatics()
{
    EnginePresentationFactoryCLASS::ReleaseStatics();
    EngineIconCLASS::ReleaseFonts();
    EngineGSIconCLASS::ReleaseAll();
    // The dialog box's graphics hold graphics worlds of this run.
    EngineConvListCLASS::ReleaseDialogGraphics();
}
