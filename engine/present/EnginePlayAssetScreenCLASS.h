#pragma once

#include "engine/present/PlayAssetLinksCLASS.h"
#include "lib/core/PointCLASS.h"
#include "lib/core/RectCLASS.h"
#include "lib/core/Types.h"
#include "lib/display/ImageLayerCLASS.h"

class EngineGraphicsCLASS;
class EnginePlayAssetCLASS;

// The play assets' media on screen, a part of the engine graphics: clips in
// the letterbox or in the play-asset layer, movies drawn straight into the
// window (kept out of the frame pass while they play) and sounds with their
// caption; with the play assets' links and the way the listener of their
// 3D sounds faces. Owned by the graphics, which it borrows for its whole
// life. Main thread only.
class EnginePlayAssetScreenCLASS {
public:
    explicit EnginePlayAssetScreenCLASS(EngineGraphicsCLASS& graphics);
    EnginePlayAssetScreenCLASS(const EnginePlayAssetScreenCLASS&) = delete;
    EnginePlayAssetScreenCLASS& operator=(const EnginePlayAssetScreenCLASS&) = delete;
    ~EnginePlayAssetScreenCLASS();

    // The play assets' links of the graphics' context.
    PlayAssetLinksCLASS& Links();
    // The way the listener of the play assets' 3D sounds faces, kept from
    // one placing to the next.
    PointCLASS& SoundFacing() { return m_ptSoundFacing; }
    // The layer of the play assets that show a picture of their own.
    ImageLayerCLASS& Layer() { return m_imlyrPlayAsset; }

    // The media of the play asset on screen (bStart) or taken away. Nothing
    // for a play asset without media, or one that is no movie.
    void Show(EnginePlayAssetCLASS* pPlayAsset, Boolean bStart);

private:
    EngineGraphicsCLASS& m_Graphics;  // borrowed
    PointCLASS           m_ptSoundFacing;
    ImageLayerCLASS      m_imlyrPlayAsset;
    // The rectangle of a movie drawn straight into the window, kept out of
    // the frame pass while it plays; empty for none.
    RectCLASS m_rcMovieExcluded;
};
