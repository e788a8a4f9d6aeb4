#pragma once

#include "engine/app/EngineModules.h"

// The media the translucency preference changes: the pictures of the
// engine cursors and the dialog box's talk and history tabs. Lives for the
// program; main thread only.
class EngineTranslucentMediaCLASS final : public TranslucentMediaCLASS {
public:
    static EngineTranslucentMediaCLASS& Get();

    MediaCLASS* GetCursorMedia(EngineElementCLASS& cursor, Boolean bTranslucent, TransparencyCLASS& trans) override;
    MediaCLASS* GetTalkMedia() override;
    MediaCLASS* GetHistoryMedia() override;
};
