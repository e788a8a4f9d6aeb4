#include "host/sdl/SdlAudioSink.h"

#include <chrono>
#include <cstdlib>
#include <thread>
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

// Sound opened at the first sound: what is given while the device opens
// stays queued, and then plays through the device. A driver that opens no device leaves a sink
// that takes nothing and asks for no channels.
TEST(SdlAudioSinkTest, OpensTheDeviceAtTheFirstSound)
{
    struct Case {
        const char* driver;
        bool        opens;
    };
    for (const Case& c : {Case{"dummy", true}, Case{"no-such-driver", false}}) {
        SCOPED_TRACE(c.driver);
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        auto sink = host::SdlAudioSink::OpenOnFirstSound({22050, 2});
        ASSERT_TRUE(sink);
        EXPECT_EQ(sink->QueuedFrames(), 0u);
        sink->Clear();
        EXPECT_EQ(sink->Format().channels, 2);
        // Ten seconds of sound, queued while the device opens or is found
        // missing, and then played.
        // (Where no device opens, the sink may have found it out already.)
        const bool taken = sink->Queue(std::vector<std::int16_t>(10 * 2 * 22050, 0));
        EXPECT_TRUE(taken || !c.opens);
        for (int i = 0; i < 30 || (!c.opens && i < 500 && sink->Format().channels != 0); ++i) {
            const std::size_t queued = sink->QueuedFrames();
            EXPECT_TRUE(!c.opens || queued > 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (c.opens) {
            if (sink->Format().channels == 0)
                GTEST_SKIP() << "no audio device";
            EXPECT_GT(sink->QueuedFrames(), 0u);
            ASSERT_TRUE(sink->Queue(std::vector<std::int16_t>(2 * 100, 0)));
            sink->Clear();
            EXPECT_EQ(sink->QueuedFrames(), 0u);
        } else {
            EXPECT_EQ(sink->Format().channels, 0);
            EXPECT_FALSE(sink->Queue(std::vector<std::int16_t>(2 * 100, 0)));
            EXPECT_EQ(sink->QueuedFrames(), 0u);
        }
    }
}

}  // namespace
