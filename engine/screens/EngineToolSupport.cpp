/*
 * Gives the viewing tools their shared helpers, in two main groups. One starts an asset reference,
 * keeps it counted in a hold and stops it again; the other copies the held still into a private
 * 8-bit mask, which can then be lightened or darkened in place. Copying comes before shading,
 * because the shading functions draw straight into the picture they are given.
 */
#include "engine/screens/EngineToolSupport.h"

#include <cmath>

#include "engine/app/EnginePrefCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/kernel/EngineAssetStart.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/display/BitImageCLASS.h"
#include "lib/platform/RegionCLASS.h"

namespace EngineToolSupport {

EngineGraphicsCLASS* GetGraphics(EngineContextCLASS& context)
{
    return context.Graphics();
}

const EnginePrefCLASS* GetPreferences(EngineContextCLASS& context)
{
    return context.Preferences();
}

PointCLASS GetViewOrigin(EngineContextCLASS& context)
{
    return context.KernelHost().GetViewOrigin();
}

void SwitchTimedTexts(EngineContextCLASS& context, Boolean bOn)
{
    // The timed texts' controllers are the application's own.
    SLEngineAppCLASS* pApp = context.App();
    if (pApp == nullptr)
        return;
    for (TimedTextSourceCLASS* pSource : {pApp->HeadCreditsController(), pApp->SubliminalController()})
        if (pSource != nullptr && pSource->IsActive())
            pSource->SuspendTimers(bOn ? FALSE : TRUE);
}

void AssetRefRelease::operator()(EngineAssetRefCLASS* pRef) const
{
    if (pRef != nullptr)
        pRef->Release();
}

void Hold(EngineElementCLASS* pElement, AssetRefHold& hold)
{
    auto* pRef = dynamic_cast<EngineAssetRefCLASS*>(pElement);
    // The hold's own count is added before reset releases the old reference, so holding the same
    // element again is harmless. An element of another type casts to null and just empties the
    // hold.
    if (pRef != nullptr)
        pRef->AddRef();
    hold.reset(pRef);
}

void StartAndHold(EngineContextCLASS& context, QuorID idAsset, AssetRefHold& hold, MessageListCLASS& list)
{
    Hold(idAsset != 0 ? StartAssetRefById(context, idAsset, list, FALSE) : nullptr, hold);
}

void StopAndDrop(AssetRefHold& hold, MessageListCLASS& list)
{
    if (hold == nullptr)
        return;
    // Both messages are posted while the hold still counts the reference; its count is given back
    // last.
    list.PostType1Message(hold.get());
    list.PostType13Message(hold.get());
    hold.reset();
}

BitImageCLASS* GetStill(const AssetRefHold& hold)
{
    if (hold == nullptr || hold->GetMedia() == nullptr)
        return nullptr;
    return hold->GetBitImage();
}

RectCLASS ScaledMaskRect(const RectCLASS& rcMask, double dFactor)
{
    auto lWidth = static_cast<LONG>(std::trunc(double(rcMask.GetWidth()) * dFactor));
    auto lHeight = static_cast<LONG>(std::trunc(double(rcMask.GetHeight()) * dFactor));
    // Only the width is tested for oddness. A 103 by 50 mask at 0.5 truncates to 51 by 25 and
    // becomes 52 by 26, while 101 by 50 gives 50 by 25 and stays so.
    if (lWidth % 2 != 0) {
        ++lWidth;
        ++lHeight;
    }
    return {0, 0, lWidth, lHeight};
}

Boolean CopyMask(BitImageCLASS& bimMask, double dFactor, BitImageCLASS& bimCopy)
{
    const RectCLASS rcMask = bimMask.GetRect();
    // The copy starts at (0, 0) wherever the mask lies. A small factor can truncate a side to
    // nothing, as a width of 1 at 0.5 does, and the empty rectangle then ends in FALSE.
    const RectCLASS rcCopy =
        dFactor > 0 ? ScaledMaskRect(rcMask, dFactor) : RectCLASS(0, 0, LONG(rcMask.GetWidth()), LONG(rcMask.GetHeight()));
    if (rcCopy.IsEmpty())
        return FALSE;
    // Masked copies weigh the source by an 8-bit mask, so the copy is a
    // world of 8 bits whatever the screen's depth.
    BitImageCLASS fresh;
    Check(fresh.Create(rcCopy, BppCLASS(BppCLASS::Bits_8)), "bimScaled.Create(rcScaled)");
    if (!fresh.GetBitSurface().IsCreated())
        return FALSE;
    // Drawn as it is, whatever transparency the asset's picture carries.
    BitImageCLASS source(bimMask.GetBitSurface(), TransparencyCLASS());
    (void)source.Draw(fresh.GetBitSurface(), rcMask, rcCopy, ClipCLASS());
    (void)fresh.SetLoaded();
    // Assigned only when finished, so the caller's picture is left as it was on either FALSE
    // return.
    bimCopy = fresh;
    return TRUE;
}

namespace {

// Draws a solid colour over the mask with one uniform grey as its transparency, so a single byte
// sets the weight at every pixel the clip lets through. The two strings are only the texts of the
// checks.
void LayGrey(BitImageCLASS& bimMask, const RgbColorCLASS& rgbFill, BYTE byGrey, const ClipCLASS& clip,
             const CHAR* pszLoad, const CHAR* pszSet)
{
    const RectCLASS rcMask = bimMask.GetRect();
    BitImageCLASS   bimFill;
    Check(bimFill.LoadColor(rgbFill, rcMask, bimMask.GetBpp()), pszLoad);
    TransparencyCLASS transGrey;
    transGrey.LoadColor(RgbColorCLASS(byGrey, byGrey, byGrey));
    Check(bimFill.SetTransparency(transGrey), pszSet);
    (void)bimFill.Draw(bimMask.GetBitSurface(), rcMask, rcMask, clip);
}

}  // namespace

void CreateLightenMask(BitImageCLASS& bimMask, BYTE byGrey)
{
    // The circle serves as the clip, so the mask's corners outside the ellipse keep their values.
    RegionCLASS rgnCircle;
    Check(rgnCircle.CreateElliptical(bimMask.GetRect()), "rgnCircle.CreateElliptical(rcMask)");
    LayGrey(bimMask, RgbColorCLASS::Rgb_White, byGrey, ClipCLASS(rgnCircle),
            "bimWhite.LoadColor(RgbColorCLASS::Rgb_White,rcMask,bppMask)", "bimWhite.SetTransparency(transLighten)");
}

void CreateDarkenMask(BitImageCLASS& bimMask, BYTE byGrey)
{
    LayGrey(bimMask, RgbColorCLASS::Rgb_Black, byGrey, ClipCLASS(),
            "bimBlack.LoadColor(RgbColorCLASS::Rgb_Black,rcMask,bppMask)", "bimBlack.SetTransparency(transDarken)");
}

}  // namespace EngineToolSupport
