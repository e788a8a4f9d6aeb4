#pragma once

#include "lib/core/RefCountCLASS.h"
#include "lib/display/MediaCLASS.h"
#include "lib/imaging/PixelBufferCLASS.h"

class FileCLASS;

// A still image shared through its reference count, with the bounding
// rectangle of everything invalidated since the last Validate (in the
// image's own coordinates, from its draw rectangle). New images are clean.
// The holder whose DownRefCount answers TRUE deletes it. Main thread only.
class ImageCLASS : public MediaCLASS, public RefCountCLASS {
public:
    Boolean Test() override;
    ~ImageCLASS() override = 0;

    using MediaCLASS::Load;
    Boolean LoadResource(ULONG ulResourceId, const ResourceTypeCLASS& rtType) override = 0;
    Boolean Load(const FileSpecCLASS& fsFile) override = 0;
    Boolean SupportsLoad() override;

    using MediaCLASS::Invalidate;
    Boolean     SupportsInvalidate() override;
    void        Invalidate(const RegionCLASS& rgn) override;
    void        Invalidate(const RectCLASS& rc) override;
    Boolean     IsDirty() override;
    void        Validate() override;
    RegionCLASS GetDirtyRegion() override;
    Boolean     GetDirtyClip(ClipCLASS& clip) override;

    Boolean   SupportsRect() override;
    RectCLASS GetRect() override = 0;
    Boolean   SetRect(const RectCLASS& rc) override = 0;

    Boolean  SupportsBpp() override;
    BppCLASS GetBpp() override = 0;
    Boolean  SetBpp(const BppCLASS& bpp) override = 0;

    MediaType GetMediaType() override;
    ULONG     GetKBytes() override = 0;
    Boolean   GetImage(BitImageCLASS& bimgDest, const MediaTimeCLASS& mtTime) override = 0;

    using MediaCLASS::Draw;
    Boolean SupportsDraw() override;
    Boolean Draw(BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                 const ClipCLASS& clip) override = 0;

    // From a file that is already open (ulExtra goes to the pixel store's own
    // load), and from a file by name, into a pixel store of the given kind.
    virtual Boolean Load(FileCLASS& file, ULONG ulExtra, PixBufType eType) = 0;
    virtual Boolean Load(const FileSpecCLASS& fsFile, PixBufType eType) = 0;

protected:
    ImageCLASS() = default;
    ImageCLASS(const ImageCLASS&) = default;
    ImageCLASS& operator=(const ImageCLASS&) = default;

private:
    RectCLASS m_rcDirty;
};
