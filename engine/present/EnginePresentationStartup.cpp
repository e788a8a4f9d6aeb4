/*
 * Makes the cursor elements over the context the factory was handed earlier. A standing cursor is
 * given no game data but a marker, by which EngineSelInvCLASS::SelectItem knows to leave it up;
 * CreateCursor wraps the cursor it is given.
 */
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineCursorCLASS.h"
#include "engine/present/EnginePresentationFactoryCLASS.h"

void EnginePresentationFactoryCLASS::PreloadCursors(LONG lAssetId)
{
    if (m_pContext != nullptr)
        EngineAssetRefCLASS::PreloadCursors(*m_pContext, lAssetId);
}

EngineElementCLASS* EnginePresentationFactoryCLASS::CreateStandingCursor()
{
    if (m_pContext == nullptr)
        return nullptr;
    auto* pCursor = new EngineCursorCLASS(*m_pContext);
    pCursor->SetMarker(EngineCursorCLASS::ulSTANDING_MARKER);
    return pCursor;
}

EngineElementCLASS* EnginePresentationFactoryCLASS::CreateCursor(SLCursorCLASS* pCursor)
{
    return pCursor != nullptr && m_pContext != nullptr ? new EngineCursorCLASS(*m_pContext, pCursor, 0) : nullptr;
}
