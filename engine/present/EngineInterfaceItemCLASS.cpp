/*
 * Holds one counted asset reference as the item's content and lets messages drive its showing.
 * Start and SetContent start an asset, hold it and post a show message to the item; Draw handles
 * that message by calling the graphics, which reads the item back through its view methods.
 * Letting content go runs the other way: hide, post its release and stop, then give up the count.
 * The context may have no controller or graphics, so both are fetched at each use and tested.
 */
#include "engine/present/EngineInterfaceItemCLASS.h"

#include "engine/app/SLEngineAppCLASS.h"
#include "engine/kernel/EngineAssetStart.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineInterfaceEnable.h"
#include "engine/present/EnginePresentIDs.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLCursorCLASS.h"
#include "gamedata/SLInterfaceItemCLASS.h"
#include "lib/display/BlendFxCLASS.h"
#include "lib/display/MediaCLASS.h"
#include "lib/persist/tPersistentRef.h"

namespace {

// The word of a type-11 message that shows its target.
constexpr ULONG ulSHOW = 1;

// Makes the real engine item of a game-data interface item.
class ItemMaker final : public InterfaceItemMakerCLASS {
public:
    EngineElementCLASS* MakeInterfaceItem(EngineContextCLASS& context, SLInterfaceItemCLASS& item) override
    {
        return new EngineInterfaceItemCLASS(context, &item);
    }
};

}  // namespace

void EngineInterfaceItemCLASS::ContentRelease::operator()(EngineAssetRefCLASS* pRef) const
{
    // Gives back the one count m_Hold took. The reference can be shared with other holders, so it
    // must not be deleted here.
    pRef->Release();
}

EngineInterfaceItemCLASS::EngineInterfaceItemCLASS(EngineContextCLASS& context) : EngineObjectCLASS(context)
{
    m_style.m_fnt = FontCLASS(FontCLASS::Font_System, FontCLASS::FontCharSet_ASCII);
}

EngineInterfaceItemCLASS::EngineInterfaceItemCLASS(EngineContextCLASS& context, SLInterfaceItemCLASS* pItem)
    : EngineInterfaceItemCLASS(context)
{
    if (pItem == nullptr) {
        SetData(nullptr, 0);
        return;
    }
    m_zItem = ZOrderCLASS(pItem->GetZOrder());
    m_rc = pItem->GetHotSpotStash().GetRect();
    SetData(pItem, pItem->GetTriggerListDbId());
}

EngineInterfaceItemCLASS::~EngineInterfaceItemCLASS()
{
    // The graphics' layer must not keep a picture of content let go here.
    if (IsShown() && m_pContent != nullptr) {
        // The members are still alive in the destructor's body, so the graphics can query the item
        // during the hide. With no message list at hand nothing is posted; the content just loses
        // its count afterwards.
        if (EngineGraphicsCLASS* pGraphics = GetGraphics(Context()))
            pGraphics->ShowInterfaceItem(this, FALSE);
    }
}

EngineGraphicsCLASS* EngineInterfaceItemCLASS::GetGraphics(const EngineContextCLASS& context)
{
    return context.Graphics();
}

InterfaceItemMakerCLASS& EngineInterfaceItemCLASS::GetMaker()
{
    // Made on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static ItemMaker s_maker;
    return s_maker;
}

SLInterfaceItemCLASS* EngineInterfaceItemCLASS::m_Item() const
{
    // Null both without game data and for data of another class, so callers need one test for the
    // two cases.
    return dynamic_cast<SLInterfaceItemCLASS*>(GetGameData());
}

void EngineInterfaceItemCLASS::Update()
{
    if (m_pContent == nullptr || m_pContent->GetMediaType() != EngineAssetRefCLASS::Media_Movie)
        return;
    MediaCLASS* pMedia = m_pContent->GetMedia();
    // The started flag is still clear here, so a movie whose media is missing gets another try at
    // the next update.
    if (pMedia == nullptr)
        return;
    if (!m_bMovieStarted) {
        pMedia->Start(TRUE);
        m_bMovieStarted = TRUE;
    }
    if (pMedia->IsPlaying())
        pMedia->Idle(MilliSecCLASS(0));
}

void EngineInterfaceItemCLASS::OnRollover(RollMessageCLASS& msg, MessageListCLASS& list)
{
    EngineControllerCLASS* pController = Context().Controller();
    if (pController != nullptr && pController->GetFirstOfKind(Kind_Drag) != nullptr)
        return;
    EngineObjectCLASS::OnRollover(msg, list);
}

