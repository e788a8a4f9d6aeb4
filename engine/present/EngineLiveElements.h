#pragma once

#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"

// Calls fn on every live element of the kind that is of class T, over a
// copy of the kind's list, so that fn may post or remove freely. Nothing
// without a controller.
template <class T, class F>
void ForEachLive(EngineContextCLASS& context, LONG lKind, F fn)
{
    EngineControllerCLASS* pController = context.Controller();
    if (pController == nullptr)
        return;
    EngineControllerCLASS::ElementList live(pController->GetList(lKind));
    qfEach(live, [&](EngineElementCLASS* pElement) {
        if (auto* pTyped = dynamic_cast<T*>(pElement))
            fn(*pTyped);
        return FALSE;
    });
}
