#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineCursorCLASS.h"
#include "engine/present/EnginePresentationFactoryCLASS.h"

void EnginePresentationFactoryCLASS::PreloadCursors(LONG lAssetId)
{
    EngineAssetRefCLASS::PreloadCursors(m_Context(), lAssetId);
}

EngineElementCLASS* EnginePresentationFactoryCLASS::CreateStandingCursor()
{
    auto* pCursor = new EngineCursorCLASS(m_Context());
    pCursor->SetMarker(EngineCursorCLASS::ulSTANDING_MARKER);
    return pCursor;
}

EngineElementCLASS* EnginePresentationFactoryCLASS::CreateCursor(SLCursorCLASS* pCursor)
{
    return pCursor != nullptr ? new EngineCursorCLASS(m_Context(), pCursor, 0) : nullptr;
}
