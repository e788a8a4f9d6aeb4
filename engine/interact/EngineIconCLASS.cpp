/*
 * Carries an icon through its life on messages: Start collects the asset references, the first
 * Draw that shows it builds one sprite from them, rollovers and clicks change what that sprite
 * displays, and Stop takes it off the screen and gives the references back. The handlers share
 * m_sprite, the three reference holds and m_rcIcon, which the placement fills through
 * SetPlacedRect and OnRollover reads. Changes to other elements, such as the drag item, the dialog
 * box and the group icon, go through the message list instead of direct calls.
 */
#include "engine/interact/EngineIconCLASS.h"

#include "engine/interact/EngineDragCLASS.h"
#include "engine/interact/EngineInteractionStateCLASS.h"
#include "engine/kernel/EngineAssetStart.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineIconRectCLASS.h"
#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLCursorCLASS.h"
#include "gamedata/SLIconCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/display/BitImageCLASS.h"
#include "lib/display/BlendFxCLASS.h"
#include "lib/display/TextImageCLASS.h"
#include "lib/persist/tPersistentRef.h"

namespace {

// The test is whether the controller holds a live drag item, so no flag has to be kept in step;
// without a controller nothing counts as dragged.
Boolean IsDragging(const EngineContextCLASS& context)
{
    EngineControllerCLASS* pController = context.Controller();
    return pController != nullptr && pController->GetFirstOfKind(Kind_Drag) != nullptr;
}

}  // namespace

void PostHideAndRemove(EngineElementCLASS& element, MessageListCLASS& list)
{
    list.PostType11Message(0, &element);
    list.PostType1Message(&element);
}

void CloseDialogBox(const EngineContextCLASS& context, MessageListCLASS& list)
{
    EngineControllerCLASS* pController = context.Controller();
    EngineElementCLASS*    pBox = pController != nullptr ? pController->GetFirstOfKind(Kind_ConvList) : nullptr;
    if (pBox == nullptr)
        return;
    if (pBox->IsShown())
        list.PostType11Message(0, pBox);
    list.PostType1Message(pBox);
}

// The holds give back the one count m_Take added instead of deleting the object, which others may
// still be counting. unique_ptr does not call its deleter for null, so no test is needed here.
void EngineIconCLASS::RefRelease::operator()(EngineAssetRefCLASS* pRef) const
{
    pRef->Release();
}

// Without an icon the trigger list id is 0, and every later use of GetIcon has to expect null.
EngineIconCLASS::EngineIconCLASS(EngineContextCLASS& context, SLIconCLASS* pIcon) : EngineObjectCLASS(context)
{
    SetData(pIcon, pIcon != nullptr ? pIcon->GetTriggerListDbId() : 0);
}

EngineIconCLASS::~EngineIconCLASS()
{
    // An icon let go while shown (the controller emptied at exit) takes its
    // picture out of the layer that still holds it.
    if (m_pShownLayer != nullptr && GetGraphics() != nullptr && m_pShownLayer->Contains(&m_sprite))
        (void)m_pShownLayer->Delete(&m_sprite);
}

EngineGraphicsCLASS* EngineIconCLASS::GetGraphics() const
{
    return Context().Graphics();
}

// The cast answers null both for no data and for data of another class, so callers need a single
// test.
SLIconCLASS* EngineIconCLASS::GetIcon() const
{
    return dynamic_cast<SLIconCLASS*>(GetGameData());
}

// m_KindOf answers Media_None for an empty hold, so past the first test m_pImage is known to be
// set.
void EngineIconCLASS::Update()
{
    if (m_KindOf(m_pImage) != EngineAssetRefCLASS::Media_Movie)
        return;
    if (MediaCLASS* pMovie = m_pImage->GetMedia())
        pMovie->Idle(MilliSecCLASS(0));
}

// The triggers run for each click; the rest is for icons that can be picked up. Glow and label go
// off before the drag item is posted, since OnRollover ignores the mouse during a drag and would
// not clear them.
void EngineIconCLASS::OnClick(LButtonDownMessageCLASS& msg, MessageListCLASS& list)
{
    EngineObjectCLASS::OnClick(msg, list);
    if (!m_bPickUp)
        return;
    Glow(FALSE);
    ShowRolloverText(FALSE);
    list.PostObjectMessage(new EngineDragCLASS(Context(), this, msg.GetPoint()));
    EngineControllerCLASS* pController = Context().Controller();
    EngineElementCLASS*    pBox = pController != nullptr ? pController->GetFirstOfKind(Kind_ConvList) : nullptr;
    // The box is hidden but not removed, so that the end of the drag can bring it back, as
    // EngineIdeaIconCLASS::OnDragFinished does.
    if (pBox != nullptr && pBox->IsShown())
        list.PostType11Message(0, pBox);
}

