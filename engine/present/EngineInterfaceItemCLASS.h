#pragma once

#include <memory>

#include "engine/kernel/EngineObjectCLASS.h"
#include "engine/present/EngineInterfaceItemViewCLASS.h"
#include "lib/display/ZOrderCLASS.h"

class BlendFxCLASS;
class EngineAssetRefCLASS;
class EngineGraphicsCLASS;
class InterfaceItemMakerCLASS;
class SLAssetRefCLASS;
class SLInterfaceItemCLASS;
class StrCLASS;

// The live engine object of one interface item of a shown screen (kind
// 31): it places the item's content (a picture, movie, sprite or text of
// its asset list, or one a screen puts in) at its depth through the
// engine graphics, keeps a movie content running, shows the item's cursor
// while the mouse is over it and fires the item's triggers. Its layout, or
// a screen, makes it; ownership as for every element. The content is an
// engine asset reference held through its count. Main thread only.
class EngineInterfaceItemCLASS final : public EngineObjectCLASS, public EngineInterfaceItemViewCLASS {
public:
    // The depth the items of a layout shown at the interface depth count
    // from.
    static constexpr ULONG ulINTERFACE_BASE_Z = 0x80800;

    // No game-data item, an empty rectangle, both depths 0.
    explicit EngineInterfaceItemCLASS(EngineContextCLASS& context);
    // Wraps the item (null: none) with its triggers, its own depth and its
    // hot-spot rectangle.
    EngineInterfaceItemCLASS(EngineContextCLASS& context, SLInterfaceItemCLASS* pItem);
    // Leaves the screen when still shown, then lets the content go.
    ~EngineInterfaceItemCLASS() override;

    Boolean Test() override { return TRUE; }
    LONG    GetKind() const override { return Kind_InterfaceItem; }
    // Starts a movie content once and idles it while it plays.
    void Update() override;
    // The triggers fire only while nothing is dragged.
    void OnRollover(RollMessageCLASS& msg, MessageListCLASS& list) override;
    // Takes the depth from the first shown layout listing the item, starts
    // the content of its asset list and asks to be shown.
    void Start(MessageType12CLASS& msg, MessageListCLASS& list) override;
    // Hides the item and lets the content go (its release and stop posted).
    void Stop(MessageType13CLASS& msg, MessageListCLASS& list) override;
    // Shows or hides the cursor of the item's hot spot.
    void UpdateCursor(MessageType17CLASS& msg, MessageListCLASS& list) override;
    // Shows (non-zero word) or hides the item.
    void Draw(MessageType11CLASS& msg, MessageListCLASS& list) override;
    // One item of the title never takes an effect.
    void                           ApplyEffect(MessageType22CLASS& msg, MessageListCLASS& list) override;
    ImageLayerCLASS*               GetEffectLayer() override;
    MediaCLASS*                    GetEffectImage() override;
    std::unique_ptr<BlendFxCLASS>* GetEffectHolder() override { return &m_pEffect; }

    // The item as the graphics draws it.
    ULONG                          GetZOrder() const override { return m_zOrder.GetValue(); }
    RectCLASS                      GetItemRect() const override { return m_rc; }
    Boolean                        HasGameItem() const override { return GetGameData() != nullptr; }
    QuorID                         GetGameItemId() const override { return GetID(); }
    RectCLASS                      GetHotSpotRect() const override;
    Boolean                        GetContent(InterfaceContentCLASS& content) override;
    const InterfaceTextStyleCLASS& GetTextStyle() const override { return m_style; }

    // The text colour and font; the three text words too when the first
    // two word pointers are both given.
    void GetTextStyle(RgbColorCLASS& rgb, FontCLASS& fnt, ULONG* pulWord1, ULONG* pulWord2, ULONG* pulWord3) const;
    // Takes the text style, then the asset as the content.
    void SetTextAsset(SLAssetRefCLASS* pRef, MessageListCLASS& list, const RgbColorCLASS& rgb, const FontCLASS& fnt,
                      ULONG ulWord1, ULONG ulWord2, ULONG ulWord3);
    // The same with a text asset made in memory from the text and colour;
    // when none can be made the content stays as it is.
    void SetString(const StrCLASS& scText, MessageListCLASS& list, const RgbColorCLASS& rgb, const FontCLASS& fnt,
                   ULONG ulWord1, ULONG ulWord2, ULONG ulWord3);
    // Replaces the content by the asset's engine asset reference (started,
    // and reused when live) and asks to be shown. Nothing for a null asset
    // or the asset already shown.
    void SetContent(SLAssetRefCLASS* pRef, MessageListCLASS& list);

    // Moves the item to the rectangle; a shown content is hidden and shown
    // again at the new place.
    void SetRect(const RectCLASS& rc);

    // The item's own depth from the game data; the layout's list orders by it.
    ULONG GetItemZOrder() const { return m_zItem.GetValue(); }
    // The held content, or null. Borrowed.
    EngineAssetRefCLASS* GetContentRef() const { return m_pContent.get(); }
    Boolean              IsMovieStarted() const { return m_bMovieStarted; }

    // The graphics the items and scroll texts show themselves through: the
    // context's; null when there is none.
    static EngineGraphicsCLASS* GetGraphics(const EngineContextCLASS& context);
    // The maker of real engine items the presentation's services enable
    // interface items through.
    static InterfaceItemMakerCLASS& GetMaker();

private:
    // Lets go of the held content: one count less.
    struct ContentRelease {
        void operator()(EngineAssetRefCLASS* pRef) const;
    };

    SLInterfaceItemCLASS* m_Item() const;
    // Hides the item, posts the content's release and stop and lets it go.
    void m_DropContent(MessageListCLASS& list);
    // Holds the element when it is an engine asset reference.
    void m_Hold(EngineElementCLASS* pElement);

    std::unique_ptr<EngineAssetRefCLASS, ContentRelease> m_pContent;
    ZOrderCLASS                                          m_zOrder;
    ZOrderCLASS                                          m_zItem;
    Boolean                                              m_bMovieStarted = FALSE;
    InterfaceTextStyleCLASS                              m_style;  // colour, font and the three text words
    RectCLASS                                            m_rc;
    std::unique_ptr<BlendFxCLASS>                        m_pEffect;
};
