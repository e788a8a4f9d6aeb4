#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/AssetVolumeCLASS.h"
#include "engine/app/EnginePrefCLASS.h"
#include "engine/app/MediaCacheCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "host/raster/DirectDraw.h"
#include "lib/core/AssetFormatCLASS.h"
#include "lib/display/ScreenCLASS.h"
#include "lib/media/QtCLASS.h"
#include "tests/display/DisplayHost.h"
#include "tests/media/QtTestSupport.h"
#include "tests/engine/KernelTestSupport.h"
#include "tests/present/AssetRefStage.h"
#include "tests/support/GameWorldBuilder.h"

namespace {

using areftest::AssetRefTest;
using areftest::Str;
namespace fs = std::filesystem;

// The volume's own place first, then the installed copy, then the
// preferred folders; the movie comes from the file found.
TEST_F(AssetRefTest, FindsTheFileInSearchOrderAndPlaysIt)
{
    struct Case {
        const char* name;
        bool        own, installed, folder;
        const char* found;  // "" none
        LONG        seconds;
    };
    const Case cases[] = {
        {"all three", true, true, true, "clip.mov", 10},
        {"no own copy", false, true, true, "copy.mov", 3},
        {"folder only", false, false, true, "Disc\\clip.mov", 1},
        {"nowhere", false, false, false, "", -1},
    };
    for (const Case& c : cases) {
        for (const char* name : {"clip.mov", "copy.mov", "Disc/clip.mov"})
            fs::remove(m_folder / name);
        if (c.own)
            Place("frames10.mov", "clip.mov");
        if (c.installed)
            Place("other.mov", "copy.mov");
        if (c.folder)
            Place("tiny.mov", "Disc/clip.mov");
        tPersistentRef<SLAssetRefCLASS> asset = Asset("clip.mov");
        asset->SetFolderCopy0(TRUE);
        asset->AddLocation(0, "copy.mov", 0, 0);
        asset->SetDirectoryPreference(1, 1, TRUE);

        const std::string found = Str(EngineAssetRefCLASS::FindAssetFile(m_context, asset.m_pObject, nullptr, nullptr).GetFullPath());
        if (*c.found == '\0')
            EXPECT_EQ(found, "") << c.name;
        else
            EXPECT_EQ(found, std::string("G:\\") + c.found) << c.name;

        auto aref = Ref(asset.m_pObject);
        EXPECT_EQ(aref->GetAssetFormat(), ULONG(AssetFormatCLASS::AForm_QtMovie)) << c.name;
        Start(*aref);
        EXPECT_EQ(Seconds(*aref), c.seconds) << c.name;
        EXPECT_EQ(aref->GetMediaType(), c.seconds < 0 ? ULONG(EngineAssetRefCLASS::Media_None)
                                                      : ULONG(EngineAssetRefCLASS::Media_Movie))
            << c.name;
        Stop(*aref);
    }
}

// References of one flic file share its movie; each stop lowers the use
// count, and the movie goes only when the cache is cleared unused. Other
// movies are never shared.
TEST_F(AssetRefTest, FlicReferencesShareOneMovieByUseCount)
{
    Place("frames10.mov", "loop.nmv");
    Place("frames10.mov", "talk.mov");
    tPersistentRef<SLAssetRefCLASS> flic = Asset("loop.nmv");
    auto                            first = Ref(flic.m_pObject);
    auto                            second = Ref(flic.m_pObject);
    EXPECT_EQ(first->GetAssetFormat(), ULONG(AssetFormatCLASS::AForm_QtFlic));
    Start(*first);
    Start(*second);
    ASSERT_NE(first->GetMedia(), nullptr);
    EXPECT_EQ(first->GetMedia(), second->GetMedia());
    EXPECT_TRUE(first->IsMediaCached());
    EXPECT_EQ(EngineAssetRefCLASS::GetMovieCache(m_context.context).GetCount(), 1u);
    EXPECT_EQ(UseCount("loop.nmv"), 2u);

    Stop(*first);
    EXPECT_EQ(first->GetMedia(), nullptr);
    EXPECT_NE(second->GetMedia(), nullptr);
    EXPECT_EQ(UseCount("loop.nmv"), 1u);
    EngineAssetRefCLASS::ClearMovieCache(m_context.context);  // still used: stays
    EXPECT_EQ(EngineAssetRefCLASS::GetMovieCache(m_context.context).GetCount(), 1u);
    // A reference deleted while started lets go of its use too.
    second.reset();
    EXPECT_EQ(UseCount("loop.nmv"), 0u);
    EngineAssetRefCLASS::ClearMovieCache(m_context.context);
    EXPECT_EQ(EngineAssetRefCLASS::GetMovieCache(m_context.context).GetCount(), 0u);

    tPersistentRef<SLAssetRefCLASS> movie = Asset("talk.mov");
    auto                            a = Ref(movie.m_pObject);
    auto                            b = Ref(movie.m_pObject);
    Start(*a);
    Start(*b);
    ASSERT_NE(a->GetMedia(), nullptr);
    EXPECT_NE(a->GetMedia(), b->GetMedia());
    EXPECT_FALSE(a->IsMediaCached());
    EXPECT_EQ(EngineAssetRefCLASS::GetMovieCache(m_context.context).GetCount(), 0u);
    Stop(*a);
    Stop(*b);
}

// A flic movie is shared through the movie cache, so it is never loaded
// alone: the load refuses it and gives its use of the cache back, whether
// the load put it into the cache or a started reference shares it. Other
// movies are handed over.
// A movie loaded alone plays into the application's main window. The display
// comes before the fixture, so that the fixture's pictures go while the
// host they were made on is there.
struct WithDisplay {
    displaytest::DisplayHost display;
};
class AssetRefDisplayTest : public WithDisplay, public AssetRefTest {};

TEST_F(AssetRefDisplayTest, LoadingAloneRefusesASharedMovieAndGivesItsUseBack)
{
    ASSERT_TRUE(display.Ok());
    Place("frames10.mov", "loop.nmv");
    Place("frames10.mov", "talk.mov");
    tPersistentRef<SLAssetRefCLASS> flic = Asset("loop.nmv");
    struct Case {
        const char* name;
        bool        started;
        ULONG       uses;  // of the cached movie after the load
    };
    const Case cases[] = {
        {"new to the cache", false, 0},
        {"shared by a started reference", true, 1},
    };
    for (const Case& c : cases) {
        auto held = Ref(flic.m_pObject);
        if (c.started)
            Start(*held);
        std::string error;
        EXPECT_EQ(EngineAssetRefCLASS::LoadAssetSimple(m_context.context, flic.m_pObject, &error), nullptr) << c.name;
        EXPECT_NE(error.find("a shared movie is not loaded alone"), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(EngineAssetRefCLASS::GetMovieCache(m_context.context).GetCount(), 1u) << c.name;
        EXPECT_EQ(UseCount("loop.nmv"), c.uses) << c.name;
        if (c.started)
            Stop(*held);
        EngineAssetRefCLASS::ClearMovieCache(m_context.context);
        EXPECT_EQ(EngineAssetRefCLASS::GetMovieCache(m_context.context).GetCount(), 0u) << c.name;
    }

    tPersistentRef<SLAssetRefCLASS> movie = Asset("talk.mov");
    std::unique_ptr<MediaCLASS>     pMovie = EngineAssetRefCLASS::LoadAssetSimple(m_context.context, movie.m_pObject);
    EXPECT_NE(pMovie, nullptr);
    EXPECT_EQ(EngineAssetRefCLASS::GetMovieCache(m_context.context).GetCount(), 0u);
}

// A movie plays for a reference only while a live reference holding that
// same movie says so: a shared flic movie plays for both of its references.
TEST_F(AssetRefTest, PlayingIsAskedOfTheLiveReferences)
{
    kerneltest::RecordingHost host;
    auto                      useHost = m_context.context.Use(host);
    Place("frames10.mov", "loop.nmv");
    tPersistentRef<SLAssetRefCLASS> flic = Asset("loop.nmv");
    auto                            held = Ref(flic.m_pObject);
    auto                            live = Ref(flic.m_pObject);
    Start(*held);
    Start(*live);
    ASSERT_EQ(held->GetMedia(), live->GetMedia());
    host.controller.Add(live.get());
    EXPECT_FALSE(held->IsPlaying());  // loaded, not started
    held->GetMedia()->Start(TRUE);
    EXPECT_TRUE(held->IsPlaying());
    EXPECT_TRUE(live->IsPlaying());
    // No live reference holds it any more.
    host.controller.Remove(live.get(), nullptr);
    EXPECT_FALSE(held->IsPlaying());
    host.controller.Add(held.get());
    EXPECT_TRUE(live->IsPlaying());
    held->GetMedia()->Stop();
    EXPECT_FALSE(live->IsPlaying());
    host.controller.Remove(held.get(), nullptr);
    // A still is never playing.
    tPersistentRef<SLAssetRefCLASS> colour = Asset("colour");
    colour->SetColor(SLAssetRefCLASS::RgbBytes{1, 2, 3}, RectCLASS(0, 0, 8, 8));
    auto still = Ref(colour.m_pObject);
    Start(*still);
    ASSERT_EQ(still->GetMediaType(), ULONG(EngineAssetRefCLASS::Media_Still));
    host.controller.Add(still.get());
    EXPECT_FALSE(still->IsPlaying());
    host.controller.Remove(still.get(), nullptr);
    Stop(*still);
    Stop(*held);
    Stop(*live);
}

// On a 16-bit screen a movie's quality follows the player's choice; other
// depths leave the movie's own.
TEST_F(AssetRefTest, SixteenBitScreensTakeTheQualityPreference)
{
    struct Case {
        std::uint32_t bits;
        Boolean       prefer;
        bool          high;
    };
    const Case                      cases[] = {{16, TRUE, true}, {16, FALSE, false}, {32, TRUE, false}};
    host::raster::DisplayDevice&    display = host::raster::GetDisplayDevice();
    const host::raster::DisplayMode before = display.Current();
    Place("frames10.mov", "m.mov");
    for (const Case& c : cases) {
        const host::raster::DisplayMode mode{640, 480, c.bits};
        display.SetModes({mode, before});
        ASSERT_TRUE(display.SetMode(mode)) << c.bits;
        ScreenCLASS::ForgetBpp();
        m_prefs.SetHighQualityVideo(c.prefer);
        tPersistentRef<SLAssetRefCLASS> asset = Asset("m.mov");
        auto                            aref = Ref(asset.m_pObject);
        Start(*aref);
        auto* pMovie = dynamic_cast<QtCLASS*>(aref->GetMedia());
        ASSERT_NE(pMovie, nullptr) << c.bits;
        EXPECT_EQ(pMovie->IsHighQuality() != FALSE, c.high) << c.bits << " " << c.prefer;
        Stop(*aref);
    }
    EXPECT_TRUE(display.SetMode(before));
    ScreenCLASS::ForgetBpp();
}

// Start loads once; AddPlay counts without loading; the last Stop unloads
// and a further Stop does nothing. Without an asset nothing loads.
TEST_F(AssetRefTest, StartAndStopAreCounted)
{
    Place("frames10.mov", "clip.mov");
    tPersistentRef<SLAssetRefCLASS> asset = Asset("clip.mov");
    auto                            aref = Ref(asset.m_pObject);
    Start(*aref);
    MediaCLASS* pMedia = aref->GetMedia();
    ASSERT_NE(pMedia, nullptr);
    Start(*aref);
    EXPECT_EQ(aref->GetPlayCount(), 1u);
    EXPECT_EQ(aref->GetMedia(), pMedia);
    aref->AddPlay();
    EXPECT_EQ(aref->GetPlayCount(), 2u);
    Stop(*aref);
    EXPECT_EQ(aref->GetPlayCount(), 1u);
    EXPECT_EQ(aref->GetMedia(), pMedia);
    Stop(*aref);
    EXPECT_EQ(aref->GetPlayCount(), 0u);
    EXPECT_EQ(aref->GetMedia(), nullptr);
    EXPECT_EQ(aref->GetMediaType(), ULONG(EngineAssetRefCLASS::Media_None));
    Stop(*aref);
    EXPECT_EQ(aref->GetPlayCount(), 0u);

    auto none = Ref(nullptr);
    EXPECT_EQ(none->GetAssetFormat(), ULONG(AssetFormatCLASS::AForm_Unknown));
    Start(*none);
    EXPECT_EQ(none->GetMedia(), nullptr);
    EXPECT_EQ(none->GetMediaType(), ULONG(EngineAssetRefCLASS::Media_None));
    EXPECT_FALSE(none->IsCaptioned());
    Stop(*none);
}

// Equal start and end play the whole movie, unless the selection is kept:
// then one unit.
TEST_F(AssetRefTest, KeptSelectionOfEqualTimesIsOneUnit)
{
    Place("frames10.mov", "clip.mov");
    for (const bool keep : {false, true}) {
        tPersistentRef<SLAssetRefCLASS> asset = Asset("clip.mov");
        asset->SetFileStartEnd("clip.mov", MilliSecCLASS(2000), MilliSecCLASS(2000));
        asset->SetPlaybackOption3(keep);
        auto aref = Ref(asset.m_pObject);
        Start(*aref);
        ASSERT_NE(aref->GetMedia(), nullptr);
        EXPECT_EQ(aref->GetMedia()->HasSelection(), keep ? TRUE : FALSE) << keep;
        if (keep) {
            MediaTimeCLASS mtStart(600, 0);
            MediaTimeCLASS mtEnd(600, 0);
            ASSERT_TRUE(aref->GetMedia()->GetSelection(mtStart, mtEnd));
            EXPECT_EQ(mtEnd.GetValue() - mtStart.GetValue(), 1u);
        }
        Stop(*aref);
    }
}

// Finishing stops the looping and goes back to the selection's start, or
// to the movie's start without one.
TEST_F(AssetRefTest, FinishedMovieGoesBackToItsStart)
{
    Place("frames10.mov", "clip.mov");
    for (const bool selected : {true, false}) {
        tPersistentRef<SLAssetRefCLASS> asset = Asset("clip.mov");
        if (selected)
            asset->SetFileStartEnd("clip.mov", MilliSecCLASS(2000), MilliSecCLASS(4000));
        asset->SetPlaybackOption1(TRUE);
        auto aref = Ref(asset.m_pObject);
        Start(*aref);
        MediaCLASS* pMedia = aref->GetMedia();
        ASSERT_NE(pMedia, nullptr);
        EXPECT_TRUE(pMedia->IsLooping());
        const ULONG ulScale = pMedia->GetTimeScale();
        pMedia->SetTime(MediaTimeCLASS(ulScale, 3 * ulScale));
        aref->FinishMovie(TRUE);
        EXPECT_FALSE(pMedia->IsLooping());
        EXPECT_EQ(pMedia->GetTime().GetValue(), selected ? 2 * ulScale : 0u) << selected;
        EXPECT_TRUE(aref->IsQuietDeactivation());
        Stop(*aref);
    }
}

TEST_F(AssetRefTest, MoviesTakeTheVolumeOfTheirFormat)
{
    m_prefs.SetEffectVolume(VolumeCLASS(20));
    m_prefs.SetDialogVolume(VolumeCLASS(40));
    m_prefs.SetMusicVolume(VolumeCLASS(60));
    struct Case {
        const char* file;
        LONG        volume;
    };
    const Case cases[] = {{"a.amv", 20}, {"d.dmv", 40}, {"m.mov", 40}, {"f.nmv", 100}, {"s.mmv", 60}};
    for (const Case& c : cases) {
        Place("frames10.mov", c.file);
        tPersistentRef<SLAssetRefCLASS> asset = Asset(c.file);
        auto                            aref = Ref(asset.m_pObject);
        Start(*aref);
        ASSERT_NE(aref->GetMedia(), nullptr) << c.file;
        EXPECT_EQ(aref->GetMedia()->GetVolume().Get(), c.volume) << c.file;
        Stop(*aref);
    }
    // Music is not even loaded while it is muted.
    m_prefs.SetMusicVolume(VolumeCLASS(0));
    tPersistentRef<SLAssetRefCLASS> music = Asset("s.mmv");
    auto                            aref = Ref(music.m_pObject);
    Start(*aref);
    EXPECT_EQ(aref->GetMedia(), nullptr);
    EXPECT_EQ(aref->GetPlayCount(), 1u);
    Stop(*aref);
}

TEST(AssetRefText, CaptionsOfTheFourSounds)
{
    const std::pair<QuorID, const char*> cases[] = {
        {75407, "(Knocking)"},
        {58626, "(Cell phone ringing)"},
        {67043, "(Phone ringing)"},
        {52289, "(Phone ringing)"},
        {52290, ""},
        {0, ""},
    };
    for (const auto& [id, text] : cases)
        EXPECT_EQ(Str(EngineAssetRefCLASS::CaptionOf(id)), text) << id;
}

TEST(AssetRefText, TextIsNormalised)
{
    const std::pair<const char*, const char*> cases[] = {
        {"a\tb", "a    b"},
        {"a\rb", "a\nb"},
        {"a\r\nb", "a\nb"},
        {"a\n\rb", "a\nb"},
        {"a\r\rb", "a\n\nb"},
        {"\r", "\n"},
        {"", ""},
        {"plain", "plain"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(Str(EngineAssetRefCLASS::NormaliseText(StrCLASS(in))), out) << in;
}

// Stored texts and text files (read up to their first NUL) come normalised;
// other assets have none.
TEST_F(AssetRefTest, TextsOfTextAssets)
{
    const char bytes[] = "one\ttwo\r\nthree\0hidden";
    {
        std::ofstream out(m_folder / "note.txt", std::ios::binary);
        out.write(bytes, sizeof bytes - 1);
    }
    tPersistentRef<SLAssetRefCLASS> file = Asset("note.txt");
    EXPECT_EQ(Str(EngineAssetRefCLASS::GetAssetText(m_context, file.m_pObject)), "one    two\nthree");
    tPersistentRef<SLAssetRefCLASS> stored = Asset("none.txt");
    stored->SetString("a\rb", SLAssetRefCLASS::RgbBytes{}, RectCLASS(0, 0, 10, 10));
    EXPECT_EQ(Str(EngineAssetRefCLASS::GetAssetText(m_context, stored.m_pObject)), "a\nb");
    EXPECT_EQ(Str(EngineAssetRefCLASS::GetAssetText(m_context, Asset("missing.txt").m_pObject)), "");
    EXPECT_EQ(Str(EngineAssetRefCLASS::GetAssetText(m_context, Asset("clip.mov").m_pObject)), "");
    EXPECT_EQ(Str(EngineAssetRefCLASS::GetAssetText(m_context, nullptr)), "");
}

// A streamed asset whose address the movie service refuses loads nothing.
TEST_F(AssetRefTest, RefusedAddressLoadsNothing)
{
    SLAssetRefCLASS::SetTransportServers("rtsp.test\\", "movies.test\\", "ftp.test\\");
    for (const ULONG ulProtocol : {SLAssetRefCLASS::Transport_Http, SLAssetRefCLASS::Transport_Rtsp}) {
        tPersistentRef<SLAssetRefCLASS> asset = Asset("clips\\clip.mov");
        asset->SetTransport(ulProtocol, TRUE);
        asset->SetTransportPreference(1, ulProtocol, TRUE);
        EXPECT_EQ(Str(SLEngineAppCLASS::MakeAssetAddress(*asset.m_pObject, ulProtocol, 1)),
                  std::string(ulProtocol == SLAssetRefCLASS::Transport_Http ? "http://movies.test/"
                                                                            : "rtsp://rtsp.test/") +
                      "Disc/clips/clip.mov");
        auto aref = Ref(asset.m_pObject);
        Start(*aref);
        EXPECT_EQ(aref->GetMedia(), nullptr) << ulProtocol;
        EXPECT_EQ(aref->GetMediaType(), ULONG(EngineAssetRefCLASS::Media_None));
        EXPECT_EQ(asset->GetRuntimeValue1(), ulProtocol);
        Stop(*aref);
    }
}

}  // namespace
