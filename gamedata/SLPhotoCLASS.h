#pragma once

#include <span>
#include <vector>

#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLRectCLASS.h"
#include "lib/core/SizeCLASS.h"
#include "lib/objectdb/CQuorPersist.h"
#include "lib/persist/BlobCLASS.h"
#include "lib/platform/FileSpecCLASS.h"

class SLAssetRefCLASS;
class SLGameDataCLASS;

// The picture work a photo needs from the imaging layers: taking a frame
// from an asset file (a movie at a media time, a picture of a picture-flic
// file, a picture file), scaling part of it, compressing it into the stored
// picture form and drawing pictures into the image the caller set up. A
// higher layer implements it; the photo only decides what to draw.
class SLPhotoPicturesINTF {
public:
    virtual ~SLPhotoPicturesINTF() = default;
    // The photo rectangle of the frame at the position, scaled to the size
    // and compressed into the stored picture form; FALSE when the frame
    // cannot be had or compressed.
    virtual Boolean CompressFrame(const FileSpecCLASS& fsAsset, ULONG ulFramePos, const RectCLASS& rcPhoto,
                                  const SizeCLASS& size, std::vector<BYTE>& picture) = 0;
    // Draws the photo rectangle of the frame, scaled to the size.
    virtual void DrawFrame(const FileSpecCLASS& fsAsset, ULONG ulFramePos, const RectCLASS& rcPhoto,
                           const SizeCLASS& size) = 0;
    // Draws a stored picture, scaled to the size.
    virtual void DrawStoredPicture(std::span<const BYTE> picture, const SizeCLASS& size) = 0;
};

// One photo the player took (class 89, dynamic database): where its picture
// comes from (asset, frame position, rectangle, disc), a small compressed
// copy of the picture, and whether it was downloaded into the viewer. The
// asset file is known only while the game runs. Single-threaded.
//
// Record after the base part, big-endian:
//   101 picture (blob: block position, length): 2-byte size, frame
//       rectangle top, left, bottom, right (2 bytes each), picture data
//   102 4 asset-reference id   103 4 frame position   104 8 photo rectangle
//   105 1 disc                 106 1 downloaded flag
class SLPhotoCLASS final : public CQuorPersist {
public:
    // Thumbnails in the viewer.
    static constexpr LONG lTHUMB_WIDTH = 80;
    static constexpr LONG lTHUMB_HEIGHT = 60;

    SLPhotoCLASS();
    // A photo of the rectangle of the asset's frame at the media time;
    // marked changed.
    SLPhotoCLASS(const SLAssetRefCLASS& assetRef, const FileSpecCLASS& fsAsset, const RectCLASS& rcPhoto,
                 ULONG ulMediaTime, BYTE byDisc);

    // Null when no memory can be had within the budget.
    static SLPhotoCLASS* Create();

    Boolean Test() override;
    LONG    getClassID() const override { return kSLPhotoClass; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override;
    Boolean commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep) override;
    void    readObject(CQuorStream& stream, ULONG tag) override;
    void    writeObject(CQuorStream& stream, ULONG tag) override;
    void    allocateFileSpace() override;
    void    freeFileSpace() override;

    QuorID GetAssetRefDbId() const { return m_idAssetRef; }
    // The asset reference with one reference, or null.
    SLAssetRefCLASS*     GetAssetRef(SLGameDataCLASS* pgd = nullptr) const;
    ULONG                GetFramePosition() const { return m_ulFramePos; }
    const SLRectCLASS&   GetPhotoRect() const { return m_rcPhoto; }
    const FileSpecCLASS& GetAssetFile() const { return m_fsAsset; }
    BYTE                 GetDisc() const { return m_byDisc; }

    Boolean HasStoredPicture() const { return m_picture.GetBlobSize() > 0; }
    Boolean IsDownloaded() const { return m_byDownloaded != 0; }
    // Refused (FALSE, nothing stored) while the photo has no stored picture.
    Boolean SetDownloaded(Boolean bDownloaded);
    // Replaces the stored picture with a copy of the bytes; FALSE when no
    // memory can be had.
    Boolean SetStoredPicture(std::span<const BYTE> picture);
    // The stored picture's bytes; empty without one or when the file cannot
    // give them.
    std::span<const BYTE> GetStoredPicture();

    // Makes the stored picture from the photo's own asset file at the size;
    // FALSE (the store unchanged) when the file is unknown or the frame
    // cannot be had.
    Boolean StorePhoto(const SizeCLASS& size, SLPhotoPicturesINTF& pictures);
    // The frame rectangle of the stored picture's header; (0, 0, 0, 0)
    // without a stored picture or when the header is short or inverted.
    SLRectCLASS GetStoredPictureRect();
    // TRUE when the stored picture is at least as large as the photo
    // rectangle.
    Boolean     IsStoredPictureFull();
    SLRectCLASS GetPictureRect(BYTE byDisc);
    // Draws the photo at the size: from the asset file when the stored
    // picture is smaller than the photo and the disc allows it, else from
    // the stored picture; nothing when neither is there.
    void GetPicture(const SizeCLASS& size, const FileSpecCLASS& fsAsset, BYTE byDisc, SLPhotoPicturesINTF& pictures);

private:
    friend class SLFieldWalk;

    // The record after the base part, in stored order.
    template <class V, class Self>
    static void WalkFields(V& v, Self& self);

    // Whether a picture drawn for the disc comes from the asset file.
    Boolean m_UsesAsset(BYTE byDisc);

    BlobCLASS     m_picture;
    QuorID        m_idAssetRef = 0;
    ULONG         m_ulFramePos = 0;
    SLRectCLASS   m_rcPhoto;
    FileSpecCLASS m_fsAsset;
    BYTE          m_byDisc = 0;
    BYTE          m_byDownloaded = 0;
};
