/*
 * Checks an audio sink that only counts what is queued and lets it drain at the speed of a virtual
 * clock. Samples go in as interleaved blocks, and the queue's length is read again after each
 * clock step.
 */
#include "host/Audio.h"

#include <vector>

#include <gtest/gtest.h>

#include "host/Clock.h"

namespace {

TEST(AudioSinkTest, CountingSinkCountsAndDrainsAtTheClocksPace)
{
    host::VirtualClock        clock;
    host::CountingAudioSink   sink({1000, 2}, &clock);
    std::vector<std::int16_t> block(2 * 300, 0);
    // The loudest sample is negative, so the peak of 1234 shows that magnitudes are compared.
    block[1] = -1234;
    ASSERT_TRUE(sink.Queue(block));
    EXPECT_FALSE(sink.Queue(std::vector<std::int16_t>(3, 0)));  // half a frame
    struct Step {
        std::uint32_t advanceMs;
        std::size_t   queued;
    };
    // 1000 frames a second: one frame per millisecond, never below zero.
    const Step steps[] = {{0, 300}, {1, 299}, {99, 200}, {150, 50}, {100, 0}, {5, 0}};
    for (const Step& s : steps) {
        clock.Advance(s.advanceMs);
        EXPECT_EQ(sink.QueuedFrames(), s.queued) << s.advanceMs;
    }
    EXPECT_EQ(sink.TotalFrames(), 300u);
    EXPECT_EQ(sink.QueueCalls(), 1u);
    EXPECT_EQ(sink.PeakSample(), 1234);
    ASSERT_TRUE(sink.Queue(block));
    // Clear empties the queue but keeps the running total, now 300 + 300.
    sink.Clear();
    EXPECT_EQ(sink.QueuedFrames(), 0u);
    EXPECT_EQ(sink.TotalFrames(), 600u);
}

TEST(AudioSinkTest, FractionsOfAFrameCarryOver)
{
    host::VirtualClock      clock;
    host::CountingAudioSink sink({22050, 1}, &clock);
    ASSERT_TRUE(sink.Queue(std::vector<std::int16_t>(22050, 0)));
    // One millisecond is 22.05 frames. If each reading dropped the fraction, 1000 readings would
    // drain 22000 frames and leave 50.
    for (int i = 0; i < 1000; ++i) {
        clock.Advance(1);
        (void)sink.QueuedFrames();
    }
    EXPECT_EQ(sink.QueuedFrames(), 0u);
    host::CountingAudioSink still({22050, 1});  // no clock: nothing drains
    ASSERT_TRUE(still.Queue(std::vector<std::int16_t>(10, 0)));
    EXPECT_EQ(still.QueuedFrames(), 10u);
}

}  // namespace
