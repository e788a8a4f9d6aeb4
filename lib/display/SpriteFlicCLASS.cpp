/*
 * Turns the pictures of a picture-flic file into sprite frames. Both Load forms open the file and
 * end in LoadFrames, which reads the picture table, decodes each picture, wraps it in an image
 * held by m_vFrames and adds a frame pointing at that image. Because the frames hold bare
 * pointers, teardown drops the frames first and the images second.
 */
#include "lib/display/SpriteFlicCLASS.h"

#include "lib/containers/tSmartPtr.h"
#include "lib/core/AssertFailed.h"
#include "lib/display/GWorldCLASS.h"
#include "lib/display/PicFlicCLASS.h"
#include "lib/display/PicFlicFileCLASS.h"
#include "lib/display/TransBitImageCLASS.h"
#include "lib/imaging/PictCLASS.h"
#include "lib/platform/FileCLASS.h"

namespace {

constexpr ULONG ulALL_PICTURES = 0xFFFFFFFF;

}  // namespace

SpriteFlicCLASS::SpriteFlicCLASS(const TransparencyCLASS& tpFrames)
    : PlacedSpriteCLASS(FALSE, ulDEFAULT_TIME_SCALE), m_tpFrames(tpFrames)
{
}

// Members are destroyed before the base class, so without this call the base would still list
// frames whose images are gone.
SpriteFlicCLASS::~SpriteFlicCLASS()
{
    // The frames go before the images they point at.
    m_UnloadSprite();
}

Boolean SpriteFlicCLASS::Load(const FileSpecCLASS& fsFile, ULONG ulFirst, ULONG ulLast)
{
    PicFlicFileCLASS file;
    if (!file.Open(fsFile, FileCLASS::Mode_Read))
        return FALSE;
    return LoadFrames(file, ulFirst, ulLast);
}

Boolean SpriteFlicCLASS::Load(const FileSpecCLASS& fsFile)
{
    return Load(fsFile, 0, ulALL_PICTURES);
}

void SpriteFlicCLASS::Unload()
{
    m_UnloadSprite();
    m_vFrames.clear();
}

Boolean SpriteFlicCLASS::LoadFrames(PicFlicFileCLASS& file)
{
    return LoadFrames(file, 0, ulALL_PICTURES);
}

Boolean SpriteFlicCLASS::LoadFrames(PicFlicFileCLASS& file, ULONG ulFirst, ULONG ulLast)
{
    if (!file.IsOpen())
        return FALSE;
    PicFlicCLASS pflTable;
    // The table is read before the first AddFrame, so a failure here leaves the existing frames
    // untouched.
    if (!file.Read(pflTable, ulFirst, ulLast))
        return FALSE;
    const Boolean bPlain = m_tpFrames == TransparencyCLASS();
    // Pictures and durations are walked in step, so both positions must advance once per pass,
    // empty slots included.
    SeqPos        posDuration = pflTable.GetFirstDurationPos();
    for (SeqPos pos = pflTable.GetFirstFramePos(); pos; pos = pflTable.GetNextFramePos(pos)) {
        BitSurfaceCLASS     bsrfCurrPict = pflTable.GetFrameAt(pos);
        const MilliSecCLASS msDuration = pflTable.GetDurationAt(posDuration);
        posDuration = pflTable.GetNextDurationPos(posDuration);

        // Each picture is decoded once, into a world its frame keeps. An
        // empty slot of the file gives a frame with an empty world, so that
        // frames and durations keep the file's numbering.
        tSmartPtr<GWorldCLASS> spgwPict(std::make_unique<GWorldCLASS>().release());
        if (bsrfCurrPict.IsCreated()) {
            PictCLASS* pPict = bsrfCurrPict.GetPict();
            Check(pPict != nullptr && spgwPict->Load(*pPict), "pgwPict->Load(bsrfCurrPict.GetPict())");
        }
        const BitSurfaceCLASS bsrfFrame(spgwPict.GetPtr());

        std::unique_ptr<BitImageCLASS> upFrame =
            bPlain ? std::make_unique<BitImageCLASS>() : std::make_unique<TransBitImageCLASS>(m_tpFrames);
        Check(upFrame->Load(bsrfFrame), "pCurrFrame->Load(bsrfFrame)");
        // Stored before the frame is added, so the image already has its lasting owner. When the
        // vector grows it moves only the unique_ptrs; the images keep their addresses and earlier
        // frames stay valid.
        m_vFrames.push_back(std::move(upFrame));
        AddFrame(m_vFrames.back().get(), msDuration.Get(), PointCLASS());
    }
    return TRUE;
}