void EngineInterfaceItemCLASS::Start(MessageType12CLASS& msg, MessageListCLASS& list)
{
    EngineObjectCLASS::Start(msg, list);
    SLInterfaceItemCLASS* pItem = m_Item();
    if (pItem == nullptr)
        return;
    // A rectangle given through SetRect before the start is kept; only an empty one is filled from
    // the hot spot.
    if (m_rc.IsEmpty())
        m_rc = pItem->GetHotSpotStash().GetRect();
    // The first shown layout that lists the item gives the depth; an item
    // of a layout drawn at the interface depth counts from that depth.
    m_zOrder = ZOrderCLASS(0);
    // Without a controller or a layout listing the id, the depth stays 0 and m_zItem is not added.
    if (EngineControllerCLASS* pController = Context().Controller()) {
        const QuorID id = GetID();
        qfEach(pController->GetList(Kind_IFaceLayout), [&](EngineElementCLASS* pElement) {
            const auto* pLayout = dynamic_cast<const EngineLayoutItemsCLASS*>(pElement);
            if (pLayout == nullptr || !pLayout->HasItemId(id))
                return FALSE;
            const ULONG ulBase = pLayout->UsesInterfaceZ() ? ulINTERFACE_BASE_Z : pLayout->GetLayoutZOrder();
            m_zOrder = ZOrderCLASS(ulBase) + m_zItem;
            return TRUE;
        });
    }
    tPersistentRef<SLAssetRefListCLASS> refs(pItem->GetAssetRefList());
    if (refs.m_pObject == nullptr)
        return;
    // Content put in before the start wins over the asset list. The show message is posted in
    // either case, even if nothing could be held; GetContent then answers FALSE.
    if (m_pContent == nullptr)
        m_Hold(StartAssetRefList(Context(), refs.m_pObject, list, FALSE));
    list.PostType11Message(ulSHOW, this);
}

void EngineInterfaceItemCLASS::Stop(MessageType13CLASS& msg, MessageListCLASS& list)
{
    EngineObjectCLASS::Stop(msg, list);
    // This also clears m_pContent, so the destructor will not hide the item a second time.
    if (m_pContent != nullptr)
        m_DropContent(list);
}

void EngineInterfaceItemCLASS::UpdateCursor(MessageType17CLASS& msg, MessageListCLASS& list)
{
    SLInterfaceItemCLASS* pItem = m_Item();
    if (pItem == nullptr)
        return;
    tPersistentRef<SLCursorCLASS> cursor(pItem->GetHotSpotStash().GetCursor());
    EngineControllerCLASS*        pController = Context().Controller();
    if (cursor.m_pObject == nullptr || pController == nullptr)
        return;
    pController->ShowCursorObject(msg.GetValue() != 0 ? TRUE : FALSE, cursor->getID(), list);
}

// Start and SetContent get here through the list with word 1, so the item appears when the message
// is handled, not during their calls.
void EngineInterfaceItemCLASS::Draw(MessageType11CLASS& msg, MessageListCLASS& list)
{
    EngineObjectCLASS::Draw(msg, list);
    if (EngineGraphicsCLASS* pGraphics = GetGraphics(Context()))
        pGraphics->ShowInterfaceItem(this, msg.GetWord() != 0 ? TRUE : FALSE);
}

void EngineInterfaceItemCLASS::ApplyEffect(MessageType22CLASS& msg, MessageListCLASS& list)
{
    // An item without game data takes no effect either.
    if (GetGameData() != nullptr && GetID() != idNO_EFFECT_ITEM)
        EngineObjectCLASS::ApplyEffect(msg, list);
}

ImageLayerCLASS* EngineInterfaceItemCLASS::GetEffectLayer()
{
    EngineGraphicsCLASS* pGraphics = GetGraphics(Context());
    return pGraphics != nullptr ? pGraphics->GetObjectLayer(*this) : nullptr;
}

MediaCLASS* EngineInterfaceItemCLASS::GetEffectImage()
{
    // The same media GetContent hands to the graphics, so an effect works on the picture being
    // drawn.
    return m_pContent != nullptr ? m_pContent->GetMedia() : nullptr;
}

RectCLASS EngineInterfaceItemCLASS::GetHotSpotRect() const
{
    SLInterfaceItemCLASS* pItem = m_Item();
    // Read from the game data each time: SetRect changes only m_rc, so a moved item still reports
    // its original hot spot.
    return pItem != nullptr ? RectCLASS(pItem->GetHotSpotStash().GetRect()) : RectCLASS();
}

Boolean EngineInterfaceItemCLASS::GetContent(InterfaceContentCLASS& content)
{
    // The asset is tested too because its playback option is read below. On FALSE the caller's
    // structure is left unchanged. The pointers filled in are good only while the item holds this
    // content.
    if (m_pContent == nullptr || m_pContent->GetAsset() == nullptr || m_pContent->GetMedia() == nullptr)
        return FALSE;
    content.m_ulKind = m_pContent->GetMediaType();
    content.m_pMedia = m_pContent->GetMedia();
    content.m_pDestination = m_pContent->GetDestination();
    content.m_bKeepSelection = m_pContent->GetAsset()->GetPlaybackOption3() != 0 ? TRUE : FALSE;
    return TRUE;
}

