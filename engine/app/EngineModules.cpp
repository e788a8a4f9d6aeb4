/*
 * Supplies the null defaults of three optional presentation services. They are defined here
 * because destroying a unique_ptr needs the complete type, and the header only forward-declares
 * two of the three.
 */
#include "engine/app/EngineModules.h"

#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/SystemBoxCLASS.h"

std::unique_ptr<EngineActionServicesCLASS> PresentationMemberFactoryCLASS::MakeActionServices(EngineContextCLASS& /*context*/)
{
    return nullptr;
}

std::unique_ptr<SystemBoxHostCLASS> PresentationMemberFactoryCLASS::MakeSystemBoxHost(FramePassCLASS& /*graphics*/)
{
    return nullptr;
}

std::unique_ptr<SystemKeysCLASS> PresentationMemberFactoryCLASS::MakeSystemKeys(FramePassCLASS& /*graphics*/)
{
    return nullptr;
}
