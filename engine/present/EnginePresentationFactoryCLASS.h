#pragma once

#include <memory>

#include "engine/app/EngineModules.h"

// The presentation's member factory: the engine graphics and the head-credits
// and subliminal controllers over the running application. The program
// hands it to the engine's member factory, which owns it. Main thread only.
class EnginePresentationFactoryCLASS final : public PresentationMemberFactoryCLASS {
public:
    std::unique_ptr<FramePassCLASS>       MakeEngineGraphics() override;
    std::unique_ptr<TimedTextSourceCLASS> MakeHeadCreditsController() override;
    std::unique_ptr<TimedTextSourceCLASS> MakeSubliminalController() override;
};
