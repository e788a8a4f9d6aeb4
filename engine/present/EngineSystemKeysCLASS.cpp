/*
 * Applies system keys and changed preferences to whatever is on the screen or playing in one
 * context at that moment. Screen switches, the pause text and the icon row go straight to the
 * graphics, while volume, captions and text-track quality walk the live elements of a kind and
 * change each in place. No state is kept here, so an element made later gets nothing from an
 * earlier call.
 */
#include "engine/present/EngineSystemKeysCLASS.h"

#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineLiveElements.h"
#include "engine/present/EnginePlayAssetCLASS.h"
#include "engine/present/EngineTimedTextLinksCLASS.h"
#include "lib/core/AssetFormatCLASS.h"

namespace {

// The quit command's key (the letter X).
constexpr UINT kuQuitKey = 0x58;

}  // namespace

void EngineSystemKeysCLASS::HandleSystemKey(UINT uVirtKey)
{
    switch (uVirtKey) {
    // The new state is the opposite of what the graphics reports. The cases are capital codes, so
    // 'f' (0x66) matches none and does nothing.
    case 'F': m_graphics.ShowFrameRate(m_graphics.IsFrameRateShown() ? FALSE : TRUE); break;
    case 'H': m_graphics.ShowRectTracker(); break;
    case kuQuitKey:
        // Movies go back into the letterbox, which is blacked out, and the
        // whole screen is drawn once more from every layer.
        m_graphics.SetLetterBoxMode(1);
        m_graphics.ClearLetterBox();
        m_graphics.RenderScreen();
        break;
    default: break;
    }
}

void EngineSystemKeysCLASS::ShowPauseText(Boolean bShow)
{
    m_graphics.ShowPauseText(bShow);
}

void EngineSystemKeysCLASS::ApplyGameVolume()
{
    ForEachLive<EngineAssetRefCLASS>(m_context, Kind_AssetRef, [](EngineAssetRefCLASS& ref) { ref.UpdateVolume(); });
    // A positioned sound's volume also follows where it is.
    ForEachLive<EnginePlayAssetCLASS>(m_context, Kind_PlayAsset, [](EnginePlayAssetCLASS& playAsset) {
        // A play asset without an asset reference skips only the volume step; UpdateSound still
        // runs for it.
        if (EngineAssetRefCLASS* pRef = playAsset.GetEngineAssetRef())
            pRef->UpdateVolume();
        playAsset.UpdateSound(TRUE);
    });
}

void EngineSystemKeysCLASS::ApplyClosedCaptioning(Boolean bOn)
{
    ForEachLive<EngineAssetRefCLASS>(m_context, Kind_AssetRef, [bOn](EngineAssetRefCLASS& ref) {
        // Other formats are passed over, and the dropped result lets the walk go on after a movie
        // that fails.
        if (ref.GetAssetFormat() == AssetFormatCLASS::AForm_QtMovie)
            (void)ref.ShowCaptionTracks(bOn);
    });
    m_graphics.ApplyClosedCaptioning(bOn);
}

void EngineSystemKeysCLASS::SetTextTrackQuality(Boolean bHigh)
{
    ForEachLive<EngineAssetRefCLASS>(m_context, Kind_AssetRef, [bHigh](EngineAssetRefCLASS& ref) {
        ref.SetTextTrackQuality(bHigh);
    });
}

void EngineSystemKeysCLASS::RefreshInventory(MessageListCLASS& list)
{
    m_graphics.RelayIconRow(Kind_InterfaceInv, list);
}

LONG EngineSystemKeysCLASS::GetSubliminalVariable(ULONG ulIndex)
{
    return EngineTimedTextLinksCLASS::Of(m_context).GetSubliminalVariable(ulIndex);
}
