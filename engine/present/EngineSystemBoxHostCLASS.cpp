#include "engine/present/EngineSystemBoxHostCLASS.h"

#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "lib/display/BitImageCLASS.h"
#include "lib/display/BitSurfaceCLASS.h"
#include "lib/media/QtCLASS.h"
#include "lib/persist/tPersistentRef.h"
#include "lib/platform/CursorCLASS.h"

namespace {

// The picture a box movie draws into: the whole game picture, which no box
// picture exceeds.
struct MoviePicture {
    MoviePicture()
    {
        if (bsrf.Create(RectCLASS(0, 0, SystemBoxCLASS::lGAME_WIDTH, SystemBoxCLASS::lGAME_HEIGHT), PixBuf_GWorld,
                        BppCLASS(BppCLASS::Bits_32)))
            bLoaded = img.Load(bsrf);
    }
    BitSurfaceCLASS bsrf;
    BitImageCLASS   img;
    Boolean         bLoaded = FALSE;
};

// A movie that draws into a picture of its own, made before the movie and
// let go after it, so that no two box pictures share where they draw.
class PictureMovie final : private MoviePicture, public QtCLASS {
public:
    Boolean LoadInto(const FileSpecCLASS& fsFile) { return bLoaded && LoadFile(fsFile, img); }
};

}  // namespace

std::unique_ptr<MediaCLASS> EngineSystemBoxHostCLASS::MakeAssetMedia(ULONG ulAssetId)
{
    tPersistentRef<SLAssetRefCLASS> asset(FindSLObject<SLAssetRefCLASS>(kSLAssetRefClass, static_cast<QuorID>(ulAssetId)));
    if (asset.m_pObject == nullptr)
        return nullptr;
    const FileSpecCLASS fsFile = EngineAssetRefCLASS::FindAssetFile(m_graphics.Context(), asset.m_pObject, nullptr, nullptr);
    if (fsFile.GetFullPath().IsEmpty())
        return nullptr;
    auto pMovie = std::make_unique<PictureMovie>();
    if (!pMovie->LoadInto(fsFile))
        return nullptr;
    return pMovie;
}

void EngineSystemBoxHostCLASS::SetDefaultCursor()
{
    CursorCLASS arrow;
    (void)arrow.LoadSetStandard(Cursor_Arrow);
    (void)CursorCLASS::Show(TRUE);
}

void EngineSystemBoxHostCLASS::ShowSystemBox(SystemBoxCLASS& box, Boolean bShow)
{
    m_graphics.ShowSystemBox(&box, bShow);
}

void EngineSystemBoxHostCLASS::RenderAndDraw()
{
    m_graphics.RenderScreen();
}

void EngineSystemBoxHostCLASS::DoFrame()
{
    m_graphics.DoFrame();
}

PointCLASS EngineSystemBoxHostCLASS::GetViewOrigin()
{
    return m_graphics.Context().KernelHost().GetViewOrigin();
}
