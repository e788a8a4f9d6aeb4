#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/kernel/EngineElementCLASS.h"
#include "engine/present/EngineDialogBoxViewCLASS.h"
#include "engine/present/EngineInterfaceItemViewCLASS.h"
#include "lib/display/BitImageCLASS.h"
#include "lib/display/DlgTextListCLASS.h"

namespace presenttest {

// A coloured block of the given size.
inline std::unique_ptr<BitImageCLASS> ColourBlock(const RgbColorCLASS& rgb, LONG lWidth, LONG lHeight)
{
    auto p = std::make_unique<BitImageCLASS>();
    EXPECT_TRUE(p->LoadColor(rgb, RectCLASS(0, 0, lWidth, lHeight)));
    return p;
}

// An interface item that shows one media of a chosen kind (a still by
// default) at its rectangle; without media it has no content.
class StandInItem final : public EngineElementCLASS, public EngineInterfaceItemViewCLASS {
public:
    StandInItem(EngineContextCLASS& context, QuorID id, ULONG ulZ, const RectCLASS& rc, MediaCLASS* pMedia,
                ULONG ulKind = 1)
        : EngineElementCLASS(context), m_id(id), m_ulZ(ulZ), m_rc(rc), m_pMedia(pMedia), m_ulKind(ulKind)
    {
    }
    LONG      GetKind() const override { return Kind_InterfaceItem; }
    QuorID    GetID() const override { return m_id; }
    ULONG     GetZOrder() const override { return m_ulZ; }
    RectCLASS GetItemRect() const override { return m_rc; }
    Boolean   HasGameItem() const override { return gameItem; }
    QuorID    GetGameItemId() const override { return m_id; }
    RectCLASS GetHotSpotRect() const override { return m_rc; }
    Boolean   GetContent(InterfaceContentCLASS& content) override
    {
        if (m_pMedia == nullptr)
            return FALSE;
        content.m_ulKind = m_ulKind;
        content.m_pMedia = m_pMedia;
        content.m_pDestination = destination;
        return TRUE;
    }
    const InterfaceTextStyleCLASS& GetTextStyle() const override { return style; }

    InterfaceTextStyleCLASS style;
    Boolean                 gameItem = TRUE;
    BitImageCLASS*          destination = nullptr;  // a movie's picture

private:
    QuorID      m_id;
    ULONG       m_ulZ;
    RectCLASS   m_rc;
    MediaCLASS* m_pMedia;
    ULONG       m_ulKind;
};

// A conversation list whose dialog graphics are coloured blocks, listing
// and leaving unasked the numbers of conversations it is given.
class StandInConvList final : public EngineElementCLASS, public EngineDialogBoxViewCLASS {
public:
    StandInConvList(EngineContextCLASS& context, const PointCLASS& pt) : EngineElementCLASS(context), m_pt(pt)
    {
        m_graphics[0] = ColourBlock(RgbColorCLASS(70, 70, 110), 245, 125);  // talk tab
        m_graphics[1] = ColourBlock(RgbColorCLASS(50, 90, 70), 245, 125);   // history tab
        m_graphics[2] = ColourBlock(RgbColorCLASS(120, 120, 120), 8, 60);   // pair: track
        m_graphics[3] = ColourBlock(RgbColorCLASS(240, 240, 240), 8, 10);   // pair: thumb
        m_graphics[4] = ColourBlock(RgbColorCLASS(230, 200, 0), 8, 8);      // upper
        m_graphics[5] = ColourBlock(RgbColorCLASS(230, 200, 0), 8, 8);      // lower
        m_graphics[6] = ColourBlock(RgbColorCLASS(140, 40, 40), 92, 12);    // history patch
    }
    LONG        GetKind() const override { return Kind_ConvList; }
    PointCLASS  GetBoxPosition() const override { return m_pt; }
    MediaCLASS* GetDialogGraphic(ULONG ulGraphic) override
    {
        return ulGraphic >= 1 && ulGraphic <= m_graphics.size() ? m_graphics[ulGraphic - 1].get() : nullptr;
    }
    void  SetCurrentTab(ULONG ulIndex) override { tab = static_cast<LONG>(ulIndex); }
    ULONG CountListedConversations() override { return listed; }
    ULONG CountUnaskedConversations() override { return unasked; }

    ULONG listed = 2;
    ULONG unasked = 1;
    LONG  tab = -1;

private:
    PointCLASS                                    m_pt;
    std::array<std::unique_ptr<BitImageCLASS>, 7> m_graphics;
};

// A scroll text over the item of the id, with a list of one line.
class StandInScrollText final : public EngineElementCLASS, public EngineScrollTextViewCLASS {
public:
    StandInScrollText(EngineContextCLASS& context, QuorID idItem, const RectCLASS& rc)
        : EngineElementCLASS(context), m_idItem(idItem), list(rc)
    {
    }
    LONG              GetKind() const override { return Kind_ScrollText; }
    QuorID            GetScrollItemId() const override { return m_idItem; }
    DlgTextListCLASS& GetScrollList() override { return list; }

private:
    QuorID m_idItem;

public:
    DlgTextListCLASS list;
};

}  // namespace presenttest