void EngineIconCLASS::OnRollover(RollMessageCLASS& msg, MessageListCLASS& list)
{
    if (IsDragging(Context()))
        return;
    EngineObjectCLASS::OnRollover(msg, list);
    EngineIconRectCLASS* pGroup = GetGroupIcon();
    const Boolean        bInto = msg.IsInto() != FALSE ? TRUE : FALSE;
    Glow(bInto);
    ShowRolloverText(bInto);
    if (pGroup == nullptr)
        return;
    if (bInto) {
        // Only a mouse that comes from outside the icon enters the group.
        if (!m_rcIcon.IsPtInRect(msg.GetPrevPoint()))
            list.AddNewMessage(Context().KernelHost(), pGroup, msg.GetPrevPoint(), msg.GetPoint(), TRUE);
        return;
    }
    RectCLASS rcGroup;
    (void)pGroup->GetScreenRect(rcGroup);
    // Leaving the icon is not yet leaving the group. With a group spanning x 0 to 200 and an icon
    // at 10 to 40, a move from 30 to 60 posts nothing, while a move from 30 to 250 posts the leave
    // message.
    if (!rcGroup.IsPtInRect(msg.GetPoint()))
        list.AddNewMessage(Context().KernelHost(), pGroup, msg.GetPrevPoint(), msg.GetPoint(), FALSE);
}

void EngineIconCLASS::Start(MessageType12CLASS& msg, MessageListCLASS& list)
{
    EngineObjectCLASS::Start(msg, list);
    SLIconCLASS* pIcon = GetIcon();
    if (pIcon == nullptr)
        return;
    // Image (tag 103), glow image (102) and label (105), in this order.
    tPersistentRef<SLAssetRefListCLASS> image(pIcon->GetAssetRefList2());
    tPersistentRef<SLAssetRefListCLASS> glow(pIcon->GetAssetRefList1());
    tPersistentRef<SLAssetRefListCLASS> label(pIcon->GetAssetRefList3());
    // When the started element is null or no asset reference, m_Take leaves the hold empty, which
    // the rest of the class reads as a picture the icon does not have.
    m_Take(m_pImage, StartAssetRefList(Context(), image.m_pObject, list, FALSE));
    m_Take(m_pGlow, StartAssetRefList(Context(), glow.m_pObject, list, FALSE));
    m_Take(m_pLabel, StartAssetRefList(Context(), label.m_pObject, list, FALSE));
}

// The label and the sprite leave the screen first, because hiding them may still need the
// references; only then are these dropped.
void EngineIconCLASS::Stop(MessageType13CLASS& msg, MessageListCLASS& list)
{
    if (IsShown()) {
        ShowRolloverText(FALSE);
        PlaceIcon(FALSE);
    }
    EngineObjectCLASS::Stop(msg, list);
    m_Drop(m_pImage, list);
    m_Drop(m_pGlow, list);
    m_Drop(m_pLabel, list);
}

void EngineIconCLASS::UpdateCursor(MessageType17CLASS& msg, MessageListCLASS& list)
{
    SLIconCLASS*           pIcon = GetIcon();
    EngineControllerCLASS* pController = Context().Controller();
    if (pIcon == nullptr || pController == nullptr)
        return;
    // An icon without a rollover cursor makes no request at all, neither to show nor to hide one.
    tPersistentRef<SLCursorCLASS> cursor(pIcon->GetIconRolloverCursor());
    if (cursor.m_pObject != nullptr)
        pController->ShowCursorObject(msg.GetValue() != 0 ? TRUE : FALSE, cursor->getID(), list);
}

void EngineIconCLASS::Draw(MessageType11CLASS& msg, MessageListCLASS& list)
{
    EngineObjectCLASS::Draw(msg, list);
    if (msg.GetWord() == 0) {
        Glow(FALSE);
        ShowRolloverText(FALSE);
    } else if (m_sprite.GetFrameCount() == 0) {
        // A sprite without frames counts as not built yet, so later shows reuse the frames. If the
        // references yield no frame, the build is tried again at each show.
        m_BuildSprite();
    }
    PlaceIcon(msg.GetWord() != 0 ? TRUE : FALSE);
}

