#include "engine/present/EnginePresentationFactoryCLASS.h"

#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineTimedTextLinksCLASS.h"

std::unique_ptr<FramePassCLASS> EnginePresentationFactoryCLASS::MakeEngineGraphics()
{
    return std::make_unique<EngineGraphicsCLASS>();
}

std::unique_ptr<TimedTextSourceCLASS> EnginePresentationFactoryCLASS::MakeHeadCreditsController()
{
    return qfMakeHeadCreditsController();
}

std::unique_ptr<TimedTextSourceCLASS> EnginePresentationFactoryCLASS::MakeSubliminalController()
{
    return qfMakeSubliminalController();
}
