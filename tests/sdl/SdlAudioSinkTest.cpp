#include "host/sdl/SdlAudioSink.h"

#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The dummy driver plays nothing audible, so the queue is the device's own.
TEST(SdlAudioSinkTest, QueuesWholeFramesAndClears)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto sink = host::SdlAudioSink::Open({22050, 2});
    if (!sink) {
        GTEST_SKIP() << "no audio device";
    }
    EXPECT_EQ(sink->Format().sampleRate, 22050);
    EXPECT_EQ(sink->Format().channels, 2);
    EXPECT_FALSE(sink->Queue(std::vector<std::int16_t>(3, 0)));  // half a frame
    ASSERT_TRUE(sink->Queue(std::vector<std::int16_t>(2 * 22050, 0)));
    EXPECT_GT(sink->QueuedFrames(), 0u);
    EXPECT_LE(sink->QueuedFrames(), 22050u);
    sink->Clear();
    EXPECT_EQ(sink->QueuedFrames(), 0u);
}

}  // namespace
