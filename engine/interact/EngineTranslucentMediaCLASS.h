#pragma once

#include "engine/app/EngineModules.h"

class EngineContextCLASS;

// The media the translucency preference changes: the pictures of the
// engine cursors and the dialog box's talk and history tabs of the context
// it is given (borrowed; it outlives this). The program makes one beside
// the application; main thread only.
class EngineTranslucentMediaCLASS final : public TranslucentMediaCLASS {
public:
    explicit EngineTranslucentMediaCLASS(EngineContextCLASS& context) : m_Context(context) {}

    MediaCLASS* GetCursorMedia(EngineElementCLASS& cursor, Boolean bTranslucent, TransparencyCLASS& trans) override;
    MediaCLASS* GetTalkMedia() override;
    MediaCLASS* GetHistoryMedia() override;

private:
    EngineContextCLASS& m_Context;
};
