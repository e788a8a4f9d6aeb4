#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineGameStateCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/present/EnginePhotoCLASS.h"
#include "engine/screens/EngineIFacePhotoView.h"
#include "engine/screens/EngineIFacePhotoViewIDs.h"
#include "engine/screens/EnginePhotoPicturesCLASS.h"
#include "gamedata/SLGameStateCLASS.h"
#include "gamedata/SLInterfaceItemCLASS.h"
#include "gamedata/SLObjectWalk.h"
#include "gamedata/SLPhotoCLASS.h"
#include "lib/display/GWorldCLASS.h"
#include "tests/display/DisplayHost.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/present/AssetRefStage.h"
#include "tests/present/GameWindowStage.h"
#include "tests/present/GoldenFrame.h"
#include "tests/present/NavigationSupport.h"

// The photos' pictures taken from real movie frames, and the photo viewer
// over the photos of a game world: downloading against the storage limit,
// scrolling, enlarging and deleting.
namespace {

namespace view = EngineIFacePhotoView;
namespace ids = EngineIFacePhotoViewIDs;

// Frame n of the fixture movie (10 frames a second, time scale 600) is red
// 2n, green 255 - 2n, blue 128.
constexpr ULONG ulTICKS_PER_FRAME = 60;

// Frame 5 gives red 10, green 245 and blue 128, which is 0x0AF580. The sum holds up to frame 127;
// beyond that 2n no longer fits its eight bits.
std::uint32_t FrameColour(ULONG ulFrame)
{
    return (2 * ulFrame << 16) | ((255 - 2 * ulFrame) << 8) | 128;
}

// Reads one pixel without its alpha. The value returned when there is no picture or the point lies
// outside has blue 0xAD, while each frame of the movie has blue 0x80, so a failed read cannot pass
// for a frame's colour.
std::uint32_t PixelOf(BitImageCLASS& image, LONG x, LONG y)
{
    GWorldCLASS*            pWorld = image.GetBitSurface().GetGWorld();
    host::raster::PixelMap* pMap = pWorld != nullptr ? host::GWorldPixels(pWorld->GetGWorldPtr()) : nullptr;
    host::raster::Argb      argb = 0;
    if (pMap == nullptr || !pMap->GetPixel(x, y, argb))
        return 0xDEAD;
    return argb & 0xFFFFFFu;
}

// Compares red, green and blue one by one, as a difference of the packed numbers would weigh them
// unequally. A difference equal to the tolerance still passes.
bool Near(std::uint32_t a, std::uint32_t b, int tolerance)
{
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

// The display host with a headless window and the graphics on it, made
// before the asset-reference stage and gone after it: the stage's pictures
// live on the host's surfaces.
struct PhotoDisplay {
    GameWindowStage window;
};

// Bases are built in the order they are listed and destroyed in reverse, so PhotoDisplay has to
// stay first for its window to outlast the stage.
class PhotoTest : public PhotoDisplay, public areftest::AssetRefTest {
protected:
    PhotoTest()
    {
        // Only clip.mov gets a file. The asset gone.mov names a file that is never placed, which
        // gives the tests a photo whose picture cannot be made.
        Place("frames10.mov", "clip.mov");
        idMovie = m_world.AddAssetRef("clip", "clip.mov");
        idMissing = m_world.AddAssetRef("gone", "gone.mov");
        state = tPersistentRef<SLGameStateCLASS>(SLGameStateCLASS::Create());
        // The game state wraps the test's own object, so a count the viewer changes can be read
        // straight from state.
        gameState.Wrap(state.m_pObject, &m_world.Data());
        view::Reset(context);
    }
    ~PhotoTest() override
    {
        // The body of the destructor runs before any member goes, so the context is still whole
        // when the viewer lets go of its photos.
        view::Reset(context);
        // The graphics' surfaces go while the stage's host still has them.
        window.gfx.reset();
    }

    // A photo of the movie's frame over its whole picture, stored and
    // downloaded as asked; its id.
    QuorID AddPhoto(ULONG ulFrame, Boolean bDownloaded, QuorID idAsset = 0)
    {
        // An idAsset of 0 stands for the fixture movie.
        tPersistentRef<SLAssetRefCLASS> asset(
            FindSLObject<SLAssetRefCLASS>(kSLAssetRefClass, idAsset != 0 ? idAsset : idMovie, &m_world.Data()));
        ULONG                        ulStart = 0;
        const FileSpecCLASS          fs = EngineAssetRefCLASS::FindAssetFile(context, asset.m_pObject, &ulStart, nullptr);
        // The photo keeps a time, not a frame number: frame 5 becomes 5 * 60 = 300, half a second
        // at 600 units a second.
        tPersistentRef<SLPhotoCLASS> photo(
            new SLPhotoCLASS(*asset.m_pObject, fs, RectCLASS(0, 0, 64, 48), ulFrame * ulTICKS_PER_FRAME, 0));
        EXPECT_TRUE(m_world.Data().AddSLObject(photo.m_pObject));
        if (bDownloaded) {
            // The picture has to come first, because SetDownloaded refuses a photo that has none.
            EXPECT_TRUE(photo->SetStoredPicture(Stored(ulFrame)));
            EXPECT_TRUE(photo->SetDownloaded(TRUE));
        }
        return photo->getID();
    }
    // The stored picture of a frame, made once per frame.
    const std::vector<BYTE>& Stored(ULONG ulFrame)
    {
        // Looking up a new frame adds an empty entry, and empty means not made yet. References
        // into a map stay valid when others are added, so the result can be handed out by
        // reference.
        auto& bytes = m_stored[ulFrame];
        if (bytes.empty()) {
            EnginePhotoPicturesCLASS pictures;
            EXPECT_TRUE(pictures.CompressFrame(G("clip.mov"), ulFrame * ulTICKS_PER_FRAME, RectCLASS(0, 0, 64, 48),
                                               view::szTHUMBNAIL, bytes));
        }
        return bytes;
    }
    static FileSpecCLASS G(const char* pszName) { return FileSpecCLASS((std::string("G:\\") + pszName).c_str()); }
    // The places' interface items: a grid of 90 x 70 cells from (40, 100),
    // and the enlarged photo's place at (500, 150).
    void AddPlaces()
    {
        // The world hands out ids in ascending order only.
        std::map<QuorID, RectCLASS> places;
        // Five places make a row: place 7 is column 2 of row 1, at (40 + 180, 100 + 70) = (220,
        // 170). Only the corner matters here, so right and bottom are left 0.
        for (ULONG i = 0; i < view::ulPLACES; ++i)
            places[ids::kTHUMBNAIL_PLACES[i]] = RectCLASS(40 + LONG(i % 5) * 90, 100 + LONG(i / 5) * 70, 0, 0);
        places[ids::idENLARGED_PLACE] = RectCLASS(470, 150, 630, 270);
        // The map is sorted by id, which gives the ascending order the world needs even if the ids
        // of the places are not in order themselves.
        for (const auto& [id, rc] : places)
            AddItem(id, rc);
    }
    // Only the corner of rc is used; every item becomes 80 by 60, the size of a thumbnail, which
    // leaves gaps of 10 in the grid.
    void AddItem(QuorID id, const RectCLASS& rc)
    {
        tPersistentRef<SLInterfaceItemCLASS> item(SLInterfaceItemCLASS::Create());
        SLHotSpotStashCLASS                  stash;
        stash.SetRect(RectCLASS(rc.Left(), rc.Top(), rc.Left() + 80, rc.Top() + 60));
        item->SetHotSpotStash(stash);
        m_world.AddWithID(item, id);
    }
    // Reads the flags of the photos in the world, so it checks the viewer's own count from another
    // side.
    std::vector<QuorID> Downloaded()
    {
        std::vector<QuorID> photos;
        qfForEachObject<SLPhotoCLASS>(&m_world.Data(), kSLPhotoClass, [&](SLPhotoCLASS& photo) {
            if (photo.IsDownloaded())
                photos.push_back(photo.getID());
        });
        return photos;
    }
    // Whether the list activates an element of the kind.
    bool HasActivationOf(LONG lKind)
    {
        // Only looks at waiting messages and removes none, so it has to be called before the list
        // is delivered.
        for (ULONG i = 0; i < list.GetCount(); ++i) {
            const MessageCLASS* pMessage = list.PeekAt(i);
            if (pMessage->GetType() == MsgType_Activate && pMessage->GetTarget() != nullptr &&
                pMessage->GetTarget()->GetKind() == lKind)
                return true;
        }
        return false;
    }

    navtest::NavHost                 host;
    QuorID                           idMovie = 0;
    QuorID                           idMissing = 0;
    tPersistentRef<SLGameStateCLASS> state;
    // The viewer works in the test's context: the stand-in host and the
    // game state over the test's state object.
    EngineTestContext                  ctx;
    EngineGameStateCLASS               gameState{ctx};
    // Members are destroyed in reverse order, so the uses must stay below the host, the context
    // and the game state they refer to.
    tContextUse<EngineKernelHostCLASS> useHost{ctx.context.Use(host)};
    tContextUse<EngineGameStateCLASS>  useState{ctx.context.Use(&gameState)};
    EngineContextCLASS&                context = ctx;
    tContextUse<AssetVolumeCLASS>      useVolume{ctx.context.Use(&m_volume)};
    MessageListCLASS                   list;
    std::map<ULONG, std::vector<BYTE>> m_stored;
};

// The rectangle of 64 by 48, the thumbnail of 80 by 60 and the enlarged size of 160 by 120 all
// have the shape 4 to 3, so the whole frame is scaled evenly.
TEST_F(PhotoTest, AStoredPictureIsTheFramesPhotoRectangleCompressedAtTheSize)
{
    EnginePhotoPicturesCLASS pictures;
    std::vector<BYTE>        bytes;
    ASSERT_TRUE(pictures.CompressFrame(G("clip.mov"), 5 * ulTICKS_PER_FRAME, RectCLASS(0, 0, 64, 48),
                                       view::szTHUMBNAIL, bytes));
    tPersistentRef<SLPhotoCLASS> photo(SLPhotoCLASS::Create());
    ASSERT_TRUE(photo->SetStoredPicture(bytes));
    EXPECT_EQ(photo->GetStoredPictureRect(), RectCLASS(0, 0, 80, 60));
    // Drawn back: the frame's colour, within the codec's loss.
    pictures.DrawStoredPicture(photo->GetStoredPicture(), view::szENLARGED);
    ASSERT_EQ(pictures.GetImage().GetRect(), RectCLASS(0, 0, 160, 120));
    // A stored picture has been through the codec, so its colour may be off by up to 6 in each
    // channel; a frame drawn from the movie below must match exactly.
    EXPECT_TRUE(Near(PixelOf(pictures.GetImage(), 80, 60), FrameColour(5), 6));
    // Straight from the movie: exact, and another time gives another frame.
    pictures.DrawFrame(G("clip.mov"), 5 * ulTICKS_PER_FRAME, RectCLASS(0, 0, 64, 48), view::szENLARGED);
    EXPECT_EQ(PixelOf(pictures.GetImage(), 10, 10), FrameColour(5));
    pictures.DrawFrame(G("clip.mov"), 40 * ulTICKS_PER_FRAME, RectCLASS(0, 0, 64, 48), view::szTHUMBNAIL);
    EXPECT_EQ(pictures.GetImage().GetRect(), RectCLASS(0, 0, 80, 60));
    EXPECT_EQ(PixelOf(pictures.GetImage(), 10, 10), FrameColour(40));
    // No frame: an unknown format, a missing file.
    WriteFile("notes.txt", "text");
    // The first file exists but is no movie, the second does not exist at all.
    for (const char* pszFile : {"notes.txt", "gone.mov"}) {
        SCOPED_TRACE(pszFile);
        EXPECT_FALSE(pictures.CompressFrame(G(pszFile), 0, RectCLASS(0, 0, 64, 48), view::szTHUMBNAIL, bytes));
        pictures.DrawFrame(G(pszFile), 0, RectCLASS(0, 0, 64, 48), view::szTHUMBNAIL);
        // The image was loaded with frame 40 before the loop, so a failed draw must not leave an
        // earlier picture standing.
        EXPECT_FALSE(pictures.GetImage().IsLoaded());
    }
}

TEST_F(PhotoTest, StorePhotosGivesEveryPhotoWithAFileItsPicture)
{
    // Both photos start without a stored picture, so what the checks find was made by StorePhotos.
    const QuorID idTaken = AddPhoto(3, FALSE);
    const QuorID idGone = AddPhoto(3, FALSE, idMissing);
    view::StorePhotos();
    tPersistentRef<SLPhotoCLASS> taken(FindSLObject<SLPhotoCLASS>(kSLPhotoClass, idTaken, &m_world.Data()));
    tPersistentRef<SLPhotoCLASS> gone(FindSLObject<SLPhotoCLASS>(kSLPhotoClass, idGone, &m_world.Data()));
    EXPECT_TRUE(taken->HasStoredPicture());
    EXPECT_EQ(taken->GetStoredPictureRect(), RectCLASS(0, 0, 80, 60));
    EXPECT_FALSE(gone->HasStoredPicture());
    // Without a stored picture a photo cannot be marked as downloaded; this is what keeps such
    // photos in the camera.
    EXPECT_FALSE(gone->SetDownloaded(TRUE));
}

// Downloading stops at 60 stored photos; a photo whose picture cannot be
// stored stays in the camera and is not counted.
TEST_F(PhotoTest, DownloadingKeepsToTheStorageLimitAndCountsOnlyStoredPhotos)
{
    // In the first row 57 stored photos leave room for 3 of the 5 in the camera, so 60 are stored
    // and 2 remain. In the last row the photo without a file stays behind, giving 3 stored and 1
    // in the camera, without the storage being full.
    struct Case {
        const char* name;
        ULONG       ulStored, ulCamera, ulUnstorable;
        ULONG       ulStoredAfter, ulCameraAfter;
        bool        bFull;
    };
    const Case cases[] = {
        {"57 and 5", 57, 5, 0, 60, 2, true},
        {"60 and 3", 60, 3, 0, 60, 3, true},
        {"2 and 2", 2, 2, 0, 4, 0, false},
        {"one without a picture", 2, 1, 1, 3, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one world, so the photos of the case before have to go or they would be
        // counted again.
        qfForEachObject<SLPhotoCLASS>(&m_world.Data(), kSLPhotoClass,
                                      [&](SLPhotoCLASS& photo) { m_world.Data().DeleteSLObject(&photo); });
        for (ULONG i = 0; i < c.ulStored; ++i)
            (void)AddPhoto(i, TRUE);
        for (ULONG i = 0; i < c.ulCamera; ++i)
            (void)AddPhoto(i, FALSE);
        for (ULONG i = 0; i < c.ulUnstorable; ++i)
            (void)AddPhoto(i, FALSE, idMissing);
        // AddPhoto does not touch the count of the game state, so it is set to the photos not yet
        // downloaded, with or without a file.
        state->SetPhotoCount(c.ulCamera + c.ulUnstorable);
        view::Init(context, list);
        EXPECT_EQ(view::GetStoredCount(context), c.ulStored);
        // Empties the list, so that the search for the message below sees only what Download
        // posted.
        host.Deliver(list);
        view::Download(context, list);
        EXPECT_EQ(view::GetStoredCount(context), c.ulStoredAfter);
        EXPECT_EQ(Downloaded().size(), c.ulStoredAfter);
        EXPECT_EQ(state->GetPhotoCount(), c.ulCameraAfter);
        // The viewer shows at most 20 photos at a time, so 60 stored ones give 20 here and 4 give
        // 4.
        EXPECT_EQ(view::GetShown(context).size(), std::min<ULONG>(c.ulStoredAfter, 20));
        // The storage-full message is an engine action (kind 23).
        EXPECT_EQ(HasActivationOf(Kind_Action), c.bFull);
        host.Deliver(list);
        view::Close(context, list);
        host.Deliver(list);
    }
}

TEST_F(PhotoTest, ScrollingMovesByRowsOfFiveWithinTheDownloadedPhotos)
{
    AddPlaces();
    std::vector<QuorID> all;
    for (ULONG i = 0; i < 27; ++i) {
        // Only downloaded photos go into all. The one left in the camera after the seventh must be
        // passed over, or each later position would be off by one.
        all.push_back(AddPhoto(i, TRUE));
        if (i == 6)
            (void)AddPhoto(1, FALSE);  // one in the camera, among them
    }
    // The ids expected for a view that begins at ulFirst, in the order the photos were added.
    auto from = [&](ULONG ulFirst, ULONG ulCount) {
        return std::vector<QuorID>(all.begin() + ulFirst, all.begin() + ulFirst + ulCount);
    };
    view::Init(context, list);
    host.Deliver(list);
    EXPECT_EQ(view::GetShownIds(context), from(0, 20));
    view::ScrollBack(context, list);
    EXPECT_EQ(view::GetFirstIndex(context), 0u);
    // At the first row there is nothing to scroll back to, and the empty list shows that nothing
    // is redrawn either.
    EXPECT_EQ(list.GetCount(), 0u);
    view::ScrollForward(context, list);
    host.Deliver(list);
    EXPECT_EQ(view::GetFirstIndex(context), 5u);
    EXPECT_EQ(view::GetShownIds(context), from(5, 20));
    view::ScrollForward(context, list);
    host.Deliver(list);
    EXPECT_EQ(view::GetFirstIndex(context), 10u);
    // 27 photos less the 10 scrolled past leave 17, so three places stay empty and the view is at
    // its end.
    EXPECT_EQ(view::GetShownIds(context), from(10, 17));
    // Fewer than 20 shown: no further.
    view::ScrollForward(context, list);
    EXPECT_EQ(view::GetFirstIndex(context), 10u);
    EXPECT_EQ(list.GetCount(), 0u);
    view::ScrollBack(context, list);
    host.Deliver(list);
    EXPECT_EQ(view::GetFirstIndex(context), 5u);
    EXPECT_EQ(view::GetShownIds(context), from(5, 20));
    // Every thumbnail stands at its place's corner.
    const std::vector<EnginePhotoCLASS*>& shown = view::GetShown(context);
    // The same sum as in AddPlaces: the position follows from the place on screen, not from the
    // photo's number, so scrolling must not change it.
    for (ULONG i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i]->GetPosition(), PointCLASS(40 + LONG(i % 5) * 90, 100 + LONG(i / 5) * 70)) << i;
    EXPECT_EQ(host.controller.GetList(Kind_Photo).GetCount(), 20u);
    view::Close(context, list);
    host.Deliver(list);
    // Close only posts the removals; the controller lets the photos go when the list is delivered.
    EXPECT_EQ(host.controller.GetList(Kind_Photo).GetCount(), 0u);
}

TEST_F(PhotoTest, DeletingTheEnlargedPhotoRefillsTheLastPlace)
{
    AddPlaces();
    std::vector<QuorID> all;
    for (ULONG i = 0; i < 22; ++i)
        all.push_back(AddPhoto(i, TRUE));
    view::Init(context, list);
    host.Deliver(list);
    // A place at or past (stored - first) enlarges nothing.
    view::Enlarge(context, 22, list);
    // With 22 stored and the view at 0, the places that count are 0 to 21, so 22 is the first one
    // refused.
    EXPECT_EQ(view::GetEnlarged(context), nullptr);
    view::Enlarge(context, 3, list);
    ASSERT_NE(view::GetEnlarged(context), nullptr);
    EXPECT_EQ(view::GetEnlarged(context)->GetPicture().GetRect(), RectCLASS(0, 0, 160, 120));
    // The corner set for the enlarged photo's place in AddPlaces.
    EXPECT_EQ(view::GetEnlarged(context)->GetPosition(), PointCLASS(470, 150));
    host.Deliver(list);
    view::Delete(context, list);
    host.Deliver(list);
    EXPECT_EQ(view::GetEnlarged(context), nullptr);
    EXPECT_EQ(view::GetStoredCount(context), 21u);
    std::vector<QuorID> expected(all.begin(), all.begin() + 21);
    // Photos 0 to 20 without photo 3 make 20 ids: those after the gap move up one place and photo
    // 20, hidden until now, takes the last.
    expected.erase(expected.begin() + 3);
    EXPECT_EQ(view::GetShownIds(context), expected);
    EXPECT_EQ(Downloaded().size(), 21u);
    // Place 19 is column 4 of row 3, at (400, 310), the place the refill has to reach.
    EXPECT_EQ(view::GetShown(context)[19]->GetPosition(), PointCLASS(40 + 4 * 90, 100 + 3 * 70));
    EXPECT_EQ(view::GetShown(context)[3]->GetPosition(), PointCLASS(40 + 3 * 90, 100));
    EXPECT_EQ(host.controller.GetList(Kind_Photo).GetCount(), 20u);
    // Deleting with nothing enlarged does nothing.
    view::Delete(context, list);
    EXPECT_EQ(list.GetCount(), 0u);
    // Past the last photo there is nothing to refill with.
    for (int i = 0; i < 3; ++i) {
        // The list is not delivered between the two calls, so Delete works on the enlarged photo
        // as soon as Enlarge returns.
        view::Enlarge(context, 0, list);
        view::Delete(context, list);
        host.Deliver(list);
    }
    // From 21 stored photos the first deletion leaves 20 and still fills the last place. The next
    // two have nothing to bring in, so the shown photos shrink to 18 along with the stored ones.
    EXPECT_EQ(view::GetShown(context).size(), 18u);
    EXPECT_EQ(view::GetStoredCount(context), 18u);
    view::Close(context, list);
    host.Deliver(list);
}

// The only test here that sets up the graphics, since it compares drawn pixels. Its seven photos
// are 15 frames apart, so their colours differ clearly.
TEST_F(PhotoTest, TheViewerShowsThumbnailsAndTheEnlargedPhoto)
{
    ASSERT_TRUE(window.gfx->Create(&window.wnd));
    // This local use ends with the test's body, before the destructor of the fixture resets the
    // graphics.
    auto useGraphics = context.Use(window.gfx.get());
    AddPlaces();
    for (ULONG i = 0; i < 7; ++i)
        (void)AddPhoto(i * 15, TRUE);
    view::Init(context, list);
    view::Enlarge(context, 2, list);
    // One delivery brings in both the thumbnails and the enlarged photo, so the single frame drawn
    // next holds them all.
    host.Deliver(list);
    window.gfx->DoFrame();
    EXPECT_TRUE(presenttest::MatchesGolden(window.Window(), "photo-viewer"));
    view::Close(context, list);
    host.Deliver(list);
    // Closing must also take the photo layer off the draw surface, not just the photos on it.
    EXPECT_FALSE(window.gfx->GetDrawSurface().IsLayerInserted(&window.gfx->PhotoLayer()));
}

}  // namespace
