/*
 * Checks how asset references load, share and let go of their media. A test typically puts files
 * into the game folder, which is also drive G, adds an asset to the game world, wraps it in an
 * EngineAssetRefCLASS and calls Start, which loads the media; Stop lets it go again. The movie
 * cache, the picture-flic cache and the preloaded cursors belong to the engine context and outlive
 * a single reference, so several tests clear them between steps or count their entries. File
 * content, preferences and asset options are set before Start, because the load reads them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/PicFlicCacheCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/app/SLEngineMemberFactoryCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/MessageCLASS.h"
#include "lib/core/AssetFormatCLASS.h"
#include "lib/display/PicFlicFileCLASS.h"
#include "lib/display/SpriteFlicCLASS.h"
#include "lib/display/TransparencyCLASS.h"
#include "lib/imaging/PictCLASS.h"
#include "lib/media/QtHotCLASS.h"
#include "host/movie/Movie.h"
#include "lib/platform/FileCLASS.h"
#include "lib/platform/RectBlockFileCLASS.h"
#include "lib/platform/TextResourceCLASS.h"
#include "tests/present/AssetRefStage.h"
#include "tests/support/PeWriter.h"

namespace {

using areftest::Str;
namespace fs = std::filesystem;

using AssetPtr = tPersistentRef<SLAssetRefCLASS>;

// The asset-reference stage with the pictures, picture-flic files, hot-spot
// files and game texts the media kinds other than plain movies read.
class AssetRefMediaTest : public areftest::AssetRefTest {
protected:
    // A picture file of the game folder, 20 x 10, written by the picture
    // recorder with its 512-byte file header.
    static void WritePicture(const char* pszFile)
    {
        // The path given is in drive G form, since a static helper cannot reach m_folder. A failed
        // ASSERT leaves only this helper, so the calling test runs on and fails at its own checks.
        PictCLASS pict;
        ASSERT_TRUE(pict.Create(RectCLASS(0, 0, 20, 10), BppCLASS(32)));
        FileCLASS file;
        ASSERT_TRUE(file.Open(FileSpecCLASS(pszFile), FileCLASS::Mode_Create));
        ASSERT_TRUE(pict.Write(file, nullptr));
        file.Close();
    }
    // The game texts: text 7 only.
    void OpenGameTexts()
    {
        // Sixteen slots with only slot 7 filled: asking for text 7 finds a string, while text 9,
        // used as the bad case, finds an empty slot. The tab lets the test see the normalising,
        // which turns it into four spaces.
        std::vector<std::string> texts(16);
        texts[7] = "Seven\tdays";
        petest::Layout layout;
        const auto     bytes = petest::Build({{6, 1, petest::TextBlock(texts)}}, layout);
        // The size is passed along because the image holds NUL bytes, at which a plain C string
        // would end.
        WriteFile("slT.dll", std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        ASSERT_TRUE(m_texts.Open(FileSpecCLASS("G:\\slT.dll")));
        // The texts are opened before the context is told to use them, and the use lasts as long
        // as m_useTexts holds it.
        m_useTexts.emplace(m_context.context.Use(&m_texts));
    }
    // A hot-spot file beside the movie with blocks 101 and 441.
    static void WriteHotSpots(const char* pszFile)
    {
        // Block 101 is added before 441, and the reading test expects the ids back in that order.
        RectBlockFileCLASS file;
        ASSERT_TRUE(file.Open(FileSpecCLASS(pszFile), FileCLASS::Mode_Create));
        RectBlockListCLASS list;
        ASSERT_TRUE(list.Add(RectBlockCLASS(101, RectCLASS(10, 10, 40, 30), MilliSecCLASS(0), MilliSecCLASS(2000))));
        ASSERT_TRUE(list.Add(RectBlockCLASS(441, RectCLASS(5, 5, 20, 20), MilliSecCLASS(1000), MilliSecCLASS(3000))));
        ASSERT_TRUE(file.Write(list));
        file.Close();
    }
    AssetPtr ColorAsset(const RectCLASS& rc)
    {
        // No file called "colour" is needed, as SetColor turns the asset into a colour rectangle.
        // An empty rectangle is accepted here but gives no media when the reference starts.
        AssetPtr asset = this->Asset("colour");
        asset->SetColor(SLAssetRefCLASS::RgbBytes{200, 10, 10}, rc);
        return asset;
    }
    AssetPtr GameTextAsset(ULONG ulNumber)
    {
        AssetPtr asset = this->Asset("text");
        asset->SetResource(ulNumber, ResourceTypeCLASS(ResourceTypeCLASS::RType_String));
        return asset;
    }

    // Declared before m_useTexts, so that it is destroyed after it: the context stops using the
    // texts while they still exist. Both go before the context itself, which is a member of the
    // base class.
    TextResourceCLASS                             m_texts;
    std::optional<tContextUse<TextResourceCLASS>> m_useTexts;
};

// Each kind of media loads from a sound file; a damaged or missing one gives
// no media, kind 4 and the reason.
TEST_F(AssetRefMediaTest, EachMediaKindLoadsAndBadFilesLoadNothing)
{
    OpenGameTexts();
    using Make = std::function<AssetPtr(bool bGood)>;
    // One kind of media. make runs twice, first with true and then with false, and both assets
    // must show the same format; kind and rect are compared for the good one only.
    struct Case {
        const char* name;
        Make        make;
        ULONG       format;
        ULONG       kind;
        RectCLASS   rect;  // of the media; empty: not compared
    };
    // The makers capture by reference, so they can use the fixture's helpers, and they are called
    // only inside this test.
    const Case cases[] = {
        {"still",
         [&](bool bGood) -> AssetPtr {
             if (bGood)
                 WritePicture("G:\\still.pct");
             else
                 WriteFile("still.pct", "not a picture");
             return Asset("still.pct");
         },
         AssetFormatCLASS::AForm_PICT, EngineAssetRefCLASS::Media_Still, RectCLASS(0, 0, 20, 10)},
        {"sprite",
         [&](bool bGood) -> AssetPtr {
             // The bad file is 8 + 40 = 48 bytes long. The length 8 is spelled out because the
             // literal contains NULs and would otherwise end after its fifth byte.
             if (bGood)
                 WriteFlic("walk.pff", 3);
             else
                 WriteFile("walk.pff", std::string("PFX \x03\0\0\0", 8) + std::string(40, '\0'));
             return Asset("walk.pff");
         },
         AssetFormatCLASS::AForm_PicFlic, EngineAssetRefCLASS::Media_Sprite, RectCLASS()},
        {"one-picture flic",
         [&](bool bGood) -> AssetPtr {
             // The good round leaves its file behind, so it has to be removed for the bad round to
             // meet a missing file. A flic of one picture loads as a still and not as a sprite;
             // its picture is 10 * (0 + 1) = 10 wide and 8 high.
             fs::remove(m_folder / "one.pff");
             if (bGood)
                 WriteFlic("one.pff", 1);
             return Asset("one.pff");
         },
         AssetFormatCLASS::AForm_PicFlic, EngineAssetRefCLASS::Media_Still, RectCLASS(0, 0, 10, 8)},
        {"colour rectangle", [&](bool bGood) -> AssetPtr { return ColorAsset(bGood ? RectCLASS(0, 0, 30, 20) : RectCLASS()); },
         AssetFormatCLASS::AForm_ColorRect, EngineAssetRefCLASS::Media_Still, RectCLASS(0, 0, 30, 20)},
        {"text picture",
         [&](bool bGood) -> AssetPtr {
             // No file gone.txt is ever written, so the bad text asset fails for want of its file.
             // The good one carries its text in the asset and needs no file.
             if (!bGood)
                 return Asset("gone.txt");
             AssetPtr asset = Asset("stored");
             asset->SetString("Hello", SLAssetRefCLASS::RgbBytes{}, RectCLASS(0, 0, 100, 20));
             return asset;
         },
         AssetFormatCLASS::AForm_Text, EngineAssetRefCLASS::Media_Text, RectCLASS()},
        {"game-text string", [&](bool bGood) -> AssetPtr { return GameTextAsset(bGood ? 7 : 9); },
         AssetFormatCLASS::AForm_StringColor, EngineAssetRefCLASS::Media_Text, RectCLASS()},
        {"movie",
         [&](bool bGood) -> AssetPtr {
             // The junk takes the place of the good clip.mov under the same name, so the format
             // stays that of a movie and only the load fails.
             if (bGood)
                 Place("frames10.mov", "clip.mov");
             else
                 WriteFile("clip.mov", std::string(3000, 'x'));
             return Asset("clip.mov");
         },
         AssetFormatCLASS::AForm_QtMovie, EngineAssetRefCLASS::Media_Movie, RectCLASS()},
    };
    for (const Case& c : cases) {
        for (const bool bGood : {true, false}) {
            const std::string name = std::string(c.name) + (bGood ? "" : " (bad)");
            // An open picture-flic file would be read again from the cache.
            EngineAssetRefCLASS::ClearPicFlicCache(m_context.context);
            AssetPtr asset = c.make(bGood);
            auto     aref = Ref(asset.m_pObject);
            // Asked before Start and expected alike in both rounds: the format does not depend on
            // whether the media can be loaded.
            EXPECT_EQ(aref->GetAssetFormat(), c.format) << name;
            Start(*aref);
            if (bGood) {
                ASSERT_NE(aref->GetMedia(), nullptr) << name << ": " << aref->GetLoadError();
                EXPECT_EQ(aref->GetMediaType(), c.kind) << name;
                EXPECT_EQ(aref->GetLoadError(), "") << name;
                // Holds in both directions: a still must offer a bit image, and sprites, texts and
                // movies must offer none.
                EXPECT_EQ(aref->GetBitImage() != nullptr, c.kind == EngineAssetRefCLASS::Media_Still) << name;
                // Sprite, text and movie rows leave the rectangle empty, which skips this check
                // for them.
                if (!c.rect.IsEmpty()) {
                    EXPECT_EQ(aref->GetMedia()->GetRect(), c.rect) << name;
                }
            } else {
                EXPECT_EQ(aref->GetMedia(), nullptr) << name;
                EXPECT_EQ(aref->GetMediaType(), ULONG(EngineAssetRefCLASS::Media_None)) << name;
                EXPECT_NE(aref->GetLoadError(), "") << name;
            }
            // Called after a failed load as well, so that each Start has its Stop; either way no
            // media may remain.
            Stop(*aref);
            EXPECT_EQ(aref->GetMedia(), nullptr) << name;
        }
    }
    // The game text comes normalised.
    EXPECT_EQ(Str(EngineAssetRefCLASS::GetAssetText(m_context, GameTextAsset(7).m_pObject)), "Seven    days");
}

// A file that cannot be read, or is not there, is told in one line on
// standard error naming it, once however often it is started.
TEST_F(AssetRefMediaTest, AnUnreadableFileIsToldOnceAndNothingLoads)
{
    // cut.mov begins as a real movie and loses its second half, while junk.mov was never one. Both
    // must end in the same message.
    Place("frames10.mov", "cut.mov");
    fs::resize_file(m_folder / "cut.mov", fs::file_size(m_folder / "cut.mov") / 2);
    WriteFile("junk.mov", std::string(3000, 'x'));
    WriteFile("junk.pct", "not a picture");
    // Builds the whole expected line, with the file's path in the host's form and not as a G:
    // path. For missing.mov it reads: skyloom: the movie '(folder)/missing.mov' is missing; the
    // game goes on without it.
    const auto told = [&](const char* pszWhat, const char* pszFile, const std::string& why) {
        return "skyloom: the " + std::string(pszWhat) + " '" + (m_folder / pszFile).string() + "' " + why +
               "; the game goes on without it\n";
    };
    struct Case {
        const char* file;
        std::string told;
    };
    const Case cases[] = {
        {"junk.mov", told("movie", "junk.mov", "cannot be played: QTS Error: movie file corrupted")},
        {"cut.mov", told("movie", "cut.mov", "cannot be played: QTS Error: movie file corrupted")},
        {"junk.pct", told("picture", "junk.pct", "cannot be read")},
        {"missing.mov", told("movie", "missing.mov", "is missing")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Each capture is closed by GetCapturedStderr before the next begins, as googletest allows
        // one at a time. The captured text is compared whole, so a second telling or any other
        // output fails the test.
        testing::internal::CaptureStderr();
        for (int i = 0; i < 2; ++i) {
            // Both passes make a new asset and a new reference, so the memory of having told about
            // the file cannot lie in either of them. The load error, by contrast, must be there
            // both times.
            auto aref = Ref(Asset(c.file).m_pObject);
            Start(*aref);
            EXPECT_EQ(aref->GetMedia(), nullptr);
            EXPECT_NE(aref->GetLoadError(), "");
            Stop(*aref);
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.told);
    }
}

// References of one picture-flic file read it once: the cache keeps it open
// across stops until it is cleared, and each reference has its own sprite,
// which outlives the file.
TEST_F(AssetRefMediaTest, SpritesShareTheOpenPicFlicFile)
{
    // Three pictures, 10, 20 and 30 wide and each 8 high.
    WriteFlic("walk.pff", 3);
    AssetPtr asset = Asset("walk.pff");
    auto     first = Ref(asset.m_pObject);
    auto     second = Ref(asset.m_pObject);
    Start(*first);
    Start(*second);
    ASSERT_NE(first->GetMedia(), nullptr);
    ASSERT_NE(second->GetMedia(), nullptr);
    // Two sprites over one open file: each reference can stand at its own frame. Flic movies
    // differ, as their references share the media object itself.
    EXPECT_NE(first->GetMedia(), second->GetMedia());
    EXPECT_EQ(EngineAssetRefCLASS::GetPicFlicCache(m_context.context).GetCount(), 1u);
    Stop(*first);
    EXPECT_EQ(EngineAssetRefCLASS::GetPicFlicCache(m_context.context).GetCount(), 1u);

    // The second reference is still started here. The file closes all the same, whereas clearing
    // the movie cache leaves a movie in use alone.
    EngineAssetRefCLASS::ClearPicFlicCache(m_context.context);
    EXPECT_EQ(EngineAssetRefCLASS::GetPicFlicCache(m_context.context).GetCount(), 0u);
    auto* pSprite = dynamic_cast<SpriteFlicCLASS*>(second->GetMedia());
    ASSERT_NE(pSprite, nullptr);
    EXPECT_EQ(pSprite->GetFrameCount(), 3u);
    // Frames count from 0, so frame 2 is the third picture, 10 * (2 + 1) = 30 wide. It is asked
    // for after the cache let go of the file, which shows that the sprite does not need it any
    // more.
    pSprite->GoToFrame(2);
    EXPECT_EQ(pSprite->GetRect(), RectCLASS(0, 0, 30, 8));
    Stop(*second);

    // The next start opens the file again.
    Start(*first);
    EXPECT_NE(first->GetMedia(), nullptr);
    EXPECT_EQ(EngineAssetRefCLASS::GetPicFlicCache(m_context.context).GetCount(), 1u);
    Stop(*first);
}

// The selection becomes start .. start + the smaller of the duration and
// the asset's own length (the movie's without one), and never empty; a
// given loop flag sets the looping.
TEST_F(AssetRefMediaTest, SetDurationLimitsTheSelection)
{
    Place("frames10.mov", "clip.mov");
    // One selection to work out. ulStart and ulEnd are the asset's own times, and equal ones of 0
    // stand for the whole movie.
    struct Case {
        ULONG ulStart, ulEnd, ulDuration;
        int   loop;                  // -1 not given, else the flag
        ULONG ulSelStart, ulSelEnd;  // ms; an end of 0: one time unit
        bool  looping;
    };
    // Row 1: the asset is 6000 - 2000 = 4000 long, 750 is smaller, so the end is 2000 + 750 =
    // 2750. Row 2: 9000 is cut to 4000, giving 6000. Row 4: the asset has no length of its own, so
    // 20000 is cut to the movie's 10000. Row 5: a duration of 0 would leave nothing selected, so
    // one time unit remains.
    const Case cases[] = {
        {2000, 6000, 750, 0, 2000, 2750, false},
        {2000, 6000, 9000, -1, 2000, 6000, true},
        {0, 0, 3000, 1, 0, 3000, true},
        {0, 0, 20000, 0, 0, 10000, false},
        {4000, 5000, 0, -1, 4000, 0, true},
    };
    for (const Case& c : cases) {
        AssetPtr asset = Asset("clip.mov");
        asset->SetFileStartEnd("clip.mov", MilliSecCLASS(c.ulStart), MilliSecCLASS(c.ulEnd));
        asset->SetPlaybackOption1(TRUE);  // looping
        auto aref = Ref(asset.m_pObject);
        // SetDuration works on loaded media and returns false without it, so it has to follow
        // Start.
        EXPECT_FALSE(aref->SetDuration(MilliSecCLASS(c.ulDuration), nullptr)) << "no media yet";
        Start(*aref);
        MediaCLASS* pMedia = aref->GetMedia();
        ASSERT_NE(pMedia, nullptr);
        // Passed on only when the row gives a flag. With a null pointer the looping set through
        // the asset's playback option stays, as in rows 2 and 5; a flag of 0 switches it off, as
        // in rows 1 and 4.
        const Boolean     bLoop = c.loop == 1;
        const std::string name = std::to_string(c.ulStart) + " + " + std::to_string(c.ulDuration);
        EXPECT_TRUE(aref->SetDuration(MilliSecCLASS(c.ulDuration), c.loop < 0 ? nullptr : &bLoop)) << name;
        MediaTimeCLASS mtStart(600, 0);
        MediaTimeCLASS mtEnd(600, 0);
        ASSERT_TRUE(pMedia->GetSelection(mtStart, mtEnd)) << name;
        EXPECT_EQ(mtStart.GetMilliSeconds().Get(), c.ulSelStart) << name;
        // The shortest selection is checked in time units, since the table's columns hold whole
        // milliseconds.
        if (c.ulSelEnd == 0)
            EXPECT_EQ(mtEnd.GetValue() - mtStart.GetValue(), 1u) << name;
        else
            EXPECT_EQ(mtEnd.GetMilliSeconds().Get(), c.ulSelEnd) << name;
        EXPECT_EQ(pMedia->IsLooping() != FALSE, c.looping) << name;
        Stop(*aref);
    }
}

// A movie with hot spots reads the blocks of the hot-spot file beside it; a
// movie without one plays with none; a cut-short file is refused with the
// reason and loads nothing.
TEST_F(AssetRefMediaTest, HotSpotBlocksAreReadAndACutShortFileIsRefused)
{
    Place("frames10.mov", "hot.mov");
    // Makes a new asset of the same movie at each call, with playback option 2 set. That option is
    // what makes the loaded media a QtHotCLASS.
    const auto hotAsset = [&] {
        AssetPtr asset = Asset("hot.mov");
        asset->SetPlaybackOption2(TRUE);
        return asset;
    };
    {
        // No hot-spot file exists yet. The media is a QtHotCLASS all the same, with an empty block
        // list and no error.
        auto aref = Ref(hotAsset().m_pObject);
        Start(*aref);
        auto* pHot = dynamic_cast<QtHotCLASS*>(aref->GetMedia());
        ASSERT_NE(pHot, nullptr) << aref->GetLoadError();
        EXPECT_EQ(pHot->GetRectBlockList().GetCount(), 0u);
        Stop(*aref);
    }
    // The file has the movie's name with the ending HOT, which is how the load finds it. It is
    // written between two starts, and the next load picks it up.
    WriteHotSpots("G:\\hot.HOT");
    {
        auto aref = Ref(hotAsset().m_pObject);
        Start(*aref);
        auto* pHot = dynamic_cast<QtHotCLASS*>(aref->GetMedia());
        ASSERT_NE(pHot, nullptr) << aref->GetLoadError();
        std::vector<ULONG>  ids;
        RectBlockListCLASS& list = pHot->GetRectBlockList();
        for (SeqPos pos = list.GetFirstPos(); pos != list.NullPos(); pos = list.GetNextPos(pos))
            ids.push_back(list.GetAtPos(pos).GetBlockID());
        EXPECT_EQ(ids, (std::vector<ULONG>{101, 441}));
        Stop(*aref);
    }
    // Without the flag the same movie has no hot spots.
    {
        auto aref = Ref(Asset("hot.mov").m_pObject);
        Start(*aref);
        ASSERT_NE(aref->GetMedia(), nullptr);
        // hot.HOT is still in the folder, so it is the missing option alone that makes this a
        // plain movie.
        EXPECT_EQ(dynamic_cast<QtHotCLASS*>(aref->GetMedia()), nullptr);
        Stop(*aref);
    }
    // The second block cut short.
    fs::resize_file(m_folder / "hot.HOT", RectBlockFileCLASS::kHeaderBytes + RectBlockFileCLASS::kRecordBytes + 7);
    {
        // The file now holds its header, one complete record and 7 bytes of the second. The
        // complete block does not save the load: neither it nor the movie is handed out.
        auto aref = Ref(hotAsset().m_pObject);
        Start(*aref);
        EXPECT_EQ(aref->GetMedia(), nullptr);
        EXPECT_EQ(aref->GetMediaType(), ULONG(EngineAssetRefCLASS::Media_None));
        // Looks for the tag in the reason, so that a failure of another sort, such as an
        // unreadable movie, does not pass for this one.
        EXPECT_NE(aref->GetLoadError().find("HSPT"), std::string::npos) << aref->GetLoadError();
        Stop(*aref);
    }
}

// The three clear operations: unused shared movies go and used ones stay;
// every open picture-flic file closes; the preloaded cursors are forgotten
// with the context's states,
// so their pictures lose the blue key.
TEST_F(AssetRefMediaTest, TheClearOperations)
{
    // Movies ending in nmv are shared through the movie cache. Two copies under different names
    // give two entries, though their content is the same.
    Place("frames10.mov", "a.nmv");
    Place("frames10.mov", "b.nmv");
    auto used = Ref(Asset("a.nmv").m_pObject);
    auto unused = Ref(Asset("b.nmv").m_pObject);
    Start(*used);
    Start(*unused);
    // Stopping ends the use but leaves the entry, so the cache still counts 2 until it is cleared.
    Stop(*unused);
    EXPECT_EQ(EngineAssetRefCLASS::GetMovieCache(m_context.context).GetCount(), 2u);
    EngineAssetRefCLASS::ClearMovieCache(m_context.context);
    ASSERT_EQ(EngineAssetRefCLASS::GetMovieCache(m_context.context).GetCount(), 1u);
    EXPECT_EQ(UseCount("a.nmv"), 1u);
    Stop(*used);

    WriteFlic("one.pff", 1);
    WriteFlic("two.pff", 2);
    // Each reference is stopped and destroyed before the next one is made, yet both files stay
    // open in the cache.
    for (const char* pszFile : {"one.pff", "two.pff"}) {
        auto aref = Ref(Asset(pszFile).m_pObject);
        Start(*aref);
        Stop(*aref);
    }
    EXPECT_EQ(EngineAssetRefCLASS::GetPicFlicCache(m_context.context).GetCount(), 2u);
    EngineAssetRefCLASS::ClearPicFlicCache(m_context.context);
    EXPECT_EQ(EngineAssetRefCLASS::GetPicFlicCache(m_context.context).GetCount(), 0u);

    // Preloaded cursors are keyed on pure blue while translucency is off.
    AssetPtr cursor = Asset("one.pff");
    AssetPtr other = Asset("two.pff");
    // The same cursor is preloaded twice on purpose: a repeated id must give the same results as a
    // single one.
    EngineAssetRefCLASS::PreloadCursors(m_context.context, static_cast<LONG>(cursor->getID()));
    EngineAssetRefCLASS::PreloadCursors(m_context.context, static_cast<LONG>(cursor->getID()));
    struct Case {
        SLAssetRefCLASS* pAsset;
        bool             translucent;
        ULONG            mode;
    };
    // Only a preloaded cursor with translucency off gets the colour key. Translucency on, an asset
    // not preloaded, and no asset at all each fall back to the automatic mode.
    const Case cases[] = {
        {cursor.m_pObject, false, TransparencyCLASS::Trans_ColorKey},
        {cursor.m_pObject, true, TransparencyCLASS::Trans_Auto},
        {other.m_pObject, false, TransparencyCLASS::Trans_Auto},
        {nullptr, false, TransparencyCLASS::Trans_Auto},
    };
    for (const Case& c : cases) {
        // The preference changes after the preloading and still decides the answer, so it is read
        // at each call and not stored with the cursor.
        m_prefs.SetTranslucency(c.translucent);
        const TransparencyCLASS tp = EngineAssetRefCLASS::GetTransparency(m_context, c.pAsset);
        EXPECT_EQ(tp.GetMode(), c.mode) << c.translucent;
        if (c.mode == TransparencyCLASS::Trans_ColorKey) {
            EXPECT_EQ(tp.GetKeyColor(), RgbColorCLASS(0, 0, 255));
        }
    }
    // Sets the preference for the load below outright, whatever the last row of the table left
    // behind.
    m_prefs.SetTranslucency(FALSE);
    auto aref = Ref(cursor.m_pObject);
    Start(*aref);
    ASSERT_NE(aref->GetBitImage(), nullptr);
    // one.pff holds a single picture and so loads as a still with a bit image; that image must
    // carry the key which GetTransparency reports.
    EXPECT_EQ(aref->GetBitImage()->GetTransparency().GetMode(), ULONG(TransparencyCLASS::Trans_ColorKey));
    Stop(*aref);

    // The preloaded ids live in the context's states and go with them. The fixture's destructor
    // releases the states once more, so a repeated release has to work.
    m_context.context.States().Release();
    EXPECT_FALSE(EngineAssetRefCLASS::IsPreloadedCursor(m_context.context, static_cast<LONG>(cursor->getID())));
    EXPECT_EQ(EngineAssetRefCLASS::GetTransparency(m_context, cursor.m_pObject).GetMode(), ULONG(TransparencyCLASS::Trans_Auto));
}

// Activations nest: only the first activates and only the last deactivates,
// which also stops a playing movie.
TEST_F(AssetRefMediaTest, ActivationsAreCounted)
{
    Place("frames10.mov", "clip.mov");
    auto              aref = Ref(Asset("clip.mov").m_pObject);
    // One message of each type serves all the calls; the list collects whatever the calls add to
    // it.
    MessageType0CLASS activate(aref.get());
    MessageType1CLASS deactivate(aref.get());
    MessageListCLASS  list;
    aref->Activate(activate, list);
    aref->Activate(activate, list);
    EXPECT_EQ(aref->GetActivationCount(), 2u);
    EXPECT_TRUE(aref->IsActive());
    // Starting and activating are counted apart: two activations loaded nothing, and the media
    // appears with this Start.
    Start(*aref);
    ASSERT_NE(aref->GetMedia(), nullptr);
    aref->GetMedia()->Start(TRUE);
    aref->Deactivate(deactivate, list);
    EXPECT_EQ(aref->GetActivationCount(), 1u);
    EXPECT_TRUE(aref->IsActive());
    // The movie is already not playing after the first Deactivate, although the count has only
    // gone from 2 to 1 and the reference is still active.
    EXPECT_FALSE(aref->GetMedia()->IsPlaying());
    aref->Deactivate(deactivate, list);
    // One Deactivate more than there were activations: the count has to stay at 0 and not wrap
    // round, being unsigned.
    aref->Deactivate(deactivate, list);
    EXPECT_EQ(aref->GetActivationCount(), 0u);
    EXPECT_FALSE(aref->IsActive());
    Stop(*aref);
    // The test owns the messages left in the list. They are deleted while the list can still reach
    // them, and only then is it emptied.
    for (ULONG i = 0; i < list.GetCount(); ++i)
        delete list.PeekAt(i);
    (void)list.DeleteAll();
}

// Asset references made over the running application's context use its
// volume and preferences.
TEST_F(AssetRefMediaTest, TheApplicationsVolumeAndPreferencesServe)
{
    // The ending dmv makes this a movie that plays at the dialogue volume.
    Place("frames10.mov", "talk.dmv");
    SLEngineAppCLASS app(StrCLASS("Skyloom 4.0"));
    // The order matters: the factory is handed over first, CreateMembers then makes the members,
    // and only after that are the preferences there to be changed.
    app.SetMemberFactory(std::make_unique<SLEngineMemberFactoryCLASS>(app, nullptr));
    ASSERT_TRUE(app.CreateMembers());
    app.GamePref()->SetDialogVolume(VolumeCLASS(35));
    {
        // The inner block destroys the reference before ReleaseMembers, because it was made over
        // the application's context and uses its members.
        auto aref = Ref(Asset("talk.dmv").m_pObject, app.Context());
        Start(*aref);
        ASSERT_NE(aref->GetMedia(), nullptr) << aref->GetLoadError();
        // The fixture's own preferences are not touched in this test, so 35 can only come from the
        // application's.
        EXPECT_EQ(aref->GetMedia()->GetVolume().Get(), 35);
        Stop(*aref);
    }
    app.ReleaseMembers();
}

// The caption tracks play only with closed captioning on.
TEST_F(AssetRefMediaTest, CaptionTracksFollowClosedCaptioning)
{
    // Off, on and off again: the third pass shows that the setting is read at each load and does
    // not stick once it was on.
    for (const LONG lCaptions : {0L, 1L, 0L}) {
        SCOPED_TRACE(lCaptions);
        m_prefs.SetOption(EnginePrefCLASS::Opt_ClosedCaptioning, lCaptions);
        // Gives talk0.dmv, talk1.dmv and talk0.dmv again, so the third pass replaces and reloads
        // the file of the first.
        const std::string name = "talk" + std::to_string(lCaptions) + ".dmv";
        Place("multitrack.mov", name);
        auto aref = Ref(Asset(name.c_str()).m_pObject);
        Start(*aref);
        auto* pQt = dynamic_cast<QtCLASS*>(aref->GetMedia());
        ASSERT_NE(pQt, nullptr) << aref->GetLoadError();
        ULONG ulTexts = 0;
        for (ULONG ulTrack = 0; ulTrack < pQt->GetTrackCount(); ++ulTrack) {
            if (pQt->GetTrackMediaType(ulTrack) != MType_Text)
                continue;
            ++ulTexts;
            // QtCLASS numbers its tracks from 0 and GetMovieIndTrack from 1, hence the + 1: track
            // 0 here is track 1 there.
            EXPECT_EQ(host::GetTrackEnabled(
                          host::GetMovieIndTrack(pQt->GetMovie(), static_cast<std::int32_t>(ulTrack) + 1)),
                      lCaptions != 0)
                << "track " << ulTrack;
        }
        // Makes sure the loop met both text tracks; without this count a movie with no text tracks
        // would pass unchecked.
        EXPECT_EQ(ulTexts, 2u);
        Stop(*aref);
        // The reference goes before the cache is cleared, since a movie still in use would stay in
        // it.
        aref.reset();
        EngineAssetRefCLASS::ClearMovieCache(m_context.context);
    }
}

// Loading an asset gives the movies that already play one idle step first.
TEST_F(AssetRefMediaTest, LoadingAnAssetIdlesThePlayingMoviesOnce)
{
    // Stands in for the kernel host and notes the force flag of each idle step, so that one list
    // shows both how often and how the step was asked for.
    class CountingHost final : public EngineKernelHostCLASS {
    public:
        void TaskPlayingMovies(Boolean bForce) override { forced.push_back(bForce); }

        std::vector<Boolean> forced;
    };
    CountingHost host;
    // Declared after the host, so the context stops using it before it is destroyed.
    auto         useHost = m_context.context.Use(host);
    Place("frames10.mov", "talk.dmv");
    auto aref = Ref(Asset("talk.dmv").m_pObject);
    Start(*aref);
    ASSERT_NE(aref->GetMedia(), nullptr) << aref->GetLoadError();
    // Exactly one call, and a forced one. It is made even though no movie is playing here, so
    // whether there is anything to idle is left to the host.
    EXPECT_EQ(host.forced, std::vector<Boolean>{TRUE});
    Stop(*aref);
}

}  // namespace
