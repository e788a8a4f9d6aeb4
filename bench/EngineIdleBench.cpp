// One per-frame step of the engine application with nothing due: no timer
// expiry, no input, no message, no pending request. The graphics pass is a
// stand-in that does nothing, so the figure is the step's own cost.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/EngineMessageKernelCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"

namespace {

// Takes the place of the graphics pass; counting the call is all the work a frame does here.
class IdleFramePass final : public FramePassCLASS {
public:
    void  DoFrame() override { frames++; }
    void  StepVideoText() override {}
    // A negative wait, not 0, so the pass does not report a frame as due now.
    LLONG MsUntilNextFrame() override { return -1; }
    long  frames = 0;
};

// An empty reset, so the game adds no work of its own.
class IdleGame final : public GameControlCLASS {
public:
    void ResetGame() override {}
};

// Stays inactive whatever SetActive is given, and reports success from AddTimerMessages without
// adding a message.
class IdleTimedText final : public TimedTextSourceCLASS {
public:
    Boolean IsActive() override { return FALSE; }
    void    SetActive(Boolean) override {}
    Boolean AddTimerMessages() override { return TRUE; }
    LLONG   MsUntilDue() override { return -1; }
};

// Supplies the application's modules. The graphics pass, the game and both timed texts are the
// idle classes above; the rest are the engine's own classes, so their share of a step is measured.
class IdleFactory final : public EngineMemberFactoryCLASS {
public:
    std::unique_ptr<EngineMessagesCLASS> MakeEngineController(EngineContextCLASS& context) override
    {
        // The kernel is the real one, tied to the host that the context supplies.
        return std::make_unique<EngineMessageKernelCLASS>(context.KernelHost(), context);
    }
    std::unique_ptr<VarEnAssocCLASS>      MakeVarEnAssoc() override { return std::make_unique<VarEnAssocCLASS>(); }
    std::unique_ptr<FramePassCLASS>       MakeEngineGraphics(EngineContextCLASS& /*context*/) override { return std::make_unique<IdleFramePass>(); }
    std::unique_ptr<GameControlCLASS>     MakeGame() override { return std::make_unique<IdleGame>(); }
    std::unique_ptr<EnginePrefCLASS>      MakeGamePref() override { return std::make_unique<EnginePrefCLASS>(); }
    std::unique_ptr<TextResourceCLASS>    MakeGameText() override { return std::make_unique<TextResourceCLASS>(); }
    std::unique_ptr<TextResourceCLASS>    MakeGameErrorText() override { return std::make_unique<TextResourceCLASS>(); }
    // This and the next method use the same idle class but make separate objects, each owned by
    // the caller.
    std::unique_ptr<TimedTextSourceCLASS> MakeHeadCreditsController() override { return std::make_unique<IdleTimedText>(); }
    std::unique_ptr<TimedTextSourceCLASS> MakeSubliminalController() override { return std::make_unique<IdleTimedText>(); }
    std::unique_ptr<AssetVolumeCLASS>     MakeAssetVolume() override { return std::make_unique<AssetVolumeCLASS>(); }
};

void BM_EngineIdleNothingDue(benchmark::State& state)
{
    SLEngineAppCLASS app(StrCLASS("Skyloom 4.0"));
    // The factory has to be in place before CreateMembers, which makes the modules.
    app.SetMemberFactory(std::make_unique<IdleFactory>());
    // On failure the benchmark is marked as skipped and returns before any step is timed.
    if (!app.CreateMembers()) {
        state.SkipWithError("the modules could not be made");
        return;
    }
    for (auto _ : state)
        app.Idle();
    // Asked once after the loop, so its cost stays out of the time per step.
    benchmark::DoNotOptimize(app.MsUntilWorkDue());
}
BENCHMARK(BM_EngineIdleNothingDue);

}  // namespace
