// Photos: the record and its picture, the picture header, and which
// picture is drawn; damaged blocks of the saved-state records read as
// empty and are reported.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/SLEmailCLASS.h"
#include "gamedata/SLGameStateCLASS.h"
#include "gamedata/SLPhotoCLASS.h"
#include "lib/containers/tLinkedList.h"
#include "lib/objectdb/CQuorError.h"
#include "tests/gamedata/WorldRecordSupport.h"

namespace {

using gdtest::GameWorld;
using Bytes = std::vector<BYTE>;

// The start of a stored picture: its size, then top, left, bottom, right.
Bytes PictureHeader(SHORT top, SHORT left, SHORT bottom, SHORT right)
{
    // Multi-byte values are stored high byte first. The cast to USHORT makes a negative coordinate
    // shift as its sixteen-bit pattern: a top of -10 is 0xFFF6 and gives the bytes 0xFF, 0xF6. The
    // size stays at 10, the length of this header alone, even when a caller appends picture data.
    return {0x00, 0x0A,                               // picture size
            BYTE(USHORT(top) >> 8), BYTE(top),        // top
            BYTE(USHORT(left) >> 8), BYTE(left),      // left
            BYTE(USHORT(bottom) >> 8), BYTE(bottom),  // bottom
            BYTE(USHORT(right) >> 8), BYTE(right)};   // right
}

// The imaging side as the photo sees it: records what it was asked to do.
class FakePictures final : public SLPhotoPicturesINTF {
public:
    Boolean CompressFrame(const FileSpecCLASS&, ULONG, const RectCLASS&, const SizeCLASS& size,
                          std::vector<BYTE>& picture) override
    {
        // A refusal leaves the caller's buffer as it was, so a photo that ends up with a picture
        // after a failed call did not get it from here.
        if (!succeed)
            return FALSE;
        // The header is built from the size asked for, with its corner at the origin:
        // SizeCLASS(80, 60) gives bottom 60 and right 80, which the photo then reports as
        // RectCLASS(0, 0, 80, 60).
        picture = PictureHeader(0, 0, SHORT(size.Height()), SHORT(size.Width()));
        picture.push_back(0xFF);  // picture data
        return TRUE;
    }
    // A word with a trailing space is appended per call, so the text shows order and repeats as
    // well: two frame draws would read "frame frame ".
    void DrawFrame(const FileSpecCLASS&, ULONG, const RectCLASS&, const SizeCLASS&) override { calls += "frame "; }
    void DrawStoredPicture(std::span<const BYTE>, const SizeCLASS&) override { calls += "stored "; }