// Answers TRUE even when no placement has set the rectangle yet.
Boolean EngineIconCLASS::GetIconRect(RectCLASS& rc) const
{
    rc = m_rcIcon;
    return TRUE;
}

void EngineIconCLASS::Glow(Boolean bOn)
{
    if (bOn) {
        m_bGlowing = TRUE;
        // A glow reference takes precedence over animating the image: while one is held, the image
        // is not started, even if the glow is no still.
        if (m_pGlow != nullptr) {
            if (m_KindOf(m_pGlow) == EngineAssetRefCLASS::Media_Still)
                SelectFrame(m_sprite, 1);
            return;
        }
        switch (m_KindOf(m_pImage)) {
        case EngineAssetRefCLASS::Media_Sprite:
            // Rewound before the start, so that each rollover plays the animation from its first
            // frame.
            m_sprite.Rewind();
            m_sprite.Start(TRUE);
            m_sprite.SetLoopForever();
            break;
        case EngineAssetRefCLASS::Media_Movie:
            if (MediaCLASS* pMovie = m_pImage->GetMedia()) {
                pMovie->Start(TRUE);
                pMovie->SetLoopForever();
            }
            break;
        default: break;
        }
        return;
    }
    if (m_pImage == nullptr)
        return;
    m_bGlowing = FALSE;
    // Switching off goes by the image's kind alone. A still returns to frame 0 and a sprite rests
    // on its first frame, while a movie just stops where it is.
    switch (m_KindOf(m_pImage)) {
    case EngineAssetRefCLASS::Media_Still: SelectFrame(m_sprite, 0); break;
    case EngineAssetRefCLASS::Media_Sprite:
        m_sprite.Stop();
        m_sprite.Rewind();
        break;
    case EngineAssetRefCLASS::Media_Movie:
        if (MediaCLASS* pMovie = m_pImage->GetMedia())
            pMovie->Stop();
        break;
    default: break;
    }
}

ImageLayerCLASS* EngineIconCLASS::GetLayer()
{
    EngineGraphicsCLASS* pGraphics = GetGraphics();
    if (pGraphics == nullptr)
        return nullptr;
    // An evidence icon in the kit sits in the inventory's row.
    if (GetKind() == Kind_EvidenceIcon && GetKitState() != 0)
        return &pGraphics->InventoryLayer();
    return pGraphics->GetObjectLayer(*this);
}

FontCLASS& EngineIconCLASS::GetFont(FontCLASS& fnt)
{
    return IconFont(fnt);
}

FontCLASS& EngineIconCLASS::IconFont(FontCLASS& fnt)
{
    return LoadedFont(fnt, ulICON_FONT_SIZE, "fntIcon.Load(FontCLASS::Font_Helvetica,ulICON_FONT_SIZE)");
}

// Size 9 uses the shared fntLabel9 and every other size uses fntLabel12, which keeps the size it
// was first loaded with; callers therefore pass 9 or 12.
FontCLASS& EngineIconCLASS::LoadedFont(FontCLASS& fnt, ULONG ulSize, const CHAR* pszLoad)
{
    // One loaded font per size; the four label fonts are all Helvetica.
    EngineInteractionStateCLASS* pState = Context().Interaction();
    FontCLASS&                   fntClass = pState == nullptr ? fnt : ulSize == ulICON_FONT_SIZE ? pState->fntLabel9
                                                                                                 : pState->fntLabel12;
    if (!fntClass.IsLoaded())
        Check(fntClass.Load(FontCLASS::Font_Helvetica, ulSize, FALSE, FALSE, 0) != FALSE, pszLoad);
    // Without an interaction state fntClass is fnt itself, so there is nothing to copy, and a
    // fresh fnt is loaded on each such call.
    if (&fnt != &fntClass)
        fnt = fntClass;
    return fnt;
}

// An index past the end is ignored: asking for frame 1 of a one-frame sprite leaves it as it is.
// Glow relies on this when it runs before the sprite is built.
void EngineIconCLASS::SelectFrame(SpriteCLASS& sprite, ULONG ulIndex)
{
    if (sprite.GetFrameCount() == 0 || ulIndex >= sprite.GetFrameCount())
        return;
    // A sprite with no current frame is read as being at 0, so the test below asks HaveCurrFrame
    // again; otherwise a request for frame 0 would be skipped.
    const ULONG ulCurrent = sprite.HaveCurrFrame() ? sprite.GetCurrFrameIndex() : 0;
    if (ulCurrent != ulIndex || !sprite.HaveCurrFrame())
        sprite.GoToFrame(ulIndex);
}

