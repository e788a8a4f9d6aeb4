/*
 * Takes the presentation through a save and a restore, and checks what lands in the
 * SLGameStateCLASS and what a restore does with it. The first test sets hint, glow and tint,
 * saves, resets and restores; the second fills the game state by hand and only restores. A restore
 * works on two levels: some state can be read as soon as RestorePresentation returns, while the
 * icons and the dialog box are looked up in the controller after host.Deliver has run the message
 * list.
 */
#include <gtest/gtest.h>

#include "engine/interact/EngineConvListCLASS.h"
#include "engine/interact/EngineEvidenceIconCLASS.h"
#include "engine/interact/EngineGSIconCLASS.h"
#include "engine/interact/EnginePresentationStateCLASS.h"
#include "engine/kernel/EngineIconStateCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineViewCLASS.h"
#include "gamedata/SLCharViewCLASS.h"
#include "gamedata/SLConversationListCLASS.h"
#include "gamedata/SLGameStateCLASS.h"
#include "lib/containers/tLinkedList.h"
#include "tests/interact/IconTestSupport.h"

// What a save keeps of the presentation beside the place and the lists, and
// how a saved game's start puts it back: the hint list and glow, the
// letterbox tint, the evidence icons and the open dialog box.
namespace {

class PresentationStateTest : public icontests::IconTest {
protected:
    // Runs after the base fixture has built host, so each test starts with the presentation
    // already bound to host.ctx.
    PresentationStateTest() { presentation.UseContext(host.ctx); }

    // A trigger with an action list: the hint's pair.
    void AddHint(QuorID& idTrigger, QuorID& idActionList)
    {
        tPersistentRef<SLTriggerListCLASS> triggers(SLTriggerListCLASS::Create());
        m_world.Add(triggers);
        tPersistentRef<SLTriggerCLASS> trigger = m_values.AddTrigger(*triggers.m_pObject, 0);
        // Only the two ids leave this method, because a save refers to the hint by id and not by
        // pointer.
        idTrigger = trigger->getID();
        idActionList = m_actions.AddActionList(*trigger.m_pObject)->getID();
    }