    // Cleared by a test to make CompressFrame fail.
    bool        succeed = true;
    std::string calls;
};

TEST(PhotoTest, StoredPictureRectangleComesFromItsHeader)
{
    // The header holds top, left, bottom, right while RectCLASS takes left, top, right, bottom, so
    // "offset" turns -10, 5, 110, 165 into (5, -10, 165, 110). The short header has nine bytes and
    // lacks the low byte of right. It reads as an empty rectangle, as does one whose bottom lies
    // above its top.
    const struct {
        const char* name;
        Bytes       picture;
        RectCLASS   rect;
    } cases[] = {
        {"thumbnail", PictureHeader(0, 0, 60, 80), RectCLASS(0, 0, 80, 60)},
        {"offset", PictureHeader(-10, 5, 110, 165), RectCLASS(5, -10, 165, 110)},
        {"no picture", {}, RectCLASS(0, 0, 0, 0)},
        {"short header", Bytes{0x00, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3C, 0x00}, RectCLASS(0, 0, 0, 0)},
        {"inverted", PictureHeader(60, 0, 0, 80), RectCLASS(0, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        SLPhotoCLASS photo;
        // Empty and malformed bytes are accepted too; it is the rectangle that falls back to
        // zeros.
        ASSERT_TRUE(photo.SetStoredPicture(c.picture));
        EXPECT_EQ(photo.GetStoredPictureRect(), c.rect) << c.name;
    }
}

TEST(PhotoTest, DownloadedOnlyOnceAPictureIsStored)
{
    // Declared before both photos, so it is destroyed after them.
    tPersistentRef<SLAssetRefCLASS> asset(SLAssetRefCLASS::Create());
    FakePictures                    pictures;
    // With an empty file name StorePhoto fails although the fake would succeed, and without a
    // stored picture SetDownloaded(TRUE) is refused and the flag stays off.
    SLPhotoCLASS                    unknownFile(*asset.m_pObject, FileSpecCLASS(), RectCLASS(0, 0, 320, 240), 600, 2);
    EXPECT_FALSE(unknownFile.StorePhoto(SizeCLASS(80, 60), pictures));
    EXPECT_FALSE(unknownFile.SetDownloaded(TRUE));
    EXPECT_FALSE(unknownFile.IsDownloaded());

    SLPhotoCLASS photo(*asset.m_pObject, FileSpecCLASS("/media/clip.mov"), RectCLASS(0, 0, 320, 240), 600, 2);
    pictures.succeed = false;
    EXPECT_FALSE(photo.StorePhoto(SizeCLASS(80, 60), pictures));
    EXPECT_FALSE(photo.HasStoredPicture());
    // A failed attempt must not stop a later one on the same photo.
    pictures.succeed = true;
    EXPECT_TRUE(photo.StorePhoto(SizeCLASS(80, 60), pictures));
    EXPECT_EQ(photo.GetStoredPictureRect(), RectCLASS(0, 0, 80, 60));
    // The picture is 80 by 60 and the photo rectangle 320 by 240, so it does not count as full.
    EXPECT_FALSE(photo.IsStoredPictureFull());
    EXPECT_TRUE(photo.SetDownloaded(TRUE));
    EXPECT_TRUE(photo.IsDownloaded());
}

TEST(PhotoTest, DrawsFromTheAssetOnlyWhenTheStoredPictureIsSmallerAndTheDiscFits)
{
    // The photo was taken on disc 2 and its rectangle, 200 - 40 by 150 - 30, is 160 by 120. Disc 0
    // matches whatever the photo's disc is; disc 3 does not match, so the 80 by 60 stored picture
    // is used. In "same disc, no file" the drawing falls back to the stored picture, yet the
    // rectangle is still 160 by 120, because GetPictureRect is told the disc and not the file.
    const struct {
        const char* name;
        bool        full;  // stored picture as large as the photo rectangle
        BYTE        disc;
        bool        file;
        const char* calls;
        RectCLASS   rect;
    } cases[] = {
        {"any disc", false, 0, false, "frame ", RectCLASS(0, 0, 160, 120)},
        {"same disc", false, 2, true, "frame ", RectCLASS(0, 0, 160, 120)},
        {"same disc, no file", false, 2, false, "stored ", RectCLASS(0, 0, 160, 120)},
        {"other disc", false, 3, true, "stored ", RectCLASS(0, 0, 80, 60)},
        {"full picture", true, 0, true, "stored ", RectCLASS(0, 0, 160, 120)},
    };
    for (const auto& c : cases) {
        tPersistentRef<SLAssetRefCLASS> asset(SLAssetRefCLASS::Create());
        SLPhotoCLASS                    photo(*asset.m_pObject, FileSpecCLASS("/media/clip.mov"), RectCLASS(40, 30, 200, 150), 0, 2);
        FakePictures                    pictures;
        ASSERT_TRUE(photo.StorePhoto(c.full ? SizeCLASS(160, 120) : SizeCLASS(80, 60), pictures));
        photo.GetPicture(SizeCLASS(160, 120), c.file ? FileSpecCLASS("/media/clip.mov") : FileSpecCLASS(), c.disc,
                         pictures);
        // CompressFrame adds nothing to calls, so the text comes from GetPicture alone.
        EXPECT_EQ(pictures.calls, c.calls) << c.name;
        EXPECT_EQ(photo.GetPictureRect(c.disc), c.rect) << c.name;
    }
}

TEST(PhotoTest, TheRecordAndItsPictureAreStoredAndRemoved)
{
    GameWorld                       world;
    const QuorID                    idAsset = world.AddAssetRef("clip", "clip.mov");
    tPersistentRef<SLAssetRefCLASS> asset = world.Find<SLAssetRefCLASS>(kSLAssetRefClass, idAsset);
    tPersistentRef<SLPhotoCLASS>    photo(
           new SLPhotoCLASS(*asset.m_pObject, FileSpecCLASS("/media/clip.mov"), RectCLASS(-1, 2, 640, 480), 0x01020304, 5));
    const Bytes picture = PictureHeader(0, 0, 60, 80);
    ASSERT_TRUE(photo->SetStoredPicture(picture));
    // The picture has to be set first, since a photo without one refuses the downloaded mark.
    ASSERT_TRUE(photo->SetDownloaded(TRUE));
    EXPECT_FALSE(world.Data().AddSLObject(static_cast<SLPhotoCLASS*>(nullptr)));
    ASSERT_TRUE(world.Data().AddSLObject(photo.m_pObject));
    ASSERT_TRUE(world.Commit());
    // The length of the base part is asked for instead of written down, so the offsets below
    // follow the write format in use.
    const ULONG ulBase = CQuorPersist().getFileLength(world.Data().GetDynamicDb()->getWriteFormat());
    const ULONG ulLength = photo->getFileLength(world.Data().GetDynamicDb()->getWriteFormat());
    // After the base come 8 bytes for the picture's block position and size, 10 for asset id,
    // frame position, disc and downloaded mark (4 + 4 + 1 + 1), and 8 for the rectangle.
    ASSERT_EQ(ulLength, ulBase + 8 + 10 + 8);
    const std::string file = testsupport::ReadFileBytes(world.DynamicPath());
    // The comparison starts behind the 8 bytes of the picture's blob part, because the block
    // position in them depends on the layout of the file.
    const Bytes       fields(file.begin() + photo->getMark() + ulBase + 8, file.begin() + photo->getMark() + ulLength);
    const Bytes       expected = {
              BYTE(idAsset >> 24), BYTE(idAsset >> 16), BYTE(idAsset >> 8), BYTE(idAsset),  // 102 asset id
              0x01, 0x02, 0x03, 0x04,                                                       // 103 frame position
              0xFF, 0xFF, 0x00, 0x02, 0x02, 0x80, 0x01, 0xE0,                               // 104 rect -1, 2, 640, 480
              0x05,                                                                         // 105 disc
              0x01,                                                                         // 106 downloaded
    };
    EXPECT_EQ(fields, expected);

    const QuorID id = photo->getID();
    // Released before the files are reopened, so that the photo found next comes from the file and
    // not from this object.
    photo.Release();
    world.Reopen();
    photo = world.Find<SLPhotoCLASS>(kSLPhotoClass, id);
    ASSERT_NE(photo.m_pObject, nullptr);
    const std::span<const BYTE> back = photo->GetStoredPicture();
    EXPECT_EQ(Bytes(back.begin(), back.end()), picture);
    // The file name is not among the stored fields and comes back empty; the asset is reached
    // again through its stored id.
    EXPECT_TRUE(photo->GetAssetFile().IsEmpty());
    tPersistentRef<SLAssetRefCLASS> photographed(photo->GetAssetRef());
    ASSERT_NE(photographed.m_pObject, nullptr);
    EXPECT_EQ(photographed->getID(), idAsset);
    world.Data().DeleteSLObject(photo.m_pObject);
    photo.Release();
    world.Reopen();
    EXPECT_EQ(world.Find<SLPhotoCLASS>(kSLPhotoClass, id).m_pObject, nullptr);
}

// A blob part naming a block past the end of the file.
const Bytes kBadBlock = {0x7F, 0xFF, 0xFF, 0x00,   // block position
                         0x00, 0x00, 0x00, 0x10};  // 16 bytes

// The record is refused with the database's error (the object does not
// load), never read past the file.
TEST(SavedStateBadData, BlocksOutsideTheFileAreRefusedWhenRead)
{
    GameWorld          world;
    gdtest::RecordFile file(world, 8);

    tPersistentRef<SLPhotoCLASS> photo(SLPhotoCLASS::Create());
    Bytes                        photoFields = kBadBlock;
    // Zeros for fields 102 to 106: 4 + 4 + 8 + 1 + 1 bytes. The record has its full length, so the
    // error comes from the block position and not from missing fields.
    photoFields.insert(photoFields.end(), 18, 0x00);
    EXPECT_THROW(file.Read(*photo.m_pObject, photoFields), CQuorError);
    // The photo object outlives the failed read and must still answer as one without a picture.
    EXPECT_EQ(photo->GetStoredPictureRect(), RectCLASS(0, 0, 0, 0));

    tPersistentRef<SLEmailCLASS> email(SLEmailCLASS::Create());
    EXPECT_THROW(file.Read(*email.m_pObject, kBadBlock), CQuorError);
    EXPECT_TRUE(email->GetStashList().IsEmpty());

    tPersistentRef<SLGameStateCLASS> state(SLGameStateCLASS::Create());
    // The five blob parts lie in the middle of the record: 60 bytes before them, 5 * 8 = 40 of
    // their own and 26 after, 126 in all.
    Bytes                            stateFields(60, 0x00);
    for (int i = 0; i < 5; ++i)
        stateFields.insert(stateFields.end(), kBadBlock.begin(), kBadBlock.end());
    stateFields.insert(stateFields.end(), 26, 0x00);
    EXPECT_THROW(file.Read(*state.m_pObject, stateFields), CQuorError);
    tLinkedList<TimerRecord> timers;
    state->GetTimers(timers);
    EXPECT_TRUE(timers.IsEmpty());
}

}  // namespace
