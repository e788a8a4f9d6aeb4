/*
 * Connects script functions to the viewing tools and the photo viewer, mostly by passing the
 * arguments straight on. The tool clicks share one switch routine, which gets the tool's mode and
 * a lambda that makes the element, so nothing is built unless the switch calls it. Asset
 * registrations go to the tool classes. Only the flashlight settings involve a decision here:
 * script codes are translated, and the answer of SetProps decides whether the tool is selected
 * again.
 */
#include "engine/functions/AssetFunctions.h"
#include "engine/functions/InventoryFunctions.h"
#include "engine/screens/EngineIFacePhotoView.h"
#include "engine/screens/EngineSelBinocularsInvCLASS.h"
#include "engine/screens/EngineSelFlashlightInvCLASS.h"
#include "engine/screens/EngineSelNightVisionInvCLASS.h"
#include "engine/screens/EngineToolSwitch.h"
#include "gamedata/SLIconCLASS.h"

// The bodies of the viewing tools' and the photo viewer's script functions.

void OnBinocClickImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    // The lambda holds the context by reference, so it can be called only while that context
    // lives.
    qfSwitchTool(
        context, EngineSelInvCLASS::Mode_Binoculars, [&context] { return new EngineSelBinocularsInvCLASS(context, 0); }, list);
}

void OnFLightClickImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    qfSwitchTool(
        context, EngineSelInvCLASS::Mode_Flashlight, [&context] { return new EngineSelFlashlightInvCLASS(context); }, list);
}

void OnNVisionClickImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    qfSwitchTool(
        context, EngineSelInvCLASS::Mode_NightVision, [&context] { return new EngineSelNightVisionInvCLASS(context); }, list);
}

// Translates the script's codes before handing them on: form 2 with 'O' and 'D' becomes TRUE, TRUE
// and level 2, while form 1 with 'X' and 'B' becomes FALSE, FALSE and level 0.
void SetFLightPropsImpl(ULONG ulForm, CHAR chFirst, CHAR chSecond, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action)
{
    const Boolean bMaskOnly = ulForm == 2 ? TRUE : FALSE;
    const Boolean bLetterO = chFirst == 'O' ? TRUE : FALSE;
    // Level 1 is the fallback: a character other than 'B' or 'D', lower case included, ends up
    // there instead of being rejected.
    const LONG    lBaseLevel = chSecond == 'B' ? 0 : chSecond == 'D' ? 2
                                                                     : 1;
    // The flashlight in hand is taken again, so that it is rebuilt.
    if (EngineSelFlashlightInvCLASS::SetProps(context, bMaskOnly, bLetterO, lBaseLevel))
        SelectInvImpl(EngineSelInvCLASS::GetSelectedItem(context)->getID(), context, list, action);
}

void PhotoInitImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFacePhotoView::Init(context, list);
}

void PhotoScrollImpl(ULONG ulForward, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    // Zero alone scrolls back; any other value counts as forward.
    if (ulForward != 0)
        EngineIFacePhotoView::ScrollForward(context, list);
    else
        EngineIFacePhotoView::ScrollBack(context, list);
}

void PhotoEnlargeImpl(ULONG ulPlace, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFacePhotoView::Enlarge(context, ulPlace, list);
}

void PhotoDeleteImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFacePhotoView::Delete(context, list);
}

void PhotoDownloadImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFacePhotoView::Download(context, list);
}

void PhotoCloseImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFacePhotoView::Close(context, list);
}

// Despite the different prefix, this registers an asset just as the two functions after it do.
void RefNVisionAssImpl(ULONG ulAsset, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineSelNightVisionInvCLASS::RegAsset(context, ulAsset);
}

void RegFLightAssImpl(ULONG ulAsset, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineSelFlashlightInvCLASS::RegAsset(context, ulAsset);
}

void RegBinocAssImpl(ULONG ulAsset, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineSelBinocularsInvCLASS::RegAsset(context, ulAsset);
}
