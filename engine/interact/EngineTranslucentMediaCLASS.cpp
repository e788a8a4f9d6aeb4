/*
 * Finds the pictures that follow the translucency preference. A cursor's medium is reached through
 * its current image and comes with a transparency worked out for the wanted setting; the two tabs
 * are fetched by number from the dialog box's graphics.
 */
#include "engine/interact/EngineTranslucentMediaCLASS.h"

#include "engine/interact/EngineConvListCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineCursorCLASS.h"
#include "engine/present/EngineDialogBoxViewCLASS.h"
#include "lib/display/TransparencyCLASS.h"

MediaCLASS* EngineTranslucentMediaCLASS::GetCursorMedia(EngineElementCLASS& cursor, Boolean bTranslucent,
                                                        TransparencyCLASS& trans)
{
    auto* pCursor = dynamic_cast<EngineCursorCLASS*>(&cursor);
    auto* pImage = pCursor != nullptr ? dynamic_cast<EngineAssetRefCLASS*>(pCursor->GetImage()) : nullptr;
    // An element that is not an engine cursor, or whose image is of another class or lacks a
    // medium or an asset, gives null. The transparency is then left untouched, so the caller must
    // test the answer before using it.
    if (pImage == nullptr || pImage->GetMedia() == nullptr || pImage->GetAsset() == nullptr)
        return nullptr;
    trans = EngineAssetRefCLASS::GetTransparency(cursor.Context(), pImage->GetAsset(), bTranslucent);
    return pImage->GetMedia();
}

MediaCLASS* EngineTranslucentMediaCLASS::GetTalkMedia()
{
    return EngineConvListCLASS::GetGraphic(m_Context, EngineDialogBoxViewCLASS::Graphic_TalkTab);
}

MediaCLASS* EngineTranslucentMediaCLASS::GetHistoryMedia()
{
    return EngineConvListCLASS::GetGraphic(m_Context, EngineDialogBoxViewCLASS::Graphic_HistoryTab);
}
