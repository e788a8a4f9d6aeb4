/*
 * Calls script function bodies directly on a MailApp and reads the effect back from the
 * controller's items, the inbox, the scroll lines or the variables passed in. Calls that go
 * through run.Do get their message list from it; the others use a plain local list and are checked
 * straight after the call. Tests that look at items show a layout first, because the items are
 * found through the controller.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/functions/DeviceFunctions.h"
#include "engine/kernel/EngineItemLayoutCLASS.h"
#include "engine/screens/EngineIFaceEmailIDs.h"
#include "tests/screens/MailStage.h"

// The bodies of the interface-item and e-mail script functions: the
// letters of the text options, the variables they read and write, the
// held item and the layout shown as the view.
namespace {

using mailtest::MailApp;
using titlewriter::mailscreens::kEmailLayout;
using titlewriter::mailscreens::kNotepadLayout;

// The item is looked up anew at each call, so a check made after a change sees what the controller
// holds at that moment.
EngineInterfaceItemCLASS* Item(MailApp& run, QuorID id)
{
    return EngineIFaceGeneral::FindItem(&run.Controller(), id);
}

TEST(DeviceFunctions, TheLettersOfAnItemTextChooseColourFontShadowAndAlignment)
{
    MailApp run;
    run.Show(kEmailLayout);
    // The second row holds the fallbacks: an unknown colour letter gives black, an unknown font
    // letter plain Courier and an unknown alignment letter 1, the same as 'l'. For the shadow only
    // 'y' gives 1 in these rows; both 'n' and 'x' give 0.
    const struct {
        CHAR          cColour, cFont, cShadow, cAlignment;
        RgbColorCLASS rgb;
        ULONG         ulFace;
        Boolean       bBold;
        ULONG         ulShadow, ulAlignment;
    } cases[] = {
        {'n', 'H', 'y', 'r', RgbColorCLASS(46, 107, 140), FontCLASS::Font_Helvetica, TRUE, 1, 2},
        {'q', 'q', 'n', 'z', RgbColorCLASS(RgbColorCLASS::Rgb_Black), FontCLASS::Font_Courier, FALSE, 0, 1},
        {'w', 'c', 'x', 'c', RgbColorCLASS(RgbColorCLASS::Rgb_White), FontCLASS::Font_Courier, FALSE, 0, 0},
        {'b', 'c', 'y', 'l', RgbColorCLASS(RgbColorCLASS::Rgb_Black), FontCLASS::Font_Courier, FALSE, 1, 1},
    };
    for (const auto& c : cases) {
        // The trace names the failing row by its letters, for example "nHyr" for the first one.
        SCOPED_TRACE(std::string(1, c.cColour) + c.cFont + c.cShadow + c.cAlignment);
        // Another text first, so that each case changes the item.
        run.Do([&](MessageListCLASS& list) {
            SetIItemTextImpl(idEMAIL_ATTACH_NAME, 45290, 'b', 'c', 12, 'n', 'l', run.app.Context(), list, run.Action());
        });
        run.Do([&](MessageListCLASS& list) {
            SetIItemTextImpl(idEMAIL_ATTACH_NAME, 45284, c.cColour, c.cFont, 16, c.cShadow, c.cAlignment, run.app.Context(), list,
                             run.Action());
        });
        EXPECT_EQ(run.ItemText(idEMAIL_ATTACH_NAME), "ABEL CROSS");
        const InterfaceTextStyleCLASS& style = Item(run, idEMAIL_ATTACH_NAME)->GetTextStyle();
        EXPECT_EQ(style.m_rgbText.GetRed(), c.rgb.GetRed());
        EXPECT_EQ(style.m_rgbText.GetGreen(), c.rgb.GetGreen());
        EXPECT_EQ(style.m_rgbText.GetBlue(), c.rgb.GetBlue());
        // The expected face is loaded through FontCLASS with the same height, so the names are
        // compared as the platform reports them and no face name is fixed in the test.
        FontCLASS face;
        ASSERT_TRUE(face.Load(c.ulFace, 16, c.bBold, FALSE, 0));
        EXPECT_EQ(std::string(style.m_fnt.GetName()), std::string(face.GetName()));
        EXPECT_EQ(style.m_fnt.IsBold(), c.bBold);
        EXPECT_EQ(style.m_fnt.GetHeight(), 16u);
        EXPECT_EQ(style.m_ulShadow, c.ulShadow);
        EXPECT_EQ(style.m_ulAlignment, c.ulAlignment);
    }
}

TEST(DeviceFunctions, TheInboxBodiesReadTheMessageVariableAndWriteTheRowsMessage)
{
    MailApp     run;
    const auto& m = run.made.messages;
    run.Do([&](MessageListCLASS& list) { EmailInitImpl('x', run.app.Context(), list, run.Action()); });
    for (const QuorID id : {m[0], m[1]})
        run.Do([&](MessageListCLASS& list) { SendEmailImpl(id, run.app.Context(), list, run.Action()); });
    // Both messages are sent before the flush, and the inbox is read only after it.
    run.Do([&](MessageListCLASS& list) { EmailFlushMessImpl(run.app.Context(), list, run.Action()); });
    // The body works on a LONG variable. Its value must be the same after the call, as displaying
    // a message only reads it.
    LONG lShown = LONG(m[1]);
    run.Do([&](MessageListCLASS& list) { DisplayInBoxImpl(lShown, run.app.Context(), list, run.Action()); });
    EXPECT_EQ(lShown, LONG(m[1]));
    LONG lRow = 0;
    // The variable starts at 0, so finding the id of m[1] proves that the body wrote it.
    run.Do([&](MessageListCLASS& list) { GetCurrEmailImpl(1, lRow, run.app.Context(), list, run.Action()); });
    EXPECT_EQ(lRow, LONG(m[1]));
    // The variable still holds m[1] from the call before, so 0 shows that a row without a message
    // is written as 0 and not left alone. The display starts at m[1], the last message sent, and
    // nothing follows it in row 2.
    run.Do([&](MessageListCLASS& list) { GetCurrEmailImpl(2, lRow, run.app.Context(), list, run.Action()); });
    EXPECT_EQ(lRow, 0);
    LONG lDelete = LONG(m[0]);
    run.Do([&](MessageListCLASS& list) { EmailDeleteImpl(lDelete, run.app.Context(), list, run.Action()); });
    EXPECT_EQ(lDelete, LONG(m[0]));
    // Only m[1] is left, so the delete went by the id in the variable and not by the message on
    // display.
    EXPECT_EQ(run.Inbox(), std::vector<QuorID>{m[1]});
}

TEST(DeviceFunctions, AnItemIsHeldOnlyWhileTheButtonIsDownOnIt)
{
    MailApp run;
    run.Show(kEmailLayout);
    EngineInterfaceItemCLASS* pSend = Item(run, titlewriter::mailscreens::kReadPane);
    ASSERT_NE(pSend, nullptr);
    // The answer is 1 only for a press on the asked item itself. No press and a press on another
    // element, here the view, both give 0.
    const struct {
        EngineElementCLASS* pPressed;
        Boolean             bHeld;
    } cases[] = {{nullptr, FALSE}, {pSend, TRUE}, {run.Controller().GetFirstOfKind(Kind_View), FALSE}};
    for (const auto& c : cases) {
        run.Controller().SetPressed(c.pPressed);
        ULONG            ulHeld = 7;  // neither answer
        MessageListCLASS list;
        IsIItemHeldImpl(titlewriter::mailscreens::kReadPane, ulHeld, run.app.Context(), list, run.Action());
        EXPECT_EQ(ulHeld, c.bHeld ? 1u : 0u);
    }
    // No pressed element is left set when the run is taken down.
    run.Controller().SetPressed(nullptr);
}

TEST(DeviceFunctions, ItemsMoveToTheRectangleInArgumentOrderAndTheScrollTextStartsOverAnItem)
{
    MailApp run;
    run.Show(kEmailLayout);
    MessageListCLASS list;
    // The right edge 30 lies left of the left edge 40 on purpose. A body that sorted the edges or
    // took a width and height would not give back these four numbers.
    RelocateIFacIDImpl(40, 50, 30, 60, titlewriter::mailscreens::kReadPane, run.app.Context(), list, run.Action());
    const RectCLASS rc = Item(run, titlewriter::mailscreens::kReadPane)->GetItemRect();
    EXPECT_EQ(rc.Left(), 40);
    EXPECT_EQ(rc.Top(), 50);
    EXPECT_EQ(rc.Right(), 30);
    EXPECT_EQ(rc.Bottom(), 60);
    // Outside a trigger the event's item is unknown: nothing moves.
    SLEventKindCLASS kind;
    RelocateIFaceImpl(1, 2, 3, 4, kind, run.app.Context(), list, run.Action());
    // A move would have made the left edge 1; it is still 40 from the call before.
    EXPECT_EQ(Item(run, titlewriter::mailscreens::kReadPane)->GetItemRect().Left(), 40);

    run.Do([&](MessageListCLASS& l) { ScrollTextInitImpl(titlewriter::mailscreens::kReadPane, run.app.Context(), l, run.Action()); });
    // After the start the list has a single line with id 0. The next call replaces it, so the
    // result is {45284} and not {0, 45284}.
    EXPECT_EQ(run.ScrollLineIds(), std::vector<DWORD>{0});
    run.Do([&](MessageListCLASS& l) {
        ScrollTextListImpl(titlewriter::mailscreens::kReadPane, 45284, 'w', 'c', 14, run.app.Context(), l, run.Action());
    });
    EXPECT_EQ(run.ScrollLineIds(), std::vector<DWORD>{45284});
    // The letter 'w' chooses white here as it does for item texts, so red is 255.
    EXPECT_EQ(GetScrollTextList(run.app.Context())->GetTextColor().GetRed(), 255);
}

TEST(DeviceFunctions, TheLayoutShownLastWithTheIdBecomesTheView)
{
    MailApp run;
    run.Show(kEmailLayout);
    run.Show(kNotepadLayout);
    // The e-mail layout is made the view although the notepad was shown after it, so the id
    // decides and not the place at the end of the list.
    run.Do([&](MessageListCLASS& list) { SetIFLAsViewImpl(kEmailLayout, run.app.Context(), list, run.Action()); });
    EngineControllerCLASS::ElementList& layouts = run.Controller().GetList(Kind_IFaceLayout);
    ASSERT_EQ(layouts.GetCount(), 2u);
    for (ULONG i = 0; i < layouts.GetCount(); ++i) {
        EngineElementCLASS* pLayout = layouts.GetAt(i);
        // The list holds plain elements, and UsesInterfaceZ belongs to the item layout, hence the
        // cast. A null result would mean that an element of another type is in the list.
        const auto*         pItems = dynamic_cast<const EngineItemLayoutCLASS*>(pLayout);
        ASSERT_NE(pItems, nullptr);
        EXPECT_EQ(pItems->UsesInterfaceZ(), pLayout->GetID() == kEmailLayout ? TRUE : FALSE);
    }
    // Its items now lie at the interface depth.
    EXPECT_GE(Item(run, titlewriter::mailscreens::kReadPane)->GetZOrder(), EngineInterfaceItemCLASS::ulINTERFACE_BASE_Z);
}

}  // namespace