MediaCLASS* EngineIconCLASS::GetRolloverLabel()
{
    return m_KindOf(m_pLabel) == EngineAssetRefCLASS::Media_Text ? m_pLabel->GetMedia() : nullptr;
}

void EngineIconCLASS::PlaceIcon(Boolean bShow)
{
    EngineGraphicsCLASS* pGraphics = GetGraphics();
    if (pGraphics == nullptr)
        return;
    Place(*pGraphics, bShow);
    // Remembered because GetLayer can answer differently later, for example when an evidence
    // icon's kit state changes, and the destructor must look in the layer that was really used.
    m_pShownLayer = IsShown() ? GetLayer() : nullptr;
}

void EngineIconCLASS::ShowRolloverText(Boolean bShow)
{
    if (EngineGraphicsCLASS* pGraphics = GetGraphics())
        pGraphics->IconRows().ShowRolloverText(this, bShow);
}

// Each filled hold owns exactly one count. The new count is added before the old one is released,
// so taking the same object again goes from 1 to 2 and back to 1 and never touches 0.
void EngineIconCLASS::m_Take(AssetRefHold& hold, EngineElementCLASS* pElement)
{
    auto* pRef = dynamic_cast<EngineAssetRefCLASS*>(pElement);
    if (pRef != nullptr)
        pRef->AddRef();
    hold.reset(pRef);
}

// Both messages are posted while the hold still has its count, since the reset may release the
// last one. An empty hold posts nothing, so a repeated Stop does no harm here.
void EngineIconCLASS::m_Drop(AssetRefHold& hold, MessageListCLASS& list)
{
    if (hold == nullptr)
        return;
    list.PostType1Message(hold.get());
    list.PostType13Message(hold.get());
    hold.reset();
}

// Any answer but Media_None proves that the hold and its media are both there; callers dereference
// them on the strength of this.
ULONG EngineIconCLASS::m_KindOf(const AssetRefHold& hold)
{
    if (hold == nullptr || hold->GetMedia() == nullptr)
        return EngineAssetRefCLASS::Media_None;
    return hold->GetMediaType();
}

// Expects an empty sprite, as Draw ensures, because frames are only added. The image goes in
// before the glow: a still image and a still glow become frames 0 and 1, the indexes Glow selects.
void EngineIconCLASS::m_BuildSprite()
{
    MediaCLASS* pImage = m_pImage != nullptr ? m_pImage->GetMedia() : nullptr;
    switch (m_KindOf(m_pImage)) {
    case EngineAssetRefCLASS::Media_Movie:
        // The movie is put at its start and given an idle step before its destination image
        // becomes the frame.
        pImage->GoToStart();
        pImage->Idle(MilliSecCLASS(0));
        if (BitImageCLASS* pDestination = m_pImage->GetDestination())
            m_sprite.AddFrame(pDestination, 0, PointCLASS(0, 0));
        break;
    case EngineAssetRefCLASS::Media_Still: m_sprite.AddFrame(pImage, 0, PointCLASS(0, 0)); break;
    case EngineAssetRefCLASS::Media_Sprite:
        if (auto* pFlic = dynamic_cast<SpriteCLASS*>(pImage)) {
            pFlic->Rewind();
            // The frames are reached by stepping the source sprite: with 3 frames, it appends 0, 1
            // and 2, stepping after each, and the final rewind leaves the source at its start.
            const ULONG ulFrames = pFlic->GetFrameCount();
            for (ULONG i = 0; i < ulFrames; ++i) {
                m_sprite.AppendFrame(pFlic->GetCurrFrame(), 0);
                pFlic->GoNextFrame();
            }
            pFlic->Rewind();
        }
        break;
    default: break;
    }
    if (m_KindOf(m_pGlow) == EngineAssetRefCLASS::Media_Still)
        m_sprite.AddFrame(m_pGlow->GetMedia(), 0, PointCLASS(0, 0));
    SelectFrame(m_sprite, 0);
    if (m_KindOf(m_pLabel) == EngineAssetRefCLASS::Media_Text) {
        if (auto* pText = dynamic_cast<TextImageCLASS*>(m_pLabel->GetMedia())) {
            FontCLASS fnt;
            // GetFont is virtual, so the text is laid out in the font of the icon's own kind.
            pText->Recalc(GetFont(fnt));
        }
    }
}
