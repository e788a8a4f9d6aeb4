/*
 * Shows message boxes through scripted host dialogs and checks both what the player would see and
 * what the caller gets back. A test scripts the answer first, calls the box function, then reads
 * the recorded request. The optional message list decides how the cursor returns: without one it
 * is restored at once, with one an update is queued for the next delivery. The tests also cover
 * the conversion from screen to view position which that update depends on.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/app/SLEngineAppCLASS.h"
#include "engine/functions/GameMessageBox.h"
#include "engine/kernel/MessageCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "host/Dialogs.h"
#include "lib/platform/CursorCLASS.h"
#include "tests/engine/KernelTestSupport.h"
#include "tests/support/TestSupport.h"

// The message boxes over the game through the host's scripted dialogs, and
// how the game's cursor comes back afterwards.
namespace {

class GameMessageBoxTest : public ::testing::Test {
protected:
    ~GameMessageBoxTest() override { kerneltest::DeleteMessages(list); }

    testsupport::ScopedHost scoped;
    // Declared after the scoped host, so the application is built and destroyed while that host is
    // in place.
    SLEngineAppCLASS        app{StrCLASS("Skyloom 4.0")};
    MessageListCLASS        list;
};

TEST_F(GameMessageBoxTest, TheBoxesShowTheirStyleAndCaptionAndAnswerTheButton)
{
    enum class Kind { Plain,
                      Captioned,
                      Question };
    struct Case {
        const char* name;
        Kind        kind;
        ULONG       style;
        int         answer;
        std::string shownText;
        std::string caption;
        ULONG       shownStyle;  // no main window: system-modal
        INT         result;
    };
    const ULONG ulModal = host::Box::SYSTEMMODAL;
    // System-modal is added to the requested style; 0x1030 already contains it and so comes out
    // unchanged. The question box takes no style, so those rows' style column goes unused. When no
    // box can be shown, the plain kind returns the failure value, while the question returns FALSE
    // just as for No.
    const Case  cases[] = {
         {"plain", Kind::Plain, 0, host::Box::IDOK, "Out of memory", "Skyloom 4.0", ulModal, host::Box::IDOK},
         {"stop icon", Kind::Plain, 0x10, host::Box::IDOK, "Out of memory", "Skyloom 4.0", 0x10 | ulModal,
          host::Box::IDOK},
         {"failed save", Kind::Plain, 0x1030, host::Box::IDOK, "Out of memory", "Skyloom 4.0", 0x1030,
          host::Box::IDOK},
         {"no box", Kind::Plain, 0, host::Box::FAILED, "Out of memory", "Skyloom 4.0", ulModal, host::Box::FAILED},
         {"captioned", Kind::Captioned, 0x30, host::Box::IDOK, "Out of memory", "Notice", 0x30 | ulModal,
          host::Box::IDOK},
         {"question, yes", Kind::Question, 0, host::Box::IDYES, "Run Streaming Version?", "Skyloom 4.0",
          0x24 | ulModal, TRUE},
         {"question, no", Kind::Question, 0, host::Box::IDNO, "Run Streaming Version?", "Skyloom 4.0",
          0x24 | ulModal, FALSE},
         {"question, no box", Kind::Question, 0, host::Box::FAILED, "Run Streaming Version?", "Skyloom 4.0",
          0x24 | ulModal, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing first lets the count of one below prove that this case showed a single box.
        scoped.Dialogs().ClearRequests();
        scoped.Dialogs().ScriptAnswer(c.answer);
        INT iResult = -1;
        switch (c.kind) {
        case Kind::Plain:
            iResult = GameMessageBox(app.Context(), StrCLASS("Out of memory"), c.style, nullptr);
            break;
        case Kind::Captioned:
            iResult = GameMessageBox3(app.Context(), StrCLASS("Out of memory"), StrCLASS("Notice"), c.style, nullptr);
            break;
        case Kind::Question:
            // The text is passed without a question mark, and the table expects one in the box:
            // the function appends it.
            iResult = GameQuestionBox(app.Context(), StrCLASS("Run Streaming Version"), nullptr);
            break;
        }
        EXPECT_EQ(iResult, c.result);
        ASSERT_EQ(scoped.Dialogs().Requests().size(), 1u);
        const host::MessageBoxRequest& request = scoped.Dialogs().Requests()[0];
        EXPECT_EQ(request.text, c.shownText);
        EXPECT_EQ(request.caption, c.caption);
        EXPECT_EQ(request.style, c.shownStyle);
    }
}

TEST_F(GameMessageBoxTest, WithAListTheCursorComesBackAtTheNextDelivery)
{
    app.SetViewOrigin(80, 60);
    CursorCLASS::SetPosScreen(PointCLASS(300, 200));
    // Without a list the cursor is restored at once and nothing waits.
    (void)GameMessageBox(app.Context(), StrCLASS("Saved"), 0, nullptr);
    EXPECT_TRUE(CursorCLASS::IsShown());
    EXPECT_EQ(list.GetCount(), 0u);

    // With a list the arrow stays; a cursor update at the mouse waits.
    (void)GameQuestionBox(app.Context(), StrCLASS("Quit"), &list);
    EXPECT_TRUE(CursorCLASS::GetCurr() == CursorCLASS(Cursor_Arrow));
    ASSERT_EQ(list.GetCount(), 1u);
    ASSERT_EQ(list.PeekAt(0)->GetType(), ULONG(MsgType_UpdateCursor));
    // The cast is sound because the message type was asserted just above.
    const auto* pUpdate = static_cast<const MessageType17CLASS*>(list.PeekAt(0));
    EXPECT_EQ(pUpdate->GetValue(), 1u);
    // The update carries a view position: 300 - 80 = 220 and 200 - 60 = 140.
    EXPECT_EQ(pUpdate->GetPoint(), PointCLASS(300 - 80, 200 - 60));
    EXPECT_EQ(pUpdate->GetTarget(), nullptr);
}

TEST_F(GameMessageBoxTest, TheCursorPositionInViewIsTakenFromTheGameAreasOrigin)
{
    CursorCLASS::SetPosScreen(PointCLASS(120, 90));
    // Without an application there is no origin to subtract, so the screen position comes back as
    // it is.
    EXPECT_EQ(GetCursorPosInView(nullptr), PointCLASS(120, 90));
    app.SetViewOrigin(100, 40);
    EXPECT_EQ(GetCursorPosInView(&app), PointCLASS(20, 50));
    app.SetViewOrigin(200, 0);
    // 120 - 200 gives -80: a mouse left of the game area yields a negative coordinate and is not
    // clamped to 0.
    EXPECT_EQ(GetCursorPosInView(&app), PointCLASS(-80, 90));
}

}  // namespace
