#pragma once

#include <memory>

#include "engine/kernel/EngineIconStateCLASS.h"
#include "engine/kernel/EngineObjectCLASS.h"
#include "engine/present/EngineIconViewCLASS.h"
#include "lib/display/PlacedSpriteCLASS.h"
#include "lib/imaging/FontCLASS.h"

class BlendFxCLASS;
class EngineAssetRefCLASS;
class EngineGraphicsCLASS;
class EngineIconRectCLASS;
class SLIconCLASS;

// The label fonts' sizes.
inline constexpr ULONG ulICON_FONT_SIZE = 9;
inline constexpr ULONG ulACTION_ICON_FONT_SIZE = 12;
inline constexpr ULONG ulGSICON_FONT_SIZE = 12;
inline constexpr ULONG ulEMOTION_ICON_FONT_SIZE = 12;

// The common base of the engine icons: one game-data icon (or none) with
// its picture (a sprite: frame 0 the image, frame 1 the glow image when it
// is a still), its glow, its label and its triggers. The image, glow image
// and label are engine asset references held through their counts. A kind
// places the sprite through the engine graphics' placement of its kind.
// Ownership as for every element; main thread only.
class EngineIconCLASS : public EngineObjectCLASS, public EngineIconViewCLASS, public EngineIconStateCLASS {
public:
    // Wraps the icon (null: none) with its trigger list.
    EngineIconCLASS(EngineContextCLASS& context, SLIconCLASS* pIcon);
    // The stop takes the icon off the screen; one let go while shown takes
    // its sprite out of its layer while the graphics is there.
    ~EngineIconCLASS() override;

    // The graphics the icons place themselves with: the context's (null
    // while there is none).
    EngineGraphicsCLASS* GetGraphics() const;

    Boolean Test() override { return TRUE; }
    // One idle step of a movie image, so that it keeps playing.
    void Update() override;
    // The click triggers; an icon that can be picked up becomes the drag
    // item's and the open dialog box hides.
    void OnClick(LButtonDownMessageCLASS& msg, MessageListCLASS& list) override;
    // Nothing while an icon is dragged; else the roll triggers, the glow,
    // the label and the roll passed on to the icon's group.
    void OnRollover(RollMessageCLASS& msg, MessageListCLASS& list) override;
    // Takes the image, glow image and label of the icon's asset lists.
    void Start(MessageType12CLASS& msg, MessageListCLASS& list) override;
    // Leaves the screen when still shown, then lets the three go.
    void Stop(MessageType13CLASS& msg, MessageListCLASS& list) override;
    // The icon rollover cursor shown or hidden.
    void UpdateCursor(MessageType17CLASS& msg, MessageListCLASS& list) override;
    // Word 0: glow and label off. Otherwise builds the sprite once. Then
    // the kind's placement shows or hides it.
    void                           Draw(MessageType11CLASS& msg, MessageListCLASS& list) override;
    Boolean                        GetIconRect(RectCLASS& rc) const override;
    ImageLayerCLASS*               GetEffectLayer() override { return GetLayer(); }
    MediaCLASS*                    GetEffectImage() override { return &m_sprite; }
    std::unique_ptr<BlendFxCLASS>* GetEffectHolder() override { return &m_pBlend; }
    void                           Glow(Boolean bOn) override;

    // The graphics' layer of the icon's kind; null for none.
    ImageLayerCLASS* GetLayer();
    // The group icon the icon belongs to; none in the base.
    virtual EngineIconRectCLASS* GetGroupIcon() { return nullptr; }
    // The label font of the class, copied into fnt.
    virtual FontCLASS& GetFont(FontCLASS& fnt);
    // The graphics' placement of the icon's kind; nothing in the base.
    virtual void Place(EngineGraphicsCLASS& /*graphics*/, Boolean /*bShow*/) {}

    // The frame of the sprite becomes current; nothing for a sprite without
    // frames.
    static void SelectFrame(SpriteCLASS& sprite, ULONG ulIndex);
    void        SetPickUp(Boolean bPickUp) { m_bPickUp = bPickUp; }
    Boolean     CanPickUp() const { return m_bPickUp; }
    Boolean     IsGlowing() const { return m_bGlowing; }
    // The game-data icon; null for none.
    SLIconCLASS* GetIcon() const;

    // EngineIconViewCLASS
    EngineElementCLASS& GetIconElement() override { return *this; }
    SpriteCLASS*        GetSprite() override { return &m_sprite; }
    RectCLASS           GetPlacedRect() const override { return m_rcIcon; }
    void                SetPlacedRect(const RectCLASS& rc) override { m_rcIcon = rc; }
    MediaCLASS*         GetRolloverLabel() override;

protected:
    // The engine object's roll handling: the cursor request and the roll
    // triggers.
    void FireRollTriggers(RollMessageCLASS& msg, MessageListCLASS& list) { EngineObjectCLASS::OnRollover(msg, list); }
    // The label shown or hidden through the graphics.
    void ShowRolloverText(Boolean bShow);
    // The kind's placement, when there is a graphics.
    void PlaceIcon(Boolean bShow);
    // The label font of the base: Helvetica 9.
    FontCLASS& IconFont(FontCLASS& fnt);
    // The context's label font of the size, loaded on first use (without
    // the interaction's state, loaded into fnt alone); a failed load is
    // reported with the load's text.
    FontCLASS& LoadedFont(FontCLASS& fnt, ULONG ulSize, const CHAR* pszLoad);

private:
    struct RefRelease {
        void operator()(EngineAssetRefCLASS* pRef) const;
    };
    using AssetRefHold = std::unique_ptr<EngineAssetRefCLASS, RefRelease>;

    static void  m_Take(AssetRefHold& hold, EngineElementCLASS* pElement);
    static void  m_Drop(AssetRefHold& hold, MessageListCLASS& list);
    static ULONG m_KindOf(const AssetRefHold& hold);
    void         m_BuildSprite();

    Boolean                       m_bPickUp = FALSE;
    PlacedSpriteCLASS             m_sprite{FALSE, 1000};
    Boolean                       m_bGlowing = FALSE;
    RectCLASS                     m_rcIcon;
    AssetRefHold                  m_pImage;
    AssetRefHold                  m_pGlow;
    AssetRefHold                  m_pLabel;
    std::unique_ptr<BlendFxCLASS> m_pBlend;                 // the dimming the blend message attaches
    ImageLayerCLASS*              m_pShownLayer = nullptr;  // the graphics' layer that shows the sprite
};

// Posts a draw message with word 0 and then the remove message for the
// element.
void PostHideAndRemove(EngineElementCLASS& element, MessageListCLASS& list);
// The same for the dialog box (the first element of kind 7) when one is
// live; the draw message only while it is shown.
void CloseDialogBox(const EngineContextCLASS& context, MessageListCLASS& list);
