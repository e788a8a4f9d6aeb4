/*
 * Pins down what a media answers when its class overrides little: the capability flags, the
 * neutral default values, the seeking arithmetic and the dirty area of an image. The defaults are
 * reached through the test media, whose recorded SetTime, Load, Start and Stop calls show what
 * each default turned into. Most checks are driven by tables, so a new case is usually a new row.
 * Seeking depends on four things the test sets first: the current time, the duration, the
 * selection and the two selection flags.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lib/display/TransparencyCLASS.h"
#include "lib/platform/FileSpecCLASS.h"
#include "lib/platform/ResourceTypeCLASS.h"
#include "tests/display/MediaKinds.h"

namespace {

using displaytest::BareMedia;
using displaytest::RectImage;
using displaytest::ScriptedMedia;

using Query = Boolean (MediaCLASS::*)();

// Pairs a member pointer with its name so that a mismatch prints readable text. Calling a virtual
// method through such a pointer still reaches the override of the actual object, so one table
// serves every kind of media.
struct Capability {
    const char* name;
    Query       query;
};

// Every capability query and every Boolean question of the interface.
const Capability kQueries[] = {
    {"SupportsLoad", &MediaCLASS::SupportsLoad},
    {"SetLoaded", &MediaCLASS::SetLoaded},
    {"SupportsPlay", &MediaCLASS::SupportsPlay},
    {"IsPlaying", &MediaCLASS::IsPlaying},
    {"IsDone", &MediaCLASS::IsDone},
    {"SupportsInvalidate", &MediaCLASS::SupportsInvalidate},
    {"IsDirty", &MediaCLASS::IsDirty},
    {"SupportsTime", &MediaCLASS::SupportsTime},
    {"SupportsStep", &MediaCLASS::SupportsStep},
    {"SupportsSelection", &MediaCLASS::SupportsSelection},
    {"HasSelection", &MediaCLASS::HasSelection},
    {"ClearSelection", &MediaCLASS::ClearSelection},
    {"SupportsLoop", &MediaCLASS::SupportsLoop},
    {"IsLooping", &MediaCLASS::IsLooping},
    {"SupportsDestination", &MediaCLASS::SupportsDestination},
    {"SupportsDirection", &MediaCLASS::SupportsDirection},
    {"SupportsVolume", &MediaCLASS::SupportsVolume},
    {"SupportsRate", &MediaCLASS::SupportsRate},
    {"SupportsRect", &MediaCLASS::SupportsRect},
    {"SupportsViewPort", &MediaCLASS::SupportsViewPort},
    {"SupportsBpp", &MediaCLASS::SupportsBpp},
    {"HasBitSurface", &MediaCLASS::HasBitSurface},
    {"SupportsTransparency", &MediaCLASS::SupportsTransparency},
    {"SupportsCompletion", &MediaCLASS::SupportsCompletion},
    {"ClearCompletionProc", &MediaCLASS::ClearCompletionProc},
    {"HasAlphaChannel", &MediaCLASS::HasAlphaChannel},
    {"SupportsDraw", &MediaCLASS::SupportsDraw},
};

// Calls each entry on the media and collects the names that answered TRUE, in table order;
// expected lists must follow that order. Some entries, such as ClearSelection, are operations and
// not questions, so this is best run on an object whose state no longer matters.
std::vector<std::string> TrueQueries(MediaCLASS& media)
{
    std::vector<std::string> names;
    for (const Capability& cap : kQueries) {
        if ((media.*cap.query)())
            names.emplace_back(cap.name);
    }
    return names;
}

// The label names the getter in a failure message, since several calls share this check.
void ExpectEmptyRect(const RectCLASS& rc, const char* what)
{
    EXPECT_EQ(rc, RectCLASS(0, 0, 0, 0)) << what;
}

TEST(MediaTest, EachBaseAnswersItsOwnCapabilities)
{
    BareMedia media;
    EXPECT_TRUE(TrueQueries(media).empty());

    ScriptedMedia                  timed;
    // SupportsSelection, HasSelection and IsPlaying are absent because the fields behind them
    // start out FALSE; setting one before the call would lengthen the list.
    const std::vector<std::string> timedTrue = {"SupportsPlay", "SupportsTime", "SupportsLoop", "SupportsDirection",
                                                "SupportsVolume", "SupportsRate"};
    EXPECT_EQ(TrueQueries(timed), timedTrue);

    RectImage                      image;
    // IsDirty is absent because nothing has been invalidated yet.
    const std::vector<std::string> imageTrue = {"SupportsLoad", "SupportsInvalidate", "SupportsRect", "SupportsBpp",
                                                "SupportsDraw"};
    EXPECT_EQ(TrueQueries(image), imageTrue);
    EXPECT_EQ(image.GetMediaType(), MType_Image);
    EXPECT_TRUE(media.Test() && timed.Test() && image.Test());
}

TEST(MediaTest, BareMediaAnswersEveryDefault)
{
    BareMedia media;
    EXPECT_EQ(media.GetDirection(), Dir_None);
    // The base counts 1000 units a second, unlike the scripted media with its 600, so a zero time
    // here carries the scale 1000.
    EXPECT_EQ(media.GetTimeScale(), 1000u);
    for (const MediaTimeCLASS& mt : {media.GetTime(), media.GetDuration(), media.GetCurrTime()}) {
        EXPECT_EQ(mt.GetValue(), 0u);
        EXPECT_EQ(mt.GetScale(), 1000u);
    }
    ExpectEmptyRect(media.GetRect(), "GetRect");
    ExpectEmptyRect(media.GetViewPort(), "GetViewPort");
    ExpectEmptyRect(media.GetDrawRect(), "GetDrawRect");
    ExpectEmptyRect(media.GetFullRect(), "GetFullRect");
    EXPECT_EQ(media.GetVolume().Get(), 0);
    EXPECT_EQ(media.GetRate().Get(), 0);
    EXPECT_EQ(media.GetBpp().GetBits(), 0u);
    EXPECT_TRUE(media.GetDirtyRegion().IsEmpty());
    EXPECT_EQ(media.GetTransparency().GetKind(), ULONG{TransparencyCLASS::Trans_None});
    EXPECT_FALSE(media.SetTransparency(TransparencyCLASS(RgbColorCLASS(0, 0, 255))));

    const FileSpecCLASS fs("C:\\movie.mov");
    EXPECT_FALSE(media.LoadResource(128, ResourceTypeCLASS(ULONG{2})));
    EXPECT_FALSE(media.SetSelection(MediaTimeCLASS(1000, 1), MediaTimeCLASS(1000, 2)));
    EXPECT_FALSE(media.SetDirection(Dir_Forward));
    EXPECT_FALSE(media.SetVolume(VolumeCLASS(50)));
    EXPECT_FALSE(media.SetRate(RateCLASS(100)));
    EXPECT_FALSE(media.SetRect(RectCLASS(0, 0, 10, 10)));
    EXPECT_FALSE(media.SetDrawRect(RectCLASS(0, 0, 10, 10)));
    EXPECT_FALSE(media.SetBpp(BppCLASS(16)));
    EXPECT_FALSE(media.SetCompletionProc([](ULONG) {}, 7));
    EXPECT_FALSE(media.LoadAndStart(fs, TRUE));
    // The one load comes from LoadAndStart, which passes on the FALSE of the failed load. It also
    // shows that LoadResource above did not go through Load.
    EXPECT_EQ(media.loads, 1);

    // Doing nothing is the whole of these defaults.
    media.Invalidate();
    media.Invalidate(RectCLASS(0, 0, 5, 5));
    media.Validate();
    media.SeekForward(MediaTimeCLASS(1000, 5), MediaCLASS::ulSEEK_START);
    media.GoToEnd();
    media.SetActive(TRUE);
    // The base keeps no dirty state, so even the invalidations above leave no trace.
    EXPECT_FALSE(media.IsDirty());
}

TEST(MediaTest, GetSelectionWithoutSelectionsZeroesBothTimesInTheirScales)
{
    BareMedia       media;
    // Both times start with a value other than 0 and with different scales. A default that left
    // them alone, or that gave both the same scale, would fail.
    MediaTimeCLASS  mtStart(600, 77);
    MediaTimeCLASS  mtEnd(30, 9);
    const ClipCLASS clipBefore(RectCLASS(1, 2, 3, 4));
    ClipCLASS       clip(clipBefore);
    EXPECT_FALSE(media.GetSelection(mtStart, mtEnd));
    EXPECT_EQ(mtStart.GetValue(), 0u);
    EXPECT_EQ(mtStart.GetScale(), 600u);
    EXPECT_EQ(mtEnd.GetValue(), 0u);
    EXPECT_EQ(mtEnd.GetScale(), 30u);
    EXPECT_FALSE(media.GetDirtyClip(clip));
    // Without a dirty area the caller's clip must come back as it was, neither emptied nor
    // replaced.
    EXPECT_EQ(clip, clipBefore);
}

// The media sits at 1200 of 6000 units at 600 a second.
struct SeekCase {
    const char*    name;
    // In the rows 0 counts from the start, 1 from the current time and 2 from the end; with any
    // other origin, as in the row with 3, time 0 is expected.
    ULONG          origin;
    // 0 moves on and 1 moves back; with any other value the rows expect no move away from the
    // origin.
    ULONG          sign;
    // May use another scale than the media: 1000 units at 1000 a second from the start are one
    // second, hence the target 600 at scale 600.
    MediaTimeCLASS offset;
    // Sets both selection flags together; the combinations where they differ are tested separately
    // further down.
    Boolean        selection;  // a selection from 600 to 3000
    ULONG          target;     // at scale 600
};

// Targets are held within the range that may be played. From the end, 6000 - 600 gives 5400, while
// 6000 + 600 stays at 6000. With the selection, 300 is raised to 600, and 1200 + 300 = 1500 lies
// inside and stays. From the current time, a step back of 5000 is larger than the 1200 available,
// and the row expects the position to remain 1200, not to drop to 0.
const SeekCase kSeeks[] = {
    {"from the start", 0, 0, {600, 300}, FALSE, 300},
    {"from the start, converted", 0, 0, {1000, 1000}, FALSE, 600},
    {"backwards from the start", 0, 1, {600, 300}, FALSE, 0},
    {"start, unknown sign", 0, 7, {600, 300}, FALSE, 0},
    {"on from now", 1, 0, {600, 300}, FALSE, 1500},
    {"back from now", 1, 1, {600, 300}, FALSE, 900},
    {"back from now past the start", 1, 1, {600, 5000}, FALSE, 1200},
    {"on from now in another scale", 1, 0, {1000, 500}, FALSE, 1200},
    {"now, unknown sign", 1, 2, {600, 300}, FALSE, 1200},
    {"back from the end", 2, 1, {600, 600}, FALSE, 5400},
    {"on from the end", 2, 0, {600, 600}, FALSE, 6000},
    {"unknown origin", 3, 0, {600, 300}, FALSE, 0},
    {"before the selection", 0, 0, {600, 300}, TRUE, 600},
    {"inside the selection", 1, 0, {600, 300}, TRUE, 1500},
    {"after the selection", 2, 0, {600, 0}, TRUE, 3000},
};

// Carries no state of its own; each row builds its media inside the test body.
class MediaSeekTest : public ::testing::TestWithParam<SeekCase> {};

TEST_P(MediaSeekTest, LandsOnTheTarget)
{
    const SeekCase& c = GetParam();
    ScriptedMedia   media;
    media.now = MediaTimeCLASS(600, 1200);
    media.duration = MediaTimeCLASS(600, 6000);
    media.supportsSelection = c.selection;
    media.hasSelection = c.selection;
    media.selStart = MediaTimeCLASS(600, 600);
    media.selEnd = MediaTimeCLASS(600, 3000);
    media.Seek(c.offset, c.origin, c.sign);
    // An assertion that stops the test, because the next lines read element 0. It also demands
    // that one seek sets the time exactly once.
    ASSERT_EQ(media.setTimes.size(), 1u);
    // The value alone would be ambiguous, since 600 at scale 600 and 1000 at scale 1000 are the
    // same moment.
    EXPECT_EQ(media.setTimes[0].GetScale(), 600u);
    EXPECT_EQ(media.setTimes[0].GetValue(), c.target);
}

INSTANTIATE_TEST_SUITE_P(Media, MediaSeekTest, ::testing::ValuesIn(kSeeks),
                         [](const ::testing::TestParamInfo<SeekCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "start, unknown sign" becomes "start__unknown_sign".
                             // Names must still differ from each other after the replacement.
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 // isalnum is undefined for negative values other than EOF, which
                                 // a plain char can hold, hence the cast.
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             }
                             return name;
                         });

TEST(MediaTest, SeekFormsAndTheEndsUseTheSelectionOnlyWhenBothQueriesAgree)
{
    const struct {
        Boolean supports;
        Boolean has;
        ULONG   start;  // GoToStart, then GoToEnd, then SeekBackward 60 from now
        ULONG   end;
        // The same in all rows: 1200 - 60 = 1140 lies inside the whole duration and inside the
        // selection from 600 to 3000, so neither range changes it.
        ULONG   back;
    } cases[] = {
        {FALSE, FALSE, 0, 6000, 1140},
        {TRUE, FALSE, 0, 6000, 1140},
        {FALSE, TRUE, 0, 6000, 1140},
        {TRUE, TRUE, 600, 3000, 1140},
    };
    for (const auto& c : cases) {
        // A new media for each row, so that setTimes starts empty and its indexes match the four
        // calls below.
        ScriptedMedia media;
        media.now = MediaTimeCLASS(600, 1200);
        media.duration = MediaTimeCLASS(600, 6000);
        media.supportsSelection = c.supports;
        media.hasSelection = c.has;
        media.selStart = MediaTimeCLASS(600, 600);
        media.selEnd = MediaTimeCLASS(600, 3000);
        media.GoToStart();
        media.GoToEnd();
        media.SeekBackward(MediaTimeCLASS(600, 60), MediaCLASS::ulSEEK_CURRENT);
        // The seek back before it did not move the media's current time, so this one lands on 1200
        // + 60 = 1260.
        media.SeekForward(MediaTimeCLASS(600, 60), MediaCLASS::ulSEEK_CURRENT);
        ASSERT_EQ(media.setTimes.size(), 4u);
        EXPECT_EQ(media.setTimes[0].GetValue(), c.start) << c.supports << c.has;
        EXPECT_EQ(media.setTimes[1].GetValue(), c.end) << c.supports << c.has;
        EXPECT_EQ(media.setTimes[2].GetValue(), c.back) << c.supports << c.has;
        EXPECT_EQ(media.setTimes[3].GetValue(), 1260u) << c.supports << c.has;
    }
}

TEST(MediaTest, PlayingDefaultsCallTheKindsOwnOperations)
{
    const FileSpecCLASS fs("C:\\movie.mov");
    const struct {
        Boolean                  loads;
        Boolean                  returnAtOnce;
        // Equals the answer of the load, since Start returns nothing that could change it. When
        // the load fails, Start must not be called at all, as the last row shows.
        Boolean                  result;
        std::vector<std::string> calls;
    } cases[] = {
        {TRUE, TRUE, TRUE, {"Load", "Start(TRUE)"}},
        {TRUE, FALSE, TRUE, {"Load", "Start(FALSE)"}},
        {FALSE, TRUE, FALSE, {"Load"}},
    };
    for (const auto& c : cases) {
        ScriptedMedia media;
        media.loadResult = c.loads;
        EXPECT_EQ(media.LoadAndStart(fs, c.returnAtOnce), c.result);
        EXPECT_EQ(media.calls, c.calls);
    }

    ScriptedMedia media;
    media.Pause();
    media.Resume();
    // TogglePause chooses by IsPlaying: while playing it stops, otherwise it starts with TRUE. The
    // flag is set by hand because the recorded Stop and Start do not change it.
    media.playing = TRUE;
    media.TogglePause();
    media.playing = FALSE;
    media.TogglePause();
    EXPECT_TRUE(media.Load(fs, 3, 9)) << "a range of frames loads the whole file";
    // The first two entries come from Pause and Resume, the next two from the toggles, and the
    // last from the load with a frame range.
    const std::vector<std::string> calls = {"Stop", "Start(TRUE)", "Stop", "Start(TRUE)", "Load"};
    EXPECT_EQ(media.calls, calls);
}

TEST(ImageTest, DirtyRectangleIsTheBoundOfEveryInvalidation)
{
    // The dirty area is one rectangle that grows to enclose each new one. For (1, 2, 3, 4) and
    // (10, 0, 12, 3) that takes the smaller left and top, 1 and 0, and the larger right and
    // bottom, 12 and 4. An empty rectangle adds nothing; otherwise the last row would stretch out
    // to 50.
    const struct {
        const char*            name;
        std::vector<RectCLASS> invalidated;
        RectCLASS              dirty;
    } cases[] = {
        {"none", {}, RectCLASS(0, 0, 0, 0)},
        {"an empty rectangle", {RectCLASS(5, 5, 5, 9)}, RectCLASS(0, 0, 0, 0)},
        {"one", {RectCLASS(1, 2, 3, 4)}, RectCLASS(1, 2, 3, 4)},
        {"two apart", {RectCLASS(1, 2, 3, 4), RectCLASS(10, 0, 12, 3)}, RectCLASS(1, 0, 12, 4)},
        {"then an empty one", {RectCLASS(1, 2, 3, 4), RectCLASS(50, 50, 50, 60)}, RectCLASS(1, 2, 3, 4)},
    };
    for (const auto& c : cases) {
        // Placed away from the origin, so that an invalidation wrongly shifted by the image's
        // position would show in the bound.
        RectImage image(RectCLASS(10, 20, 110, 70));
        for (const RectCLASS& rc : c.invalidated)
            image.Invalidate(rc);
        EXPECT_EQ(image.IsDirty(), !c.dirty.IsEmpty()) << c.name;
        EXPECT_EQ(image.GetDirtyRegion().GetBoundRect(), c.dirty) << c.name;
        // Starts fresh in each case, so that the bound read below comes from this image's dirty
        // area alone.
        ClipCLASS clip;
        EXPECT_EQ(image.GetDirtyClip(clip), !c.dirty.IsEmpty()) << c.name;
        // With nothing dirty the call answers FALSE and gives no area to compare, so the clip is
        // read only in the dirty cases.
        if (!c.dirty.IsEmpty()) {
            EXPECT_EQ(clip.GetRegion().GetBoundRect(), c.dirty) << c.name;
        }
        EXPECT_EQ(image.IsDirty(), !c.dirty.IsEmpty()) << c.name << ": reading leaves it dirty";
        // Reading the region or the clip does not clean the image; this call does.
        image.Validate();
        EXPECT_FALSE(image.IsDirty()) << c.name;
    }
}

TEST(ImageTest, WholeAndRegionInvalidationsUseTheExtentAndTheBound)
{
    RectImage image(RectCLASS(10, 20, 110, 70));
    // Without an argument the whole image becomes dirty, in coordinates that start at 0: 110 - 10
    // = 100 wide and 70 - 20 = 50 high.
    image.Invalidate();
    EXPECT_EQ(image.GetDirtyRegion().GetBoundRect(), RectCLASS(0, 0, 100, 50)) << "the extent, not the placement";
    EXPECT_EQ(image.GetDrawRect(), RectCLASS(0, 0, 100, 50));
    EXPECT_EQ(image.GetFullRect(), RectCLASS(10, 20, 110, 70));

    RectImage   imageRgn(RectCLASS(0, 0, 10, 10));
    RegionCLASS rgn(RectCLASS(2, 2, 4, 4));
    // The second part lies far outside the 10 x 10 image, and the expected bound still reaches 31
    // and 41: the region is reduced to its bound but not cut to the image.
    rgn.Add(RectCLASS(30, 40, 31, 41));
    imageRgn.Invalidate(rgn);
    EXPECT_EQ(imageRgn.GetDirtyRegion().GetBoundRect(), RectCLASS(2, 2, 31, 41));

    // Begins with an area far from the dirty one, so that the two checks below can tell joining
    // from replacing.
    ClipCLASS clip(RectCLASS(100, 100, 110, 110));
    EXPECT_TRUE(imageRgn.GetDirtyClip(clip));
    EXPECT_TRUE(clip.GetRegion().IsRectInRgn(RectCLASS(2, 2, 31, 41)));
    EXPECT_TRUE(clip.GetRegion().IsRectInRgn(RectCLASS(100, 100, 110, 110))) << "the clip grows";
}

TEST(ImageTest, SharedThroughItsReferenceCount)
{
    // Created on the heap because the test deletes it at the end, once the count allows it.
    auto* pImage = new RectImage(RectCLASS(0, 0, 4, 4));
    EXPECT_EQ(pImage->GetRefCount(), 0u);
    RefCountCLASS::UpRefCount(pImage);
    RefCountCLASS::UpRefCount(pImage);
    EXPECT_FALSE(RefCountCLASS::DownRefCount(pImage));
    // Two holds need two releases: the first answers FALSE with one hold left, the second TRUE at
    // zero. DownRefCount only reports this; deleting is up to the caller. If the answer were
    // wrong, the test would stop here and not delete.
    ASSERT_TRUE(RefCountCLASS::DownRefCount(pImage));
    // Deleting through the base pointer needs a virtual destructor in RefCountCLASS.
    delete static_cast<RefCountCLASS*>(pImage);
}

}  // namespace
