// Engine message delivery: messages posted to live elements and delivered
// by the application's message-processing walk (drop the dead, hold the
// blocked, deliver, start again at the front).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/app/EngineMessageKernelCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineElementCLASS.h"
#include "engine/kernel/MessageDispatchCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "tests/engine/EngineTestContext.h"

namespace {

constexpr int kElements = 1000;
constexpr int kMessages = 100000;

// Counts the show and hide messages it receives.
class CountingElement final : public EngineElementCLASS {
public:
    CountingElement(EngineContextCLASS& context, LONG lKind) : EngineElementCLASS(context), m_lKind(lKind) {}
    LONG GetKind() const override { return m_lKind; }
    void Draw(MessageType11CLASS& /*msg*/, MessageListCLASS& /*list*/) override { ++count; }

    long count = 0;

private:
    LONG m_lKind;
};

// 100,000 messages to 1,000 live elements of every kind, posted a pass of
// one message per element at a time (as a frame's worth of work) and
// delivered by the walk.
void BM_PostAndDeliver(benchmark::State& state)
{
    const int                                     batch = int(state.range(0));
    EngineTestContext                             context;
    EngineControllerCLASS                         controller(context.host);
    std::vector<std::unique_ptr<CountingElement>> elements;
    for (int i = 0; i < kElements; ++i) {
        elements.push_back(std::make_unique<CountingElement>(context, LONG(i % ulENGINE_KINDS)));
        controller.Add(elements.back().get());
    }
    MessageDispatchCLASS dispatch(context.context);
    MessageListCLASS     list;
    for (auto _ : state) {
        for (int sent = 0; sent < kMessages; sent += batch) {
            for (int i = 0; i < batch; ++i)
                list.PostType11Message(1, elements[(sent + i) % kElements].get());
            EngineMessageKernelCLASS::ProcessList(dispatch, controller, list);
        }
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
    for (auto& element : elements)
        controller.Remove(element.get(), nullptr);
}
BENCHMARK(BM_PostAndDeliver)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
