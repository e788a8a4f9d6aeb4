#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineElementCLASS.h"
#include "engine/kernel/EngineIconStateCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineIconViewCLASS.h"
#include "lib/display/BitImageCLASS.h"
#include "lib/display/BlendFxCLASS.h"
#include "lib/display/PlacedSpriteCLASS.h"
#include "lib/display/TransparencyCLASS.h"

namespace icontest {

// The colour the icons' pictures leave out.
inline const RgbColorCLASS rgbICON_KEY(255, 0, 255);

// An icon as the graphics sees it: a colour-keyed picture (a block of its
// colour with a keyed hole in the middle and a keyed frame) as frame 0 of
// its sprite. A draw message places it through the graphics' placement of
// its kind. It lives in the graphics' context; the test owns it: releasing
// it only marks it released.
class StandInIcon final : public EngineElementCLASS, public EngineIconViewCLASS, public EngineIconStateCLASS {
public:
    StandInIcon(EngineGraphicsCLASS& gfx, LONG lKind, const RgbColorCLASS& rgb, LONG lWidth, LONG lHeight,
                LONG lKitState = 0, QuorID id = 0)
        : EngineElementCLASS(gfx.Context()), m_gfx(gfx), m_lKind(lKind), m_lKitState(lKitState), m_id(id)
    {
        EXPECT_TRUE(m_img.LoadColor(rgbICON_KEY, RectCLASS(0, 0, lWidth, lHeight)));
        EXPECT_TRUE(m_img.Color(rgb, RectCLASS(2, 2, lWidth - 2, lHeight - 2)));
        EXPECT_TRUE(m_img.Color(rgbICON_KEY, RectCLASS(lWidth / 2 - 4, lHeight / 2 - 4, lWidth / 2 + 4, lHeight / 2 + 4)));
        TransparencyCLASS trans;
        trans.LoadColorKey(rgbICON_KEY);
        EXPECT_TRUE(m_img.SetTransparency(trans));
        m_sprite.AddFrame(&m_img, 0, PointCLASS(0, 0));
    }

    LONG    GetKind() const override { return m_lKind; }
    LONG    GetKitState() const override { return m_lKitState; }
    void    Glow(Boolean /*bOn*/) override {}
    QuorID  GetID() const override { return m_id; }
    void    Release() override { released = TRUE; }
    void    Draw(MessageType11CLASS& msg, MessageListCLASS& /*list*/) override { Place(msg.GetWord() != 0); }
    Boolean GetIconRect(RectCLASS& rc) const override
    {
        rc = m_rc;
        return TRUE;
    }

    // EngineIconViewCLASS
    EngineElementCLASS& GetIconElement() override { return *this; }
    SpriteCLASS*        GetSprite() override { return &m_sprite; }
    RectCLASS           GetPlacedRect() const override { return m_rc; }
    void                SetPlacedRect(const RectCLASS& rc) override { m_rc = rc; }
    MediaCLASS*         GetRolloverLabel() override { return pLabel; }
    // Its dimming, as the engine's icons hold theirs.
    std::unique_ptr<BlendFxCLASS>* GetEffectHolder() override { return &m_pfxDim; }

    // The graphics' placement of the icon's kind.
    void Place(Boolean bShow)
    {
        switch (m_lKind) {
        case Kind_IdeaIcon: m_gfx.IconRows().ShowIdeaIcon(this, bShow); break;
        case Kind_ActionIcon: m_gfx.IconRows().ShowActionIcon(this, bShow); break;
        case Kind_EmotionIcon: m_gfx.IconRows().ShowEmotionIcon(this, bShow); break;
        case Kind_EvidenceIcon: m_gfx.IconRows().ShowEvidenceIcons(this, bShow); break;
        case Kind_GSIcon: m_gfx.IconRows().ShowGSIcon(this, bShow); break;
        case Kind_InterfaceInv: m_gfx.IconRows().ShowInventoryIcon(this, bShow, FALSE); break;
        default: break;
        }
    }

    MediaCLASS* pLabel = nullptr;  // borrowed
    Boolean     released = FALSE;

private:
    EngineGraphicsCLASS&          m_gfx;
    LONG                          m_lKind;
    LONG                          m_lKitState;
    QuorID                        m_id;
    BitImageCLASS                 m_img;
    PlacedSpriteCLASS             m_sprite{FALSE, 1000};
    RectCLASS                     m_rc;
    std::unique_ptr<BlendFxCLASS> m_pfxDim;
};

// The evidence kit: a group rectangle the kit icons stretch.
class StandInKit final : public EngineElementCLASS, public EngineIconGroupViewCLASS {
public:
    StandInKit(EngineContextCLASS& context, const RectCLASS& rc) : EngineElementCLASS(context), m_rc(rc) {}
    LONG      GetKind() const override { return Kind_EvidenceKit; }
    RectCLASS GetGroupRect() const override { return m_rc; }
    void      SetGroupRect(const RectCLASS& rc) override { m_rc = rc; }

private:
    RectCLASS m_rc;
};

// Hands every draw message of the list to its target, in order, and empties
// the list; other messages are only deleted.
inline void DeliverDraws(MessageListCLASS& list)
{
    MessageListCLASS scratch;
    for (ULONG i = 0; i < list.GetCount(); ++i) {
        MessageCLASS* pMessage = list.PeekAt(i);
        if (pMessage->GetType() == MsgType_Draw && pMessage->GetTarget() != nullptr)
            pMessage->GetTarget()->Draw(*static_cast<MessageType11CLASS*>(pMessage), scratch);
        delete pMessage;
    }
    (void)list.DeleteAll();
}

// The live game of the icon rows: a controller of its own over the host and
// the Rollover Text preference.
class StandInIconScene final : public EngineIconSceneCLASS {
public:
    explicit StandInIconScene(EngineKernelHostCLASS& host) : controller(host) {}
    EngineControllerCLASS* GetController() override { return &controller; }
    Boolean                IsRolloverTextOn() override { return rollover; }
    void                   PostMessages(MessageListCLASS& list) override { DeliverDraws(list); }

    EngineControllerCLASS controller;
    Boolean               rollover = FALSE;
};

// "type:target" per message ("11:w1:name" for draw messages), names given
// by the element's address.
inline std::string Describe(MessageListCLASS& list, const std::vector<std::pair<EngineElementCLASS*, std::string>>& names)
{
    std::string text;
    for (ULONG i = 0; i < list.GetCount(); ++i) {
        const MessageCLASS* pMessage = list.PeekAt(i);
        std::string         name = "?";
        for (const auto& [pElement, n] : names) {
            if (pElement == pMessage->GetTarget())
                name = n;
        }
        if (!text.empty())
            text += ' ';
        text += std::to_string(pMessage->GetType()) + ':';
        if (pMessage->GetType() == MsgType_Draw)
            text += "w" + std::to_string(static_cast<const MessageType11CLASS*>(pMessage)->GetWord()) + ':';
        text += name;
    }
    return text;
}

}  // namespace icontest
