/*
 * Checks the character view's clip element by the messages it posts, compared in short text form.
 * RunClip takes a new element through activation and deactivation and returns what each step
 * posted, and the first test feeds it a table of clip lists and disabled ids. The second test
 * calls OnTick directly, with no dialog box, a shown one and a hidden one in the host.
 */
#include <gtest/gtest.h>

#include "engine/interact/EngineCharViewClipCLASS.h"
#include "tests/interact/CharViewStage.h"

namespace char_view_clip_test {

using namespace chartest;

namespace {

// What the clip element posts on activation, then on deactivation.
struct Posted {
    std::string activation;
    std::string deactivation;
    // Keeps its default value unless deactivation posts exactly one message and that is a
    // button-down.
    PointCLASS  click;
};

// The element is new on each call, while the host and its set of disabled ids carry over from the
// caller.
Posted RunClip(CharHost& host, SLCharViewCLASS* pCharView, Boolean bClickAfter)
{
    EngineCharViewClipCLASS clip(host.ctx, pCharView, bClickAfter);
    Posted                  posted;
    MessageListCLASS        list;
    MessageType0CLASS       activate(&clip);
    clip.Activate(activate, list);
    // Take empties the list, so the count below covers the deactivation's messages alone.
    posted.activation = host.Take(list);
    MessageType1CLASS release(&clip);
    clip.Deactivate(release, list);
    // The point has to be read before Take drops the message, since the text form "2:-" does not
    // show it.
    if (list.GetCount() == 1)
        if (const auto* pClick = dynamic_cast<const LButtonDownMessageCLASS*>(list.PeekAt(0)))
            posted.click = pClick->GetPoint();
    posted.deactivation = host.Take(list);
    return posted;
}

}  // namespace

TEST(CharViewClip, PlaysTheFirstEnabledClipOrLeavesAtOnce)
{
    CharWorld w;
    CharHost  host;
    host.origin = PointCLASS(20, 90);
    const QuorID idFirst = w.world.AddAssetRef("first", "first.mov");
    const QuorID idSecond = w.world.AddAssetRef("second", "second.mov");
    w.c->SetAssetRefListDbId(w.world.AddAssetRefList({idFirst, idSecond}));
    // c's hot spot is (400, 40, 500, 140): the click lands on its middle.
    const PointCLASS ptMiddle(450, 90);

    struct Case {
        bool        list;
        QuorID      disabled[2];
        Boolean     clickAfter;
        std::string activation;
        std::string deactivation;
    };
    // The root activation's start comes first.
    const std::string first = "12:22 0:27@" + std::to_string(idFirst);
    // The number after "@" is the asset reference's id, so the text tells which clip was picked.
    // With idFirst disabled, the host's search passes over it and returns idSecond.
    const std::string second = "12:22 0:27@" + std::to_string(idSecond);
    // The row without a list must stay last: the loop clears c's list for it and does not set it
    // again.
    const Case        cases[] = {
               {true, {0, 0}, TRUE, first, "2:-"},
               {true, {idFirst, 0}, FALSE, second, ""},
               {true, {idFirst, idSecond}, TRUE, "12:22 1:22", "2:-"},
               {true, {idFirst, idSecond}, FALSE, "12:22 1:22", ""},
               {false, {0, 0}, TRUE, "12:22 1:22", "2:-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.list << " " << c.disabled[0] << " " << c.disabled[1] << " "
                                          << c.clickAfter);
        // Replaces the ids of the previous case; 0 fills the slots that disable nothing.
        host.disabled = {c.disabled[0], c.disabled[1]};
        if (!c.list)
            w.c->SetAssetRefListDbId(0);
        const Posted posted = RunClip(host, w.c.m_pObject, c.clickAfter);
        EXPECT_EQ(posted.activation, c.activation);
        EXPECT_EQ(posted.deactivation, c.deactivation);
        // The expected middle comes from the hot spot's edges: (400 + 500) / 2 = 450 and (40 +
        // 140) / 2 = 90.
        if (c.clickAfter) {
            EXPECT_EQ(posted.click, ptMiddle);
        }
    }
    // Without a character view: it leaves, and clicks nothing.
    const Posted bare = RunClip(host, nullptr, TRUE);
    // The same text as when every clip is disabled. A click was asked for, yet none is posted, as
    // there is no view to take a hot spot from.
    EXPECT_EQ(bare.activation, "12:22 1:22");
    EXPECT_EQ(bare.deactivation, "");
}

TEST(CharViewClip, TheClipsEndBringsAHiddenDialogBoxBack)
{
    CharWorld               w;
    CharHost                host;
    EngineCharViewClipCLASS clip(host.ctx, w.c.m_pObject, FALSE);
    EXPECT_EQ(clip.GetKind(), Kind_CharViewClip);
    EXPECT_EQ(clip.GetTriggers(SLEventKindCLASS::Event_ObjectActivation).GetCount(), 0u);
    for (int dialog = 0; dialog < 3; ++dialog) {
        // 0: no dialog box; 1: one on screen; 2: one hidden.
        KindElement* pDialog = dialog != 0 ? &host.Add(std::make_unique<KindElement>(host.ctx, Kind_ConvList)) : nullptr;
        if (pDialog != nullptr)
            pDialog->SetShown(dialog == 1 ? TRUE : FALSE);
        MessageListCLASS   list;
        MessageType15CLASS done(&clip);
        // The clip was never activated, so the list holds just what the tick posts: "1:22" in all
        // three passes, with "11:7" ahead of it when the dialog box is hidden.
        clip.OnTick(done, list);
        EXPECT_EQ(host.Take(list), dialog == 2 ? "11:7 1:22" : "1:22") << dialog;
        // The host owns the element; dropping it lets the next pass start without a dialog box.
        if (pDialog != nullptr)
            host.Drop(pDialog);
    }
}

}  // namespace char_view_clip_test
