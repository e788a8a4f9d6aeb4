/*
 * Supplies a context by preferring the running application's and otherwise building one on demand,
 * owned by a static map so that the returned reference outlasts the call.
 */
#include "engine/interact/EngineInteractInterim.h"

#include <map>
#include <memory>
#include <utility>

#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"

EngineContextCLASS& InteractInterimContext()
{
    if (SLEngineAppCLASS* pApp = SLEngineAppCLASS::GetEngineApp())
        return pApp->Context();
    using Key = std::pair<EngineKernelHostCLASS*, EngineActionServicesCLASS*>;
    static std::map<Key, std::unique_ptr<EngineContextCLASS>> s_contexts;
    EngineKernelHostCLASS&               host = EngineKernelHostCLASS::Get();
    EngineActionServicesCLASS&           services = EngineActionServicesCLASS::Get();
    // A pair not met before gets an empty entry here, which the null test then fills; installing
    // another host or service object leads to a separate context.
    std::unique_ptr<EngineContextCLASS>& pContext = s_contexts[Key(&host, &services)];
    if (pContext == nullptr)
        pContext = std::make_unique<EngineContextCLASS>(host, services);
    return *pContext;
}
