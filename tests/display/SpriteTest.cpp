/*
 * Tests a sprite as a list of frames with durations, of which one is current, driven by calls to
 * Idle with an absolute time. Tables of cases cover the frame clock, loop passes, direction,
 * seeking, and deleting and inserting frames; single tests cover dirty areas, image extraction,
 * transparency and drawing. Many tests use probe images, which record what the sprite asks of
 * them. Sprites here hold pointers to images owned by the test, so the images have to outlive the
 * use of the sprite. The final test puts a sprite into a layered draw surface and reads the pixels
 * back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "lib/display/BitImageCLASS.h"
#include "lib/display/BlendFxCLASS.h"
#include "lib/display/DrawSurfaceCLASS.h"
#include "lib/display/GWorldCLASS.h"
#include "lib/display/ImageLayerCLASS.h"
#include "lib/display/SpriteCLASS.h"
#include "host/quickdraw/QuickDraw.h"
#include "tests/display/DisplayHost.h"
#include "tests/display/MediaKinds.h"

namespace {

using displaytest::ProbeImage;

// Only a marker within the case table: it selects SetLoopForever() and is not passed to SetLoop().
constexpr LONG kForever = -1;

// The exact area of both rectangles, not the box around them, so a dirty region that is too large
// fails the comparison.
RegionCLASS Union(const RectCLASS& rcA, const RectCLASS& rcB)
{
    RegionCLASS rgn(rcA);
    rgn.Add(rcB);
    return rgn;
}
// Units per second. At 1000 one unit of duration is one millisecond, so durations and idle times
// can be compared directly.
constexpr ULONG kScale = 1000;

// A sprite of probe frames, 10 x 10 each, one per duration.
class SpriteFrames {
public:
    SpriteFrames(const std::vector<ULONG>& durations, ULONG ulScale = kScale) : sprite(ulScale)
    {
        // Room for all the frames at once, so that the vector does not move the probes while it
        // grows.
        frames.reserve(durations.size());
        for (size_t i = 0; i < durations.size(); ++i)
            frames.emplace_back(RectCLASS(0, 0, 10, 10));
        // A second loop, because the sprite keeps the address of each probe: the vector has to
        // have its final size before the first address is taken.
        for (size_t i = 0; i < durations.size(); ++i)
            sprite.AddFrame(&frames[i], durations[i], PointCLASS());
    }
    // Declared before the sprite and therefore destroyed after it, so the frame pointers in the
    // sprite stay valid for its whole life.
    std::vector<ProbeImage> frames;
    SpriteCLASS             sprite;
};

// LastAdded makes no positioning call at all: adding a frame makes it current, so the sprite then
// stands on its last frame.
enum class StartAt { LastAdded,
                     First,
                     Last };

// A played sprite: its frames, settings, the times of the frame clock and
// the frame index after each.
struct ClockCase {
    const char*        name;
    // In units of the scale below: 60 units at scale 600 last 100 ms.
    std::vector<ULONG> durations;
    ULONG              scale;
    // In percent of normal speed; a negative rate plays backward.
    LONG               rate;
    LONG               loops;  // SetLoop argument; kForever; 0 for none
    StartAt            startAt;
    bool               started;
    // Absolute times in milliseconds, one Idle call each. The list of frames below must have the
    // same length.
    std::vector<ULONG> times;
    std::vector<ULONG> frames;
    // IsDone() after the last idle.
    bool               done;
};

// A step is due once the time since the previous step reaches duration * 100 / rate, so 100 ms
// become 50 at rate 200 and 200 at rate 50. The wait restarts at the idle that made the step:
// after a late step at 130 the next one is due at 230, not at 200. Passes count the whole run, so
// 3 passes over two frames show 0 1 0 1 0 1 and then rest.
const ClockCase kClockCases[] = {
    {"three frames then rest", {100, 100, 100}, kScale, 100, 0, StartAt::First, true, {0, 99, 100, 199, 200, 300, 400}, {0, 0, 1, 1, 2, 2, 2}, true},
    {"last added is current", {100, 100, 100}, kScale, 100, 0, StartAt::LastAdded, true, {0, 100, 200}, {2, 2, 2}, true},
    {"rate 200 halves", {100, 100, 100}, kScale, 200, 0, StartAt::First, true, {0, 49, 50, 100}, {0, 0, 1, 2}, true},
    {"rate 50 doubles", {100, 100, 100}, kScale, 50, 0, StartAt::First, true, {0, 100, 199, 200}, {0, 0, 0, 1}, false},
    {"rate -100 backward", {100, 100, 100}, kScale, -100, 0, StartAt::Last, true, {0, 99, 100, 200, 300}, {2, 2, 1, 0, 0}, true},
    {"rate 0 stands", {100, 100, 100}, kScale, 0, 0, StartAt::First, true, {0, 100, 1000}, {0, 0, 0}, true},
    {"not started", {100, 100, 100}, kScale, 100, 0, StartAt::First, false, {0, 100, 200}, {0, 0, 0}, false},
    {"late idle not caught up", {100, 100, 100}, kScale, 100, 0, StartAt::First, true, {0, 130, 229, 230}, {0, 1, 1, 2}, true},
    {"three passes", {100, 100}, kScale, 100, 3, StartAt::First, true, {0, 100, 200, 300, 400, 500, 600, 700}, {0, 1, 0, 1, 0, 1, 1, 1}, true},
    {"one pass", {100, 100}, kScale, 100, 1, StartAt::First, true, {0, 100, 200}, {0, 1, 1}, true},
    {"three passes backward", {100, 100}, kScale, -100, 3, StartAt::Last, true, {100, 200, 300, 400, 500, 600}, {0, 1, 0, 1, 0, 0}, true},
    {"forever", {100, 100}, kScale, 100, kForever, StartAt::First, true, {100, 200, 300, 400, 500, 600}, {1, 0, 1, 0, 1, 0}, false},
    {"scale 600", {60, 60}, 600, 100, 0, StartAt::First, true, {0, 99, 100}, {0, 0, 1}, true},
    {"scale 0 counts as 1", {1, 1}, 0, 100, 0, StartAt::First, true, {0, 999, 1000}, {0, 0, 1}, true},
    {"first step after a pause", {100, 100}, kScale, 100, 0, StartAt::First, true, {5000}, {1}, true},
};

// However late an idle comes, it moves the sprite by one frame at most; the case with the single
// idle at 5000 ends on frame 1.
TEST(Sprite, FrameClockStepsAtMostOneFramePerIdle)
{
    displaytest::DisplayHost host;
    for (const ClockCase& c : kClockCases) {
        SpriteFrames sf(c.durations, c.scale);
        SpriteCLASS& sprite = sf.sprite;
        ASSERT_TRUE(sprite.SetRate(RateCLASS(c.rate)));
        // A value of 0 makes no loop call, which leaves the sprite at its default of a single run.
        if (c.loops == kForever)
            sprite.SetLoopForever();
        else if (c.loops != 0)
            sprite.SetLoop(static_cast<ULONG>(c.loops));
        if (c.startAt == StartAt::First)
            sprite.Rewind();
        else if (c.startAt == StartAt::Last)
            sprite.SkipToEnd();
        if (c.started)
            sprite.Start(TRUE);
        for (size_t i = 0; i < c.times.size(); ++i) {
            sprite.Idle(MilliSecCLASS(c.times[i]));
            EXPECT_EQ(sprite.GetCurrFrameIndex(), c.frames[i]) << c.name << " at " << c.times[i];
        }
        // A sprite is done as soon as it stands on the frame it will rest on; that frame's own
        // duration need not have passed. In the scale 600 case this holds right after the step at
        // 100.
        EXPECT_EQ(sprite.IsDone() != FALSE, c.done) << c.name;
        // Coming to rest does not stop the sprite: it still counts as playing.
        EXPECT_EQ(sprite.IsPlaying() != FALSE, c.started) << c.name;
        // Finite passes are used up by the end of each case, so just the endless loop is still
        // looping.
        EXPECT_EQ(sprite.IsLooping() != FALSE, c.loops == kForever) << c.name;
    }
}

TEST(Sprite, LongFrameAtDoubleRateDoesNotWrap)
{
    // 50,000,000 ms at rate 200 lasts 25,000,000 ms; a 32-bit product would
    // wrap to about 3,525,163 ms.
    displaytest::DisplayHost host;
    // The second frame is needed to see a step, since Idle leaves a sprite with a single frame
    // alone.
    SpriteFrames             sf({50000000, 100});
    sf.sprite.Rewind();
    ASSERT_TRUE(sf.sprite.SetRate(RateCLASS(200)));
    sf.sprite.Start(TRUE);
    sf.sprite.Idle(MilliSecCLASS(0));
    // Just past the wrapped length, so a wrapped product would already step here.
    sf.sprite.Idle(MilliSecCLASS(3600000));
    EXPECT_EQ(sf.sprite.GetCurrFrameIndex(), 0U);
    sf.sprite.Idle(MilliSecCLASS(25000000));
    EXPECT_EQ(sf.sprite.GetCurrFrameIndex(), 1U);
}

TEST(Sprite, StillSpriteIdleDoesNothing)
{
    displaytest::DisplayHost host;
    SpriteFrames             sf({100});
    sf.sprite.Start(TRUE);
    // Start marks the frame dirty; clearing that lets the check below show that Idle adds nothing.
    sf.sprite.Validate();
    // 50 ms is less than the frame's 100, so no step is due.
    EXPECT_FALSE(sf.sprite.AdvanceFrame(MilliSecCLASS(50), PointCLASS()));
    sf.sprite.Idle(MilliSecCLASS(1000));
    EXPECT_FALSE(sf.sprite.IsDirty());
    // The frame clock itself would have stepped (and rested on the frame).
    EXPECT_TRUE(sf.sprite.AdvanceFrame(MilliSecCLASS(1000), PointCLASS()));
    // One frame counts as an image; with two frames the type is MType_Video.
    EXPECT_EQ(sf.sprite.GetMediaType(), MType_Image);
}

// Two SetLoop calls and whether the sprite then loops.
struct LoopCase {
    const char* name;
    ULONG       first;
    ULONG       second;
    bool        looping;
};

// SetLoop takes the total number of passes, and the sprite is looping while passes beyond the
// running one are left: 3 leaves 2, 1 leaves none. The values 0 and 0xFFFFFFFF are ignored and
// keep the earlier setting.
const LoopCase kLoopCases[] = {
    {"3 passes", 3, 3, true},
    {"1 pass", 1, 1, false},
    {"0 keeps 3", 3, 0, true},
    {"0xFFFFFFFF keeps 3", 3, 0xFFFFFFFF, true},
    {"0xFFFFFFFF keeps 1", 1, 0xFFFFFFFF, false},
    {"2 after 1", 1, 2, true},
};

TEST(Sprite, SetLoopStoresFurtherPasses)
{
    for (const LoopCase& c : kLoopCases) {
        SpriteCLASS sprite(kScale);
        sprite.SetLoop(c.first);
        sprite.SetLoop(c.second);
        EXPECT_EQ(sprite.IsLooping() != FALSE, c.looping) << c.name;
    }
    SpriteCLASS sprite(kScale);
    sprite.SetLoopForever();
    EXPECT_TRUE(sprite.IsLooping());
    // Also ends an endless loop, not just a counted one.
    sprite.ClearLoop();
    EXPECT_FALSE(sprite.IsLooping());
}

// A rate, what SetDirection makes of it and the direction it then has.
struct DirectionCase {
    LONG          rate;
    DirectionType set;
    LONG          rateAfter;
    DirectionType direction;
};

// SetDirection changes the sign and keeps the size, so 150 turned to reverse is -150. Dir_None
// leaves the rate as it is, and a rate of 0 stays 0 because it has no sign to set. Sizes above
// 1000 end up as 1000.
const DirectionCase kDirectionCases[] = {
    {150, Dir_Reverse, -150, Dir_Reverse},
    {-150, Dir_Forward, 150, Dir_Forward},
    {-150, Dir_Reverse, -150, Dir_Reverse},
    {150, Dir_None, 150, Dir_Forward},
    {0, Dir_Reverse, 0, Dir_None},
    {2000, Dir_Forward, 1000, Dir_Forward},
    {-2000, Dir_Forward, 1000, Dir_Forward},
};

TEST(Sprite, DirectionIsTheSignOfTheRate)
{
    for (const DirectionCase& c : kDirectionCases) {
        SpriteCLASS sprite(kScale);
        ASSERT_TRUE(sprite.SetRate(RateCLASS(c.rate)));
        // TRUE even where nothing changes, as with a rate of 0.
        EXPECT_TRUE(sprite.SetDirection(c.set));
        EXPECT_EQ(sprite.GetRate().Get(), c.rateAfter) << c.rate;
        EXPECT_EQ(sprite.GetDirection(), c.direction) << c.rate;
    }
}

// SetTime of a value and the frame that becomes current, over frames of
// 100, 200 and 300 units.
struct TimeCase {
    ULONG time;
    ULONG frame;
};

// SetTime picks the last frame whose end is not after the given time, or the first frame if there
// is none. The ends are 100, 300 and 600: 299 still gives frame 0, 300 gives frame 1, and times
// past the end stay on frame 2.
const TimeCase kTimeCases[] = {{0, 0}, {99, 0}, {100, 0}, {250, 0}, {299, 0}, {300, 1}, {599, 1}, {600, 2}, {1000, 2}};

TEST(Sprite, TimeIsTheEndOfTheCurrentFrame)
{
    displaytest::DisplayHost host;
    SpriteFrames             sf({100, 200, 300});
    SpriteCLASS&             sprite = sf.sprite;
    EXPECT_EQ(sprite.GetDuration().GetValue(), 600U);
    const ULONG ends[] = {100, 300, 600};
    for (ULONG i = 0; i < 3; ++i) {
        sprite.GoToFrame(i);
        EXPECT_EQ(sprite.GetTime().GetValue(), ends[i]);
        EXPECT_EQ(sprite.GetTime().GetScale(), kScale);
        // The round trip works because the end of a frame, given back to SetTime, selects that
        // same frame.
        sprite.SetTime(sprite.GetTime());
        EXPECT_EQ(sprite.GetCurrFrameIndex(), i) << "SetTime(GetTime()) keeps the frame";
    }
    for (const TimeCase& c : kTimeCases) {
        // Starting from the last frame shows that an expected frame 0 or 1 was chosen by SetTime
        // and not left over from the previous case.
        sprite.GoLastFrame();
        // Time 250 shows the difference: converted from scale 600 to 1000 it would be 416, past
        // the end of frame 1 at 300, but the raw 250 gives frame 0.
        sprite.SetTime(MediaTimeCLASS(600, c.time));  // the scale is not used
        EXPECT_EQ(sprite.GetCurrFrameIndex(), c.frame) << c.time;
    }
}

TEST(Sprite, EmptySpriteAnswersNeutralValues)
{
    displaytest::DisplayHost host;
    SpriteCLASS              sprite(kScale);
    BitImageCLASS            bimg;
    BitSurfaceCLASS          bsrf;
    // The count minus one, wrapped around in an unsigned value. Callers have to rule out an empty
    // sprite before they use it as an index.
    EXPECT_EQ(sprite.GetLastFrameIndex(), 0xFFFFFFFFU);
    // Index 0 is also the answer for no current frame, so HaveCurrFrame() is what tells the two
    // apart.
    EXPECT_EQ(sprite.GetCurrFrameIndex(), 0U);
    EXPECT_FALSE(sprite.HaveCurrFrame());
    EXPECT_EQ(sprite.GetCurrFrame().GetMedia(), nullptr);
    EXPECT_EQ(sprite.GetCurrFramePtr(), nullptr);
    EXPECT_EQ(sprite.GetTime().GetValue(), 0U);
    EXPECT_TRUE(sprite.IsDone());
    EXPECT_EQ(sprite.GetRect(), RectCLASS());
    EXPECT_EQ(sprite.GetDrawRect(), RectCLASS());
    EXPECT_EQ(sprite.GetFramesRect(), RectCLASS());
    EXPECT_TRUE(sprite.GetBpp() == BppCLASS());
    EXPECT_EQ(sprite.GetTransparency().GetKind(), TransparencyCLASS::Trans_None);
    // Compares addresses: without a frame the sprite returns the shared empty surface and not one
    // of its own.
    EXPECT_EQ(&sprite.GetBitSurface(), &MediaCLASS::GetEmptyBitSurface());
    // There is no frame that could refuse, so this succeeds.
    EXPECT_TRUE(sprite.SetTransparency(TransparencyCLASS()));
    EXPECT_EQ(sprite.GetMediaType(), MType_Image);
    EXPECT_FALSE(sprite.Draw(bsrf, RectCLASS(), RectCLASS(), ClipCLASS()));
    EXPECT_FALSE(sprite.GetImage(bimg, MediaTimeCLASS(kScale, 0)));
    EXPECT_FALSE(sprite.Load(FileSpecCLASS()));
    EXPECT_FALSE(sprite.DeleteFrame(nullptr));
    // Null media is ignored by the adding and inserting calls, which keeps the count at 0.
    sprite.AddFrame(nullptr, 100, PointCLASS());
    sprite.InsertFirstFrame(nullptr, 100, PointCLASS());
    sprite.InsertFrameAt(0, nullptr, 100, PointCLASS());
    EXPECT_EQ(sprite.GetFrameCount(), 0U);
}

// An operation on frames A B A C (current: the index given) and the
// frames and current index it leaves; 9 for no current frame.
struct DeleteCase {
    const char* name;
    ULONG       current;
    // A plain function pointer, so the lambdas in the table cannot capture and get what they need
    // as arguments. pA is the image shown by frames 0 and 2.
    void (*apply)(SpriteCLASS& sprite, MediaCLASS* pA);
    // Index 4 stands for the frame that the insert cases add.
    std::vector<ULONG> left;  // indexes into the original frames
    ULONG              currentAfter;
};

// Larger than any index these cases can reach, the highest being 4.
constexpr ULONG kNone = 9;

// The ways to delete differ in what they leave current. DeleteFrameAt hands over to the frame that
// moves into the gap, so deleting the last frame that way leaves none, while DeleteLastFrame moves
// to the new last one. DeleteFrame without an offset removes each frame showing that media; with
// an offset it needs both to match. An inserted frame becomes current, and an index past the end
// appends.
const DeleteCase kDeleteCases[] = {
    {"media shown twice, current one of them", 2, [](SpriteCLASS& s, MediaCLASS* pA) { EXPECT_TRUE(s.DeleteFrame(pA)); }, {1, 3}, 0},
    {"media shown twice, current kept", 3, [](SpriteCLASS& s, MediaCLASS* pA) { EXPECT_TRUE(s.DeleteFrame(pA)); }, {1, 3}, 1},
    {"media at an offset", 0, [](SpriteCLASS& s, MediaCLASS* pA) { EXPECT_TRUE(s.DeleteFrame(pA, PointCLASS(5, 5))); }, {0, 1, 3}, 0},
    {"media at another offset", 0, [](SpriteCLASS& s, MediaCLASS* pA) { EXPECT_FALSE(s.DeleteFrame(pA, PointCLASS(7, 7))); }, {0, 1, 2, 3}, 0},
    {"current at index hands over", 1, [](SpriteCLASS& s, MediaCLASS*) { s.DeleteFrameAt(1); }, {0, 2, 3}, 1},
    {"current last at index leaves none", 3, [](SpriteCLASS& s, MediaCLASS*) { s.DeleteFrameAt(3); }, {0, 1, 2}, kNone},
    {"index past the end", 1, [](SpriteCLASS& s, MediaCLASS*) { s.DeleteFrameAt(4); }, {0, 1, 2, 3}, 1},
    {"first while current", 0, [](SpriteCLASS& s, MediaCLASS*) { s.DeleteFirstFrame(); }, {1, 2, 3}, 0},
    {"last while current", 3, [](SpriteCLASS& s, MediaCLASS*) { s.DeleteLastFrame(); }, {0, 1, 2}, 2},
    {"all", 3, [](SpriteCLASS& s, MediaCLASS*) { s.DeleteAllFrames(); }, {}, kNone},
    {"insert at 1", 3, [](SpriteCLASS& s, MediaCLASS* pA) { s.InsertFrameAt(1, pA, 1, PointCLASS(1, 1)); }, {0, 4, 1, 2, 3}, 1},
    {"insert past the end appends", 0, [](SpriteCLASS& s, MediaCLASS* pA) { s.InsertFrameAt(9, pA, 1, PointCLASS(1, 1)); }, {0, 1, 2, 3, 4}, 4},
    {"insert first", 3, [](SpriteCLASS& s, MediaCLASS* pA) { s.InsertFirstFrame(pA, 1, PointCLASS(1, 1)); }, {4, 0, 1, 2, 3}, 0},
};

// Frames and durations have to stay in step: removing or inserting one without the other would
// pair a frame with its neighbour's duration.
TEST(Sprite, FrameListsChangeTogether)
{
    displaytest::DisplayHost host;
    for (const DeleteCase& c : kDeleteCases) {
        ProbeImage  imgA(RectCLASS(0, 0, 10, 10));
        ProbeImage  imgB(RectCLASS(0, 0, 20, 20));
        ProbeImage  imgC(RectCLASS(0, 0, 30, 30));
        SpriteCLASS sprite(kScale);
        // Frame i lasts i + 10 units, so the durations tell the frames apart.
        const LayerItemCLASS original[] = {{&imgA, PointCLASS()},
                                           {&imgB, PointCLASS()},
                                           {&imgA, PointCLASS(5, 5)},
                                           {&imgC, PointCLASS()},
                                           {&imgA, PointCLASS(1, 1)}};
        for (ULONG i = 0; i < 4; ++i)
            sprite.AppendFrame(original[i], i + 10);
        sprite.GoToFrame(c.current);
        c.apply(sprite, &imgA);
        ASSERT_EQ(sprite.GetFrameCount(), c.left.size()) << c.name;
        // Read before the checking loop below, which moves the current frame.
        const ULONG ulCurrent = sprite.HaveCurrFrame() ? sprite.GetCurrFrameIndex() : kNone;
        EXPECT_EQ(ulCurrent, c.currentAfter) << c.name;
        for (ULONG i = 0; i < c.left.size(); ++i) {
            sprite.GoToFrame(i);
            EXPECT_EQ(sprite.GetCurrFrame(), original[c.left[i]]) << c.name << " frame " << i;
            // The insert cases add their frame with a duration of 1; the others follow i + 10.
            const ULONG ulDuration = c.left[i] == 4 ? 1 : c.left[i] + 10;
            // A frame's duration is its end minus the end of the frame before it, so this steps
            // back to read that end. After the insert at 1 the ends begin 10, 11, 22, which gives
            // the new frame 11 - 10 = 1.
            const ULONG ulStart = i == 0 ? 0 : (sprite.GoToFrame(i - 1), sprite.GetTime().GetValue());
            // Needed because working out the start moved the sprite to the previous frame.
            sprite.GoToFrame(i);
            EXPECT_EQ(sprite.GetTime().GetValue() - ulStart, ulDuration) << c.name << " duration " << i;
        }
    }
}

TEST(Sprite, MovesInvalidateTheOldAndNewFrameArea)
{
    displaytest::DisplayHost host;
    ProbeImage               imgSmall(RectCLASS(0, 0, 10, 10));
    ProbeImage               imgWide(RectCLASS(0, 0, 40, 10));
    SpriteCLASS              sprite(kScale);
    sprite.AddFrame(&imgSmall, 100, PointCLASS());
    sprite.AddFrame(&imgWide, 100, PointCLASS(0, 20));
    // Adding left the wide image current. Its offset 0, 20 plus this position puts it at 100, 120
    // to 140, 130.
    sprite.SetPosition(PointCLASS(100, 100));
    sprite.Validate();
    EXPECT_FALSE(sprite.IsDirty());

    sprite.StepBackward();
    // A step has to repaint two places: where the wide frame was and where the small one now is.
    EXPECT_EQ(sprite.GetDirtyRegion(), Union(RectCLASS(100, 120, 140, 130), RectCLASS(100, 100, 110, 110)));
    sprite.Validate();
    sprite.StepBackward();  // already first: nothing
    EXPECT_FALSE(sprite.IsDirty());

    sprite.Invalidate(RectCLASS(5, 5, 5, 50));  // empty
    EXPECT_FALSE(sprite.IsDirty());
    // Only the top left corner counts: the sprite moves to 0, 0 and the frame keeps its size of 10
    // x 10 instead of being stretched.
    EXPECT_TRUE(sprite.SetDrawRect(RectCLASS(0, 0, 999, 999)));
    EXPECT_EQ(sprite.GetPosition(), PointCLASS(0, 0));
    EXPECT_EQ(sprite.GetDrawRect(), RectCLASS(0, 0, 10, 10));
    ClipCLASS clip;
    EXPECT_TRUE(sprite.GetDirtyClip(clip));
    // The area left behind by the move is dirty as well as the new one.
    EXPECT_EQ(clip.GetRegion(), Union(RectCLASS(0, 0, 10, 10), RectCLASS(100, 100, 110, 110)));

    // A frame's own dirty area is moved by the position.
    sprite.Validate();
    sprite.SetPosition(PointCLASS(50, 60));
    sprite.Validate();
    imgSmall.Invalidate(RectCLASS(2, 2, 4, 4));
    EXPECT_TRUE(sprite.IsDirty());
    ClipCLASS clipFrame;
    EXPECT_TRUE(sprite.GetDirtyClip(clipFrame));
    // 2, 2 to 4, 4 moved by the position 50, 60.
    EXPECT_EQ(clipFrame.GetRegion(), RegionCLASS(RectCLASS(52, 62, 54, 64)));
    sprite.Validate();
    // Validating the sprite also validates its current frame; otherwise the frame's dirty area
    // would be reported again.
    EXPECT_FALSE(imgSmall.IsDirty());
    ClipCLASS clipClean;
    // FALSE means there is nothing to redraw.
    EXPECT_FALSE(sprite.GetDirtyClip(clipClean));
}

TEST(Sprite, StartInvalidatesAndStopKeepsTheFrame)
{
    displaytest::DisplayHost host;
    SpriteFrames             sf({100, 100});
    sf.sprite.Rewind();
    // Clears what adding and rewinding marked, so the region checked next comes from Start alone.
    sf.sprite.Validate();
    sf.sprite.Start(TRUE);
    EXPECT_EQ(sf.sprite.GetDirtyRegion(), RegionCLASS(RectCLASS(0, 0, 10, 10)));
    sf.sprite.Idle(MilliSecCLASS(100));
    sf.sprite.Stop();
    sf.sprite.Idle(MilliSecCLASS(1000));
    // Stop does not rewind: the frame reached by the idle at 100 stays current.
    EXPECT_EQ(sf.sprite.GetCurrFrameIndex(), 1U);
    EXPECT_TRUE(sf.sprite.IsPlaying() == FALSE);
}

TEST(Sprite, GetImageLeavesTheCurrentFrame)
{
    displaytest::DisplayHost host;
    const RgbColorCLASS      rgbRed(RgbColorCLASS::Rgb_Red);
    // The images have different sizes so that a rectangle shows which frame was returned.
    BitImageCLASS            bim0;
    BitImageCLASS            bim1;
    ASSERT_TRUE(bim0.LoadColor(rgbRed, RectCLASS(0, 0, 8, 8)));
    ASSERT_TRUE(bim1.LoadColor(rgbRed, RectCLASS(0, 0, 16, 4)));
    ProbeImage  probe(RectCLASS(0, 0, 4, 4));
    SpriteCLASS sprite(kScale);
    sprite.AddFrame(&bim0, 100, PointCLASS());
    sprite.AddFrame(&bim1, 100, PointCLASS());
    sprite.AppendFrame(LayerItemCLASS(), 100);  // a frame without media
    sprite.AddFrame(&probe, 100, PointCLASS());
    sprite.GoFirstFrame();

    BitImageCLASS bimgOut;
    // The frames end at 100, 200, 300 and 400, so time 200 selects frame 1.
    EXPECT_TRUE(sprite.GetImage(bimgOut, MediaTimeCLASS(kScale, 200)));
    EXPECT_EQ(sprite.GetCurrFrameIndex(), 0U);
    EXPECT_EQ(bimgOut.GetRect(), RectCLASS(0, 0, 16, 4));
    EXPECT_EQ(bimgOut.GetBitSurface().GetBuffer(), bim1.GetBitSurface().GetBuffer())
        << "the frame's pixels are shared, not copied";

    // Time 300 selects the frame without media, which has no image to give.
    EXPECT_FALSE(sprite.GetImage(bimgOut, MediaTimeCLASS(kScale, 300)));
    EXPECT_EQ(sprite.GetCurrFrameIndex(), 0U) << "also when it fails";

    // A frame without a surface of its own draws into a new world; it did
    // not draw here, and its transparency comes back.
    probe.drawResult = FALSE;
    ASSERT_TRUE(probe.SetTransparency(TransparencyCLASS(RgbColorCLASS(RgbColorCLASS::Rgb_Blue))));
    // Drops the entry made by the call above, leaving just the changes that GetImage makes.
    probe.transparencyKinds.clear();
    EXPECT_FALSE(sprite.GetImage(bimgOut, MediaTimeCLASS(kScale, 400)));
    EXPECT_EQ(probe.draws.size(), 1U);
    // The transparency is switched off for the drawing and then restored, even though the draw
    // failed.
    EXPECT_EQ(probe.transparencyKinds,
              (std::vector<ULONG>{TransparencyCLASS::Trans_None, TransparencyCLASS::Trans_ColorKey}));
    EXPECT_EQ(sprite.GetCurrFrameIndex(), 0U);
}

TEST(Sprite, SetTransparencyReachesEveryFrame)
{
    displaytest::DisplayHost host;
    ProbeImage               refusing(RectCLASS(0, 0, 4, 4));
    ProbeImage               accepting(RectCLASS(0, 0, 4, 4));
    // The refusing frame comes first, so the test would notice a sprite that gives up at the first
    // refusal. The call still has to return FALSE in the end.
    refusing.acceptTransparency = FALSE;
    SpriteCLASS sprite(kScale);
    sprite.AddFrame(&refusing, 100, PointCLASS());
    sprite.AddFrame(&accepting, 100, PointCLASS());
    EXPECT_FALSE(sprite.SetTransparency(TransparencyCLASS(RgbColorCLASS(RgbColorCLASS::Rgb_Blue))));
    EXPECT_EQ(accepting.transparencyKinds, std::vector<ULONG>{TransparencyCLASS::Trans_ColorKey});
    // The probe records the request even when it turns it down.
    EXPECT_EQ(refusing.transparencyKinds, std::vector<ULONG>{TransparencyCLASS::Trans_ColorKey});
}

TEST(Sprite, FramesAddUpAndDrawTheCurrentOne)
{
    displaytest::DisplayHost host;
    ProbeImage               img0(RectCLASS(0, 0, 10, 20));
    ProbeImage               img1(RectCLASS(0, 0, 30, 5));
    img0.kBytes = 3;
    img1.kBytes = 4;
    img1.loaded = FALSE;
    SpriteCLASS sprite(kScale);
    sprite.AddFrame(&img0, 100, PointCLASS(-5, 2));
    sprite.AddFrame(&img1, 100, PointCLASS(4, 0));
    // The frames reach from -5 to 34 across and from 0 to 22 down, but the result starts at 0: a
    // negative offset does not widen it to the left.
    EXPECT_EQ(sprite.GetFramesRect(), RectCLASS(0, 0, 34, 22));
    EXPECT_EQ(sprite.GetKBytes(), 7U);
    EXPECT_EQ(sprite.GetMediaType(), MType_Video);
    // TRUE although the current frame, img1, is not loaded.
    EXPECT_TRUE(sprite.IsLoaded());
    sprite.SetAllFrameDurations(40);
    EXPECT_EQ(sprite.GetDuration().GetValue(), 80U);
    // Changes the current frame alone: 40 + 10 = 50.
    sprite.SetCurrFrameDuration(10);
    EXPECT_EQ(sprite.GetDuration().GetValue(), 50U);

    BitSurfaceCLASS bsrf;
    const RectCLASS rcSource(0, 0, 30, 5);
    const RectCLASS rcDest(9, 9, 39, 14);
    const ClipCLASS clip(RectCLASS(0, 0, 20, 20));
    EXPECT_TRUE(sprite.Draw(bsrf, rcSource, rcDest, clip)) << "TRUE even when the frame is not loaded";
    EXPECT_TRUE(img1.draws.empty());
    sprite.GoFirstFrame();
    EXPECT_TRUE(sprite.Draw(bsrf, rcSource, rcDest, clip));
    ASSERT_EQ(img0.draws.size(), 1U);
    // Source, destination and clip reach the frame unchanged; the frame's offset of -5, 2 is not
    // added here.
    EXPECT_EQ(img0.draws[0].source, rcSource);
    EXPECT_EQ(img0.draws[0].dest, rcDest);
    EXPECT_EQ(img0.draws[0].clip, clip);
    EXPECT_FALSE(sprite.HasFrameEffect(&img0));

    // Both images are locals of the test, so unloading may drop the frames but must not delete
    // their media.
    sprite.Unload();
    EXPECT_EQ(sprite.GetFrameCount(), 0U);
    EXPECT_EQ(sprite.GetRate().Get(), 100);
    EXPECT_FALSE(sprite.IsPlaying());
}

TEST(Sprite, ListPositionsLoopedStepsAndEffects)
{
    displaytest::DisplayHost host;
    ProbeImage               img0(RectCLASS(0, 0, 10, 10));
    ProbeImage               img1(RectCLASS(0, 0, 10, 10));
    BlendFxCLASS             fx(RectCLASS(0, 0, 10, 10), RgbColorCLASS(128, 128, 128));
    SpriteCLASS              sprite(kScale);
    sprite.AddFrame(&img0, 100, PointCLASS());
    // The effect belongs to the frame entry, not to the image, so it is handed over with the layer
    // item.
    sprite.AppendFrame(LayerItemCLASS(&img1, PointCLASS(), &fx), 100);
    EXPECT_TRUE(sprite.HasFrameEffect(&img1));
    EXPECT_FALSE(sprite.HasFrameEffect(&img0));

    // Without passes left the backward step rests on the first frame; with
    // one it wraps to the last and uses the pass up.
    sprite.GoFirstFrame();
    sprite.PrevFrameLooped();
    EXPECT_EQ(sprite.GetCurrFrameIndex(), 0U);
    // Two passes in total, which leaves one for a wrap.
    sprite.SetLoop(2);
    sprite.PrevFrameLooped();
    EXPECT_EQ(sprite.GetCurrFrameIndex(), 1U);
    EXPECT_FALSE(sprite.IsLooping());

    // A zero position means no current frame.
    sprite.SetCurrFramePos(SeqPos{0});
    EXPECT_FALSE(sprite.HaveCurrFrame());
    sprite.GoNextFrame();
    EXPECT_FALSE(sprite.HaveCurrFrame()) << "unchecked moves leave no current frame past an end";
    // Rewind and SkipToEnd work from any state, so they also bring back a current frame when there
    // is none.
    sprite.Rewind();
    EXPECT_EQ(sprite.GetCurrFrameIndex(), 0U);
    sprite.SkipToEnd();
    EXPECT_EQ(sprite.GetCurrFrameIndex(), 1U);
    sprite.GoNextFrame();
    sprite.SkipToEnd();
    EXPECT_EQ(sprite.GetCurrFrameIndex(), 1U) << "from no current frame";
}

// Reads one pixel of a surface without its top byte. The value returned when there is no world has
// a nonzero top byte, so it cannot equal a real colour.
std::uint32_t RgbAt(const BitSurfaceCLASS& bsrf, LONG x, LONG y)
{
    const GWorldCLASS* pWorld = bsrf.GetGWorld();
    return pWorld ? host::GWorldPixels(pWorld->GetGWorldPtr())->RawAt(x, y) & 0xFFFFFFu : 0xDEADBEEFu;
}

TEST(Sprite, ComposedAtItsPlaceAndRedrawnWhenItSteps)
{
    displaytest::DisplayHost host;
    DrawSurfaceCLASS         dsrf;
    BitImageCLASS            bimgBack;
    BitImageCLASS            bimgRed;
    BitImageCLASS            bimgGreen;
    ASSERT_TRUE(dsrf.Create(RectCLASS(0, 0, 200, 100), BppCLASS(32)));
    ASSERT_TRUE(bimgBack.LoadColor(RgbColorCLASS(0, 0, 0), RectCLASS(0, 0, 200, 100), BppCLASS(32)));
    ASSERT_TRUE(bimgRed.LoadColor(RgbColorCLASS(255, 0, 0), RectCLASS(0, 0, 8, 8), BppCLASS(32)));
    ASSERT_TRUE(bimgGreen.LoadColor(RgbColorCLASS(0, 255, 0), RectCLASS(0, 0, 8, 8), BppCLASS(32)));
    SpriteCLASS sprite(kScale);
    sprite.AddFrame(&bimgRed, 100, PointCLASS());
    sprite.AddFrame(&bimgGreen, 100, PointCLASS(4, 0));
    sprite.Rewind();
    // This position and the layer offset 50, 20 below add up to 60, 30 on the surface.
    sprite.SetPosition(PointCLASS(10, 10));
    ImageLayerCLASS ilBack;
    ImageLayerCLASS ilSprite;
    ilBack.Insert(&bimgBack, PointCLASS());
    ilSprite.Insert(&sprite, PointCLASS(50, 20));
    ASSERT_TRUE(dsrf.InsertLayer(&ilBack, ZOrderCLASS(10)));
    // The smaller order number lies in front, so the sprite covers the background.
    ASSERT_TRUE(dsrf.InsertLayer(&ilSprite, ZOrderCLASS(5)));
    sprite.Start(TRUE);
    dsrf.UpdateLayers(MilliSecCLASS(0));
    ASSERT_TRUE(dsrf.Render());
    // Marks everything as drawn, so the second render has to rely on what the step makes dirty.
    dsrf.Validate();
    const BitSurfaceCLASS& bsrf = dsrf.GetBitSurface();
    EXPECT_EQ(RgbAt(bsrf, 60, 30), 0xFF0000u);
    EXPECT_EQ(RgbAt(bsrf, 67, 37), 0xFF0000u);
    // The red frame covers 60 to 67, so 68 is the first background pixel.
    EXPECT_EQ(RgbAt(bsrf, 68, 30), 0x000000u);

    // The first frame's 100 ms are over, so the update steps to the green frame.
    dsrf.UpdateLayers(MilliSecCLASS(100));
    EXPECT_EQ(sprite.GetCurrFrameIndex(), 1U);
    ASSERT_TRUE(dsrf.Render());
    EXPECT_EQ(RgbAt(bsrf, 60, 30), 0x000000u) << "the old frame's area is redrawn";
    // The green frame has an offset of 4 and so covers 64 to 71; the pixels from 60 to 63 go back
    // to black.
    EXPECT_EQ(RgbAt(bsrf, 64, 30), 0x00FF00u);
    EXPECT_EQ(RgbAt(bsrf, 71, 37), 0x00FF00u);
}

}  // namespace
