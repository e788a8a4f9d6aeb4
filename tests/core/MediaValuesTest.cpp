/*
 * Tests the small value classes for volume, balance, rate and fade, together with the clamp helper
 * they are checked beside. Construction and setting bring a number into its range, while
 * increments may leave that range until the next copy. Further tables convert the values to and
 * from other scales, where rounding differs from one conversion to another. The fade and output
 * gain tests install a ScopedHost first, because they depend on its clock and gain state.
 */
#include <gtest/gtest.h>

#include <utility>

#include "host/AudioGain.h"
#include "lib/core/BalanceCLASS.h"
#include "lib/core/FadeCLASS.h"
#include "lib/core/RateCLASS.h"
#include "lib/core/VolumeCLASS.h"
#include "lib/core/qfClamp.h"
#include "tests/support/TestSupport.h"

namespace {

// An argument and the value expected after clamping; the volume, balance and rate tables of the
// next test share it.
struct LongCase {
    LONG in;
    LONG out;
};

// Set returns the value actually stored, not its argument, so a caller can see the clamping.
// Volume runs from 0 to 100, balance from -100 to 100 and rate from -1000 to 1000.
TEST(MediaValuesTest, ConstructionClampsIntoEachRange)
{
    const LongCase volumes[] = {{-5, 0}, {0, 0}, {72, 72}, {100, 100}, {150, 100}};
    for (const LongCase& c : volumes) {
        EXPECT_EQ(VolumeCLASS(c.in).Get(), c.out) << c.in;
        VolumeCLASS vol;
        EXPECT_EQ(vol.Set(c.in), c.out) << c.in;
    }
    const LongCase balances[] = {{-150, -100}, {-100, -100}, {0, 0}, {72, 72}, {101, 100}};
    for (const LongCase& c : balances) {
        EXPECT_EQ(BalanceCLASS(c.in).Get(), c.out) << c.in;
        BalanceCLASS bal;
        EXPECT_EQ(bal.Set(c.in), c.out) << c.in;
    }
    const LongCase rates[] = {{-5000, -1000}, {-1000, -1000}, {0, 0}, {75, 75}, {5000, 1000}};
    for (const LongCase& c : rates)
        EXPECT_EQ(RateCLASS(c.in).Get(), c.out) << c.in;
    EXPECT_EQ(VolumeCLASS().Get(), 0);
    EXPECT_EQ(BalanceCLASS().Get(), 0);
    EXPECT_EQ(RateCLASS().Get(), 0);
}

// Increment and decrement do not clamp, but copy construction and assignment do. Code that steps a
// value and then reads it directly can therefore see 101 or -1001, while a copy of the same object
// reads 100 or -1000.
TEST(MediaValuesTest, StepsPassTheRangeUntilTheNextCopy)
{
    VolumeCLASS vol(50);
    ++vol;
    vol++;
    EXPECT_EQ(vol.Get(), 52);
    VolumeCLASS volDown(49);
    volDown--;
    EXPECT_EQ(volDown.Get(), 48);

    VolumeCLASS volFull(100);
    EXPECT_EQ((volFull++).Get(), 100) << "the postfix result is a clamped copy";
    EXPECT_EQ(volFull.Get(), 101);
    EXPECT_EQ(VolumeCLASS(volFull).Get(), 100);
    VolumeCLASS volAssigned;
    volAssigned = volFull;
    EXPECT_EQ(volAssigned.Get(), 100);
    // Self-assignment goes through the same clamping operator and must leave the value intact.
    volAssigned = std::as_const(volAssigned);
    EXPECT_EQ(volAssigned.Get(), 100);

    BalanceCLASS balLeft(-100);
    --balLeft;
    EXPECT_EQ(balLeft.Get(), -101);
    EXPECT_EQ(BalanceCLASS(balLeft).Get(), -100);
    RateCLASS rateTop(1000);
    EXPECT_EQ((rateTop++).Get(), 1000);
    EXPECT_EQ(rateTop.Get(), 1001);
    EXPECT_EQ(RateCLASS(rateTop).Get(), 1000);
}

// The first scale has 256 as full volume, the second 1000. The step from 28 gives 71.68 and is
// expected as 72, so that conversion does not truncate.
TEST(MediaValuesTest, VolumeConvertsToTheMovieAndDeviceScales)
{
    const struct {
        LONG  volume;
        SHORT qt;
        ULONG avi;
    } gets[] = {{0, 0, 0}, {28, 72, 280}, {50, 128, 500}, {100, 256, 1000}};
    for (const auto& c : gets) {
        EXPECT_EQ(VolumeCLASS(c.volume).QtGet(), c.qt) << c.volume;
        EXPECT_EQ(VolumeCLASS(c.volume).AviGet(), c.avi) << c.volume;
    }
    // The object holds 101 here, which would convert to more than 256 without a limit.
    VolumeCLASS volOver(100);
    ++volOver;
    EXPECT_EQ(volOver.QtGet(), 256) << "held at full";

    const struct {
        SHORT qt;
        LONG  volume;
    } qtSets[] = {{-256, 0}, {-1, 0}, {0, 0}, {71, 28}, {128, 50}, {256, 100}, {1000, 100}};
    for (const auto& c : qtSets) {
        // Starting at 60, a value absent from the expected column, exposes a setter that changes
        // nothing.
        VolumeCLASS vol(60);
        EXPECT_EQ(vol.QtSet(c.qt), c.volume) << c.qt;
        EXPECT_EQ(vol.Get(), c.volume) << c.qt;
    }
    VolumeCLASS volRound;
    // The trip is not exact: 71 is stored as 28, and 28 reads back as 72. Compare stored volumes,
    // not the converted ones.
    volRound.QtSet(71);
    EXPECT_EQ(volRound.QtGet(), 72);

    const struct {
        ULONG avi;
        LONG  volume;
    } aviSets[] = {{0, 0}, {9, 0}, {505, 50}, {1000, 100}, {20000, 100}, {0xFFFFFFFF, 100}};
    // This direction divides by 10 and drops the rest, so 505 gives 50 and 9 gives 0. The largest
    // ULONG must count as a huge volume, not as -1.
    for (const auto& c : aviSets) {
        VolumeCLASS vol(60);
        EXPECT_EQ(vol.AviSet(c.avi), c.volume) << c.avi;
    }
}

// Full balance is 128 on the other scale. Balance -1 converts to -1.28 and becomes -1, where
// rounding down would give -2. In the other direction 127 gives 99.2 and is stored as 99, and both
// 1 and -1 are stored as 0.
TEST(MediaValuesTest, BalanceConvertsTruncatingTowardZero)
{
    const struct {
        LONG  balance;
        SHORT qt;
    } gets[] = {{-100, -128}, {-1, -1}, {0, 0}, {1, 1}, {50, 64}, {100, 128}};
    for (const auto& c : gets)
        EXPECT_EQ(BalanceCLASS(c.balance).QtGet(), c.qt) << c.balance;

    const struct {
        SHORT qt;
        LONG  balance;
    } sets[] = {{-300, -100}, {-128, -100}, {-1, 0}, {1, 0}, {64, 50}, {127, 99}, {128, 100}, {200, 100}};
    for (const auto& c : sets) {
        BalanceCLASS bal(10);
        EXPECT_EQ(bal.QtSet(c.qt), c.balance) << c.qt;
        EXPECT_EQ(bal.Get(), c.balance) << c.qt;
    }
}

// Rate 100 is 1.0, or 0x00010000 in 16.16 fixed point. Rate 1 is 655.36 and truncates to 655;
// coming back, 655 is 0.9995 of a rate unit and must round to 1, because truncating would lose it.
// Both the raw LONG and the Fixed16CLASS overloads have to agree.
TEST(MediaValuesTest, RateConvertsToSixteenSixteenBothWays)
{
    const struct {
        LONG rate;
        LONG raw;
    } cases[] = {{100, 0x00010000}, {-100, -0x00010000}, {200, 0x00020000}, {-200, -0x00020000}, {800, 0x00080000}, {-800, -0x00080000}, {50, 0x00008000}, {-50, -0x00008000}, {0, 0}, {1, 655}, {1000, 0x000A0000}};
    for (const auto& c : cases) {
        EXPECT_EQ(RateCLASS(c.rate).QtGetRaw(), c.raw) << c.rate;
        EXPECT_EQ(RateCLASS(c.rate).QtGet().GetRaw(), c.raw) << c.rate;
        RateCLASS rate(7);
        EXPECT_EQ(rate.QtSet(c.raw), c.rate) << c.raw;
        Fixed16CLASS fx;
        fx.SetRaw(c.raw);
        RateCLASS rateFx(7);
        EXPECT_EQ(rateFx.QtSet(fx), c.rate) << c.raw;
    }
}

// 0x00100000 is 16.0, a rate of 1600, which is held at 1000. For the two extreme raw values a
// multiplication by 100 needs more than 32 bits, or the sign could flip before the clamp.
TEST(MediaValuesTest, RateFromSixteenSixteenIsHeldInRange)
{
    const struct {
        LONG raw;
        LONG rate;
    } cases[] = {{0x00100000, 1000}, {-0x00100000, -1000}, {0x7FFFFFFF, 1000}, {LONG(0x80000000), -1000}};
    for (const auto& c : cases) {
        RateCLASS rate;
        EXPECT_EQ(rate.QtSet(c.raw), c.rate) << c.raw;
        EXPECT_EQ(rate.Get(), c.rate) << c.raw;
    }
}

// The device speed is ten times the rate without its sign; the sign travels separately as a
// direction. A rate of 0 reports Dir_None.
TEST(MediaValuesTest, RateConvertsToDeviceSpeedAndDirection)
{
    const struct {
        LONG          rate;
        ULONG         speed;
        DirectionType direction;
    } gets[] = {{50, 500, Dir_Forward}, {1, 10, Dir_Forward}, {0, 0, Dir_None}, {-100, 1000, Dir_Reverse}, {-1000, 10000, Dir_Reverse}};
    for (const auto& c : gets) {
        DirectionType eDir = Dir_Forward;
        EXPECT_EQ(RateCLASS(c.rate).AviGet(&eDir), c.speed) << c.rate;
        EXPECT_EQ(eDir, c.direction) << c.rate;
        // The direction argument may be left out when only the speed is wanted.
        EXPECT_EQ(RateCLASS(c.rate).AviGet(), c.speed) << c.rate;
    }
    // Speeds are divided by 10 with the rest dropped, then limited, so 20000 in reverse ends at
    // -1000. Dir_None does not stop the rate: it counts as forward, and 500 gives 50.
    const struct {
        ULONG         speed;
        DirectionType direction;
        LONG          rate;
    } sets[] = {{500, Dir_Forward, 50}, {1000, Dir_Reverse, -100}, {20000, Dir_Forward, 1000}, {20000, Dir_Reverse, -1000}, {9, Dir_Forward, 0}, {500, Dir_None, 50}};
    for (const auto& c : sets) {
        RateCLASS rate(7);
        EXPECT_EQ(rate.AviSet(c.speed, c.direction), c.rate) << c.speed;
    }
}

TEST(MediaValuesTest, RateSignQueriesAndNegation)
{
    EXPECT_TRUE(RateCLASS(-1).IsReverse());
    EXPECT_FALSE(RateCLASS(0).IsReverse());
    EXPECT_TRUE(RateCLASS(0).IsStopped());
    EXPECT_FALSE(RateCLASS(1).IsStopped());
    EXPECT_EQ((-RateCLASS(250)).Get(), -250);
    RateCLASS rateLow(-1000);
    // The rate is now -1001, outside the range, and its plain negation would be 1001.
    --rateLow;
    EXPECT_EQ((-rateLow).Get(), 1000) << "the negation is clamped";
}

TEST(MediaValuesTest, ClampForms)
{
    const struct {
        LONG v;
        LONG out;
    } longs[] = {{5, 10}, {10, 10}, {15, 15}, {20, 20}, {25, 20}};
    for (const auto& c : longs)
        EXPECT_EQ(qfClamp(c.v, LONG{10}, LONG{20}), c.out) << c.v;
    EXPECT_EQ(qfClamp(ULONG{5}, ULONG{10}, ULONG{20}), 10u);
    // The bounds must be compared as unsigned; taken as -1, this argument would answer 10.
    EXPECT_EQ(qfClamp(ULONG{0xFFFFFFFF}, ULONG{10}, ULONG{20}), 20u);

    // Across scales: each answer is one of the arguments in its own scale.
    const MediaTimeCLASS mtLow(1000, 1000);  // 1 s
    const MediaTimeCLASS mtHigh(600, 1800);  // 3 s
    // Half a second is below the range and answers mtLow, and 4 s answers mtHigh. The last row
    // equals the upper bound in time, yet the value itself must come back with its scale of 1000,
    // not the bound with 600.
    const struct {
        MediaTimeCLASS value;
        MediaTimeCLASS out;
    } times[] = {{MediaTimeCLASS(600, 300), mtLow},
                 {MediaTimeCLASS(600, 1200), MediaTimeCLASS(600, 1200)},
                 {MediaTimeCLASS(1000, 4000), mtHigh},
                 {MediaTimeCLASS(1000, 3000), MediaTimeCLASS(1000, 3000)}};
    for (const auto& c : times) {
        // Initialising matters here: assigning to an existing object would convert the answer to
        // that object's scale and hide which argument was returned.
        const MediaTimeCLASS mt = qfClamp(c.value, mtLow, mtHigh);
        EXPECT_EQ(mt.GetScale(), c.out.GetScale()) << c.value.GetValue();
        EXPECT_EQ(mt.GetValue(), c.out.GetValue()) << c.value.GetValue();
    }
}

// A fade in reaches elapsed * 100 / duration, truncated, and a fade out is 100 minus that: 3999 of
// 4000 ms gives 99 and 1. Past the end the final volume holds. A duration of 0 is over at once and
// must not lead to a division by zero.
TEST(MediaValuesTest, FadeVolumeFollowsTheHostClock)
{
    const struct {
        FadeCLASS::FadeKind kind;
        ULONG               duration;
        ULONG               elapsed;
        LONG                volume;
        bool                over;
    } cases[] = {
        {FadeCLASS::Fade_Out, 4000, 0, 100, false},
        {FadeCLASS::Fade_Out, 4000, 1000, 75, false},
        {FadeCLASS::Fade_Out, 4000, 3999, 1, false},
        {FadeCLASS::Fade_Out, 4000, 4000, 0, true},
        {FadeCLASS::Fade_Out, 4000, 9000, 0, true},
        {FadeCLASS::Fade_In, 4000, 0, 0, false},
        {FadeCLASS::Fade_In, 4000, 1000, 25, false},
        {FadeCLASS::Fade_In, 3, 1, 33, false},
        {FadeCLASS::Fade_In, 4000, 3999, 99, false},
        {FadeCLASS::Fade_In, 4000, 4000, 100, true},
        {FadeCLASS::Fade_In, 0, 0, 100, true},
        {FadeCLASS::Fade_Out, 0, 0, 0, true},
    };
    for (const auto& c : cases) {
        testsupport::ScopedHost host;
        // Beginning at 5000 rather than 0 shows that elapsed time counts from Start and not from
        // the clock's own zero. The clock may advance only after Start, or the expected elapsed
        // times no longer match.
        host.Clock().SetMs(5000);
        FadeCLASS fade;
        fade.SetFadeKind(c.kind);
        fade.SetDuration(c.duration);
        fade.Start();
        host.Clock().Advance(c.elapsed);
        EXPECT_EQ(fade.GetElapsed().Get(), c.elapsed);
        EXPECT_EQ(fade.GetVolume().Get(), c.volume) << c.kind << " " << c.duration << " " << c.elapsed;
        EXPECT_EQ(fade.IsFadeOver(), c.over) << c.kind << " " << c.duration << " " << c.elapsed;
    }
}

// Equality takes in the kind and the running time, but > looks at the track alone. Two fades on
// one track can thus differ while neither is greater, so do not derive equality from the ordering.
TEST(MediaValuesTest, FadeComparesAllFieldsAndOrdersByTrack)
{
    testsupport::ScopedHost host;
    FadeCLASS               fade;
    EXPECT_EQ(fade.GetTrack(), 0u);
    EXPECT_EQ(fade.GetDuration().Get(), 0u);
    EXPECT_EQ(fade.GetFadeKind(), FadeCLASS::Fade_In);
    // A fade that was never started reports no elapsed time.
    EXPECT_FALSE(fade.GetElapsed() > 0u);

    fade.SetTrack(1);
    fade.SetDuration(4000);
    FadeCLASS fadeOut(fade);
    fadeOut.SetFadeKind(FadeCLASS::Fade_Out);
    EXPECT_NE(fade, fadeOut) << "differs only in kind";

    FadeCLASS fadeTrack2;
    fadeTrack2.SetTrack(2);
    EXPECT_TRUE(fadeTrack2 > fade);
    EXPECT_FALSE(fade > fadeTrack2);
    EXPECT_FALSE(fade > fadeOut);

    host.Clock().SetMs(100);
    fade.Start();
    host.Clock().Advance(300);
    FadeCLASS fadeCopy(fade);
    EXPECT_EQ(fadeCopy, fade) << "the running stop-watch is copied";
    EXPECT_EQ(fadeCopy.GetElapsed().Get(), 300u);
    FadeCLASS fadeAssigned;
    fadeAssigned = fade;
    EXPECT_EQ(fadeAssigned, fade);
    EXPECT_NE(fadeAssigned, FadeCLASS());
}

// The gain packs two 16-bit channels, the right one in the high half. Volume 50 gives 32767.5, cut
// to 0x7FFF in both halves; reading back gives 49.998, cut to 49. Truncating twice costs one step
// everywhere in the table except at 0 and 100, so storing a read volume again can lower it.
TEST(MediaValuesTest, WaveOutVolumeSetsTheProgramGainOnBothChannels)
{
    testsupport::ScopedHost host;
    EXPECT_EQ(host::GetAudioOutputGain(), 0xFFFFFFFFu) << "full after a reset";
    EXPECT_EQ(VolumeCLASS::GetSystemVolume().Get(), 100);
    const struct {
        LONG  volume;
        ULONG gain;
        LONG  readBack;  // the right channel x 100 / 65535, truncated
    } cases[] = {{100, 0xFFFFFFFF, 100}, {0, 0, 0}, {50, 0x7FFF7FFF, 49}, {1, 0x028F028F, 0}, {99, 0xFD6FFD6F, 98}};
    for (const auto& c : cases) {
        qfSetWaveOutVolume(VolumeCLASS(c.volume));
        EXPECT_EQ(host::GetAudioOutputGain(), c.gain) << c.volume;
        EXPECT_EQ(VolumeCLASS::GetSystemVolume().Get(), c.readBack) << c.volume;
    }
    host::SetAudioOutputGain(0x0000FFFF);  // left only
    EXPECT_EQ(VolumeCLASS::GetSystemVolume().Get(), 0) << "the right channel is read";
}

}  // namespace
