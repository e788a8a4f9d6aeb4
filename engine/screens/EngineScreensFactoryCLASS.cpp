/*
 * Supplies the engine with the screens' versions of its action services, photo storing, disc swap
 * recovery and saved tool bytes. The nested classes hold no data themselves: they forward to the
 * photo viewer, the interface inventory, the hint icon and the flashlight, whose state is reached
 * through the context.
 */
#include "engine/screens/EngineScreensFactoryCLASS.h"

#include "engine/interact/EngineGSIconCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineInterfaceItemCLASS.h"
#include "engine/screens/EngineIFacePhotoView.h"
#include "engine/screens/EngineInterfaceInvCLASS.h"
#include "engine/screens/EngineScreenServicesCLASS.h"
#include "engine/screens/EngineSelFlashlightInvCLASS.h"

std::unique_ptr<EngineActionServicesCLASS> EngineScreensFactoryCLASS::MakeServices(EngineContextCLASS& context)
{
    return std::make_unique<EngineScreenServicesCLASS>(context, &EngineInterfaceItemCLASS::GetMaker(),
                                                       GetLayoutMaker());
}

void EngineScreensFactoryCLASS::PhotoStore::StorePhotos()
{
    EngineIFacePhotoView::StorePhotos();
}

void EngineScreensFactoryCLASS::DiscSwapSteps::RestoreInterface(EngineContextCLASS& context, MessageListCLASS& list)
{
    // The swap hid the inventory's items and the hint icon: the inventory
    // counts as shown again, and the icon is shown and brought up to date.
    EngineInterfaceInvCLASS::SetShowAll(context, TRUE);
    EngineControllerCLASS* pController = context.Controller();
    EngineElementCLASS*    pHint = pController != nullptr ? pController->GetFirstOfKind(Kind_GSIcon) : nullptr;
    // A missing controller or icon, or an icon already shown, ends the work here: no message is
    // posted and no update runs.
    if (pHint != nullptr && !pHint->IsShown()) {
        list.PostType11Message(1, pHint);
        EngineGSIconCLASS::Update(context, list);
    }
}

void EngineScreensFactoryCLASS::State::SaveToolBytes(SLGameStateCLASS::DisplayState& record)
{
    // Without a context the flashlight has its properties at start.
    const EngineContextCLASS*                pContext = UsedContext();
    const EngineSelFlashlightInvCLASS::Props props =
        pContext != nullptr ? EngineSelFlashlightInvCLASS::GetProps(*pContext) : EngineSelFlashlightInvCLASS::Props();
    // The order of the three bytes must match RestoreToolBytes, or old saves would be read into
    // the wrong properties.
    record[0] = props.bMaskOnly ? 1 : 0;
    record[1] = props.bLetterO ? 1 : 0;
    // The level gets one byte, so only 0 to 255 come back unchanged.
    record[2] = static_cast<BYTE>(props.lBaseLevel);
}

void EngineScreensFactoryCLASS::State::RestoreToolBytes(const SLGameStateCLASS::DisplayState& record)
{
    const EngineContextCLASS* pContext = UsedContext();
    // Without a context there is nowhere to store the properties, so the bytes are passed over.
    if (pContext == nullptr)
        return;
    EngineSelFlashlightInvCLASS::StoreProps(*pContext, record[0] != 0 ? TRUE : FALSE, record[1] != 0 ? TRUE : FALSE,
                                            static_cast<LONG>(record[2]));
}