void EngineInterfaceItemCLASS::GetTextStyle(RgbColorCLASS& rgb, FontCLASS& fnt, ULONG* pulWord1, ULONG* pulWord2,
                                            ULONG* pulWord3) const
{
    rgb = m_style.m_rgbText;
    fnt = m_style.m_fnt;
    // Colour and font are already written at this point. A call with a null pulWord1 and a valid
    // pulWord3 leaves the third word untouched.
    if (pulWord1 == nullptr || pulWord2 == nullptr)
        return;
    *pulWord1 = m_style.m_ulShadow;
    *pulWord2 = m_style.m_ulAlignment;
    if (pulWord3 != nullptr)
        *pulWord3 = m_style.m_ulWidthWord;
}

void EngineInterfaceItemCLASS::SetTextAsset(SLAssetRefCLASS* pRef, MessageListCLASS& list, const RgbColorCLASS& rgb,
                                            const FontCLASS& fnt, ULONG ulWord1, ULONG ulWord2, ULONG ulWord3)
{
    // The style is stored first so that it is in place when the show message posted by SetContent
    // is handled. With a null asset or the one already held, only the style changes and no message
    // is posted.
    m_style.m_rgbText = rgb;
    m_style.m_fnt = fnt;
    m_style.m_ulShadow = ulWord1;
    m_style.m_ulAlignment = ulWord2;
    m_style.m_ulWidthWord = ulWord3;
    SetContent(pRef, list);
}

void EngineInterfaceItemCLASS::SetString(const StrCLASS& scText, MessageListCLASS& list, const RgbColorCLASS& rgb,
                                         const FontCLASS& fnt, ULONG ulWord1, ULONG ulWord2, ULONG ulWord3)
{
    // The text asset lives in memory only: no database holds it.
    tPersistentRef<SLAssetRefCLASS> text(SLAssetRefCLASS::Create());
    if (text.m_pObject == nullptr)
        return;
    const SLAssetRefCLASS::RgbBytes rgbBytes{rgb.GetRed(), rgb.GetGreen(), rgb.GetBlue()};
    text->SetString(scText, rgbBytes, RectCLASS());
    SetTextAsset(text.m_pObject, list, rgb, fnt, ulWord1, ulWord2, ulWord3);
}

void EngineInterfaceItemCLASS::SetContent(SLAssetRefCLASS* pRef, MessageListCLASS& list)
{
    // Assets are compared by address, not by id.
    if (pRef == nullptr || (m_pContent != nullptr && m_pContent->GetAsset() == pRef))
        return;
    // The old content goes before the new one is started. If the start yields no asset reference,
    // the item is left without content.
    if (m_pContent != nullptr)
        m_DropContent(list);
    m_Hold(StartAssetRef(Context(), pRef, list, FALSE));
    list.PostType11Message(ulSHOW, this);
}

void EngineInterfaceItemCLASS::SetRect(const RectCLASS& rc)
{
    // Decided once, before the move, so that hide and show are paired. The hide runs while
    // GetItemRect still gives the old rectangle, the show once it gives the new one. An item not
    // shown, or without content, only has its rectangle stored.
    EngineGraphicsCLASS* pGraphics = m_pContent != nullptr && IsShown() ? GetGraphics(Context()) : nullptr;
    if (pGraphics != nullptr)
        pGraphics->ShowInterfaceItem(this, FALSE);
    m_rc = rc;
    if (pGraphics != nullptr)
        pGraphics->ShowInterfaceItem(this, TRUE);
}

void EngineInterfaceItemCLASS::m_DropContent(MessageListCLASS& list)
{
    // The order matters: the graphics may still ask for the content while hiding it, and both
    // messages need the pointer, so the reset comes last.
    if (EngineGraphicsCLASS* pGraphics = GetGraphics(Context()))
        pGraphics->ShowInterfaceItem(this, FALSE);
    list.PostType1Message(m_pContent.get());
    list.PostType13Message(m_pContent.get());
    m_pContent.reset();
}

void EngineInterfaceItemCLASS::m_Hold(EngineElementCLASS* pElement)
{
    // A null element or one of another class fails the cast and leaves the held content as it was.
    auto* pRef = dynamic_cast<EngineAssetRefCLASS*>(pElement);
    if (pRef == nullptr)
        return;
    // Counted before the old content is released: if the same reference is already held with a
    // count of 1, it goes to 2 and back to 1 and never reaches 0.
    pRef->AddRef();
    m_pContent.reset(pRef);
}
