/*
 * Builds one scene on the headless window, three action icons with the middle one rolled over plus
 * a hint icon made by its own update, then draws a single frame and compares it with the golden
 * picture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/interact/EngineActionIconCLASS.h"
#include "engine/interact/EngineGSIconCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "lib/display/BitImageViewPortCLASS.h"
#include "tests/interact/IconTestSupport.h"
#include "tests/present/GoldenFrame.h"

// The icons as the player sees them: a row of action icons, one of them
// glowing under the mouse, and the greyed hint icon.
namespace {

using icontests::IconTest;

TEST_F(IconTest, ARowOfActionIconsWithOneGlowingAndTheGreyedHintIcon)
{
    BitImageViewPortCLASS& bvp = window.gfx->LetterBox().GetBitImageVP();
    ASSERT_TRUE(bvp.Color(RgbColorCLASS(40, 60, 120), bvp.GetFullRect()));
    std::vector<EngineActionIconCLASS*> icons;
    for (BYTE byRed : {200, 120, 60}) {
        // The glow still's red of 250 differs from the normal reds 200, 120 and 60, so a glowing
        // icon can be told from its neighbours in the picture.
        tPersistentRef<SLIconCLASS> data = Icon<kSLActionIconClass>(StillAsset(40, 30, byRed), StillAsset(40, 30, 250));
        icons.push_back(new EngineActionIconCLASS(host.ctx, data.m_pObject));
        host.Activate(icons.back());
    }
    const PointCLASS ptIcon = icons[1]->GetPlacedRect().GetCenter();
    host.Roll(*icons[1], PointCLASS(5, 200), ptIcon, TRUE);
    ASSERT_TRUE(icons[1]->IsGlowing());

    m_prefs.SetOption(EnginePrefCLASS::Opt_Gleamsense, TRUE);
    // No hint list is set and no glow is forced, which is what keeps this icon greyed; glow id 0
    // gives it no glow image.
    EngineGSIconCLASS::RegIcon(host.ctx, Icon<kSLEvidenceIconClass>(StillAsset(30, 30, 230), 0)->getID());
    MessageListCLASS list;
    EngineGSIconCLASS::Update(host.ctx, list);
    host.Deliver(list);

    window.gfx->DoFrame();
    EXPECT_TRUE(presenttest::MatchesGolden(window.Window(), "icon-glow-and-hint"));
}

}  // namespace