    EnginePresentationStateCLASS presentation;
};

TEST_F(PresentationStateTest, TheHintTheGlowAndTheTintComeBackFromTheSave)
{
    QuorID idTrigger = 0;
    QuorID idActionList = 0;
    AddHint(idTrigger, idActionList);
    MessageListCLASS list;
    EngineGSIconCLASS::SetList(host.ctx, idTrigger, idActionList, list);
    EngineGSIconCLASS::SetGlow(host.ctx, 3, list);
    // The hint and glow calls were both given this list, so it is delivered before the save reads
    // them.
    host.Deliver(list);
    window.gfx->SetLetterBoxTint(RgbColorCLASS(10, 20, 30));

    tPersistentRef<SLGameStateCLASS> state(SLGameStateCLASS::Create());
    presentation.SavePresentation(*state.m_pObject);
    EXPECT_EQ(state->GetHintTriggerDbId(), idTrigger);
    EXPECT_EQ(state->GetHintActionListDbId(), idActionList);
    EXPECT_EQ(state->GetHintGlow(), 3);
    // This test sets no credits position and opens no dialog box; the two checks pin what the save
    // then holds.
    EXPECT_EQ(state->GetHeadCreditsPos(), 0xFFFFFFFFu);
    EXPECT_EQ(state->GetConvCharViewDbId(), 0u);
    // The last three values are the red, green and blue set above. The states are compared whole,
    // so the four values before them are pinned too.
    const SLGameStateCLASS::DisplayState tinted{0, 0, 0, 1, 10, 20, 30};
    EXPECT_EQ(state->GetDisplayState(), tinted);

    // A reset forgets all three (the hint's reset as the game reset posts
    // it); the saved game's start restores them.
    presentation.ClearLetterBoxTint();
    EngineGSIconCLASS::Reset(host.ctx, list);
    host.Deliver(list);
    // Stops the test if the reset did not work, since the checks after the restore would then pass
    // on leftover state.
    ASSERT_EQ(EngineGSIconCLASS::GetActionListId(host.ctx), 0u);
    ASSERT_FALSE(window.gfx->HasLetterBoxTint());
    MessageListCLASS start;
    presentation.RestorePresentation(*state.m_pObject, start);
    // Read before start is delivered: hint, glow and tint must be back when RestorePresentation
    // returns.
    EXPECT_EQ(EngineGSIconCLASS::GetTriggerId(host.ctx), idTrigger);
    EXPECT_EQ(EngineGSIconCLASS::GetActionListId(host.ctx), idActionList);
    EXPECT_EQ(EngineGSIconCLASS::GetGlowView(host.ctx), 3);
    ASSERT_TRUE(window.gfx->HasLetterBoxTint());
    RgbColorCLASS rgb;
    window.gfx->GetLetterBoxTint(rgb);
    EXPECT_EQ(rgb.GetRed(), 10);
    EXPECT_EQ(rgb.GetGreen(), 20);
    EXPECT_EQ(rgb.GetBlue(), 30);

    // A save without a tint clears the one on screen.
    state->SetDisplayState({});
    // With every display value zero, the tint put back by the first restore must go; a restore
    // replaces the tint on screen.
    presentation.RestorePresentation(*state.m_pObject, start);
    EXPECT_FALSE(window.gfx->HasLetterBoxTint());
    host.Deliver(start);
}

TEST_F(PresentationStateTest, TheEvidenceIconsAndTheDialogBoxAreQueuedAtTheStart)
{
    tPersistentRef<SLIconCLASS>             shown = Icon<kSLEvidenceIconClass>(StillAsset(30, 20, 200), 0);
    tPersistentRef<SLIconCLASS>             hidden = Icon<kSLEvidenceIconClass>(StillAsset(30, 20, 100), 0);
    tPersistentRef<SLIconCLASS>             inKit = Icon<kSLEvidenceIconClass>(StillAsset(30, 20, 50), 0);
    tPersistentRef<SLConversationListCLASS> conversations(SLConversationListCLASS::Create());
    m_world.Add(conversations);
    tPersistentRef<SLCharViewCLASS> charView(SLCharViewCLASS::Create());
    m_world.Add(charView);
    // The save names only the character view. The restore has to follow this link to find the
    // conversation list that the dialog box shows.
    charView->SetConversationListDbId(conversations->getID());

    tPersistentRef<SLGameStateCLASS> state(SLGameStateCLASS::Create());
    tLinkedList<IconStateRecord>     evidence;
    // The live byte decides visibility: 1 must give a shown icon, 0 a hidden one that still
    // exists.
    for (const auto& [pIcon, byLive] : {std::pair{shown.m_pObject, BYTE(1)}, std::pair{hidden.m_pObject, BYTE(0)}}) {
        IconStateRecord record;
        record.lIconId = static_cast<LONG>(pIcon->getID());
        record.byLive = byLive;
        (void)evidence.InsertLast(record);
    }
    // An icon that is gone from the game is left out.
    IconStateRecord gone;
    gone.lIconId = 999999;
    gone.byLive = 1;
    (void)evidence.InsertLast(gone);
    state->SetEvidence(evidence);
    tLinkedList<LONG> kit;
    (void)kit.InsertLast(static_cast<LONG>(inKit->getID()));
    state->SetEvidenceKit(kit);
    state->SetConvCharViewDbId(charView->getID());

    MessageListCLASS start;
    presentation.RestorePresentation(*state.m_pObject, start);
    EXPECT_TRUE(EngineEvidenceIconCLASS::IsDisplayed(host.ctx));
    host.Deliver(start);

    auto& icons = host.controller.GetList(Kind_EvidenceIcon);
    // Four ids went in, three as evidence and one in the kit; 999999 matches no icon, so three
    // elements remain.
    ASSERT_EQ(icons.GetCount(), 3u);
    std::vector<std::tuple<QuorID, LONG, bool>> seen;
    // Returning false keeps the walk going, so all the icons are collected.
    qfEach(icons, [&seen](EngineElementCLASS* p) {
        seen.emplace_back(p->GetID(), qfKitState(p), p->IsShown() != FALSE);
        return false;
    });
    // Evidence icons come first in saved order, then the kit's. The kit icon differs by its kit
    // state of 1 and is not shown.
    const std::vector<std::tuple<QuorID, LONG, bool>> expected{
        {shown->getID(), 0, true}, {hidden->getID(), 0, false}, {inKit->getID(), 1, false}};
    EXPECT_EQ(seen, expected);
    EngineElementCLASS* pBox = host.controller.GetFirstOfKind(Kind_ConvList);
    ASSERT_NE(pBox, nullptr);
    // The box carries the conversation list's id, not that of the character view stored in the
    // save.
    EXPECT_EQ(pBox->GetID(), conversations->getID());
}

}  // namespace
