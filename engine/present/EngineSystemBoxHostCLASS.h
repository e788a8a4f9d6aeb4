#pragma once

#include <memory>

#include "engine/app/SystemBoxCLASS.h"

class EngineGraphicsCLASS;

// The system box's host in the running engine: its pictures are the movies
// of the game data's asset references, found where the engine's asset
// references look for them (through the graphics' context); it is shown, drawn and framed by the engine
// graphics. Borrows the graphics, which outlive it; main thread only.
class EngineSystemBoxHostCLASS : public SystemBoxHostCLASS {
public:
    explicit EngineSystemBoxHostCLASS(EngineGraphicsCLASS& graphics) : m_graphics(graphics) {}

    // The movie of the asset reference with the id, loaded from its file;
    // null when there is no such reference, no file or no movie in it.
    std::unique_ptr<MediaCLASS> MakeAssetMedia(ULONG ulAssetId) override;
    // The standard arrow, shown.
    void SetDefaultCursor() override;
    void ShowSystemBox(SystemBoxCLASS& box, Boolean bShow) override;
    // The whole game picture, rendered and put into the main window.
    void RenderAndDraw() override;
    void DoFrame() override;
    // The view origin the graphics' kernel host answers; (0, 0) without an
    // engine application.
    PointCLASS GetViewOrigin() override;

private:
    EngineGraphicsCLASS& m_graphics;
};
