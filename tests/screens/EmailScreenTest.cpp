#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/screens/EngineIFaceEmailIDs.h"
#include "engine/screens/EngineIFaceNotepadIDs.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/present/GoldenFrame.h"
#include "tests/screens/MailStage.h"

// The e-mail screen driven by its script functions on the mail title:
// mail sent by the game, arriving, shown, read and deleted; forwards with
// their attachments and the replies of the chosen contacts.
namespace {

using mailtest::MailApp;
using titlewriter::mailscreens::kEmailLayout;

std::vector<QuorID> Ids(std::initializer_list<QuorID> ids)
{
    return ids;
}

namespace Email = EngineIFaceEmail;

// Opens the screen and shows its layout.
void Open(MailApp& run, CHAR cMode = 'x')
{
    run.Do([&](MessageListCLASS& list) { Email::Init(run.app.Context(), cMode, list); });
    run.Show(kEmailLayout);
}

void ShowInbox(MailApp& run, QuorID idEmail)
{
    run.Do([&](MessageListCLASS& list) { Email::ShowInbox(run.app.Context(), idEmail, list); });
}

void Send(MailApp& run, QuorID idEmail)
{
    EXPECT_TRUE(Email::Send(run.app.Context(), idEmail));
    run.Settle();
}

void Forward(MailApp& run, CHAR cKind)
{
    run.Do([&](MessageListCLASS& list) { EngineIFaceGeneral::SendAsset(run.app.Context(), cKind, list); });
}

void Addresses(MailApp& run, CHAR cGroup)
{
    run.Do([&](MessageListCLASS& list) { Email::DisplayAddresses(run.app.Context(), cGroup, list); });
}

void Select(MailApp& run, ULONG ulRow)
{
    run.Do([&](MessageListCLASS& list) { Email::AddressSelected(run.app.Context(), ulRow, list); });
}

void Commit(MailApp& run, CHAR cGroup)
{
    Email::CreateAddressList(run.app.Context(), cGroup);
    run.Settle();
}

void SendForward(MailApp& run)
{
    run.Do([&](MessageListCLASS& list) { Email::SendToRecipients(run.app.Context(), list); });
}

void ShowMessage(MailApp& run, QuorID idEmail)
{
    run.Do([&](MessageListCLASS& list) { Email::ShowMessage(run.app.Context(), titlewriter::mailscreens::kReadPane, idEmail, list); });
}

TEST(EmailScreen, MailIsSentFlushedIntoTheInboxOnceShownReadAndDeleted)
{
    MailApp             run;
    EngineContextCLASS& context = run.app.Context();
    const auto&         m = run.made.messages;
    Open(run);
    Send(run, m[0]);
    Send(run, m[1]);
    Send(run, m[2]);
    EXPECT_EQ(run.Pending(), Ids({m[0], m[1], m[2]}));
    // A message taken out of the pending mail never arrives.
    EXPECT_TRUE(run.app.EngineGameState().RemoveFromEmailPending(m[2]));
    EXPECT_EQ(run.Pending(), Ids({m[0], m[1]}));
    EXPECT_TRUE(run.Inbox().empty());
    Email::FlushPending(context);
    EXPECT_EQ(run.Inbox(), Ids({m[0], m[1]}));
    EXPECT_TRUE(run.Pending().empty());
    // Sent again, it reaches the inbox only once but leaves the pending list.
    Send(run, m[0]);
    Email::FlushPending(context);
    EXPECT_EQ(run.Inbox(), Ids({m[0], m[1]}));
    EXPECT_TRUE(run.Pending().empty());

    // The rows show the second and third lines; the others are blank.
    ShowInbox(run, 0);
    EXPECT_EQ(run.ItemText(aidINBOX_FIRST[0]), "FROM: DESK 1\n");
    EXPECT_EQ(run.ItemText(aidINBOX_SECOND[0]), "RE: CASE FILE 1\n");
    EXPECT_EQ(run.ItemText(aidINBOX_FIRST[1]), "FROM: DESK 2\n");
    EXPECT_EQ(run.ItemText(aidINBOX_FIRST[2]), "");
    EXPECT_FALSE(run.IsLive(aidINBOX_READ[0]));
    EXPECT_EQ(Email::GetRowEmailId(run.app.Context(), 1), m[1]);
    EXPECT_EQ(Email::GetRowEmailId(run.app.Context(), 2), 0u);

    // Reading the second row marks it; the next inbox shows the mark.
    Email::MarkRowRead(context, 1);
    Email::MarkRowRead(context, 5);
    EXPECT_EQ(run.Read(), Ids({m[1]}));
    ShowInbox(run, 0);
    EXPECT_FALSE(run.IsLive(aidINBOX_READ[0]));
    EXPECT_TRUE(run.IsLive(aidINBOX_READ[1]));
    // Marking it again adds nothing.
    Email::MarkRowRead(context, 1);
    EXPECT_EQ(run.Read(), Ids({m[1]}));

    // Showing a message makes it the forwardable asset.
    ShowMessage(run, m[0]);
    EXPECT_EQ(EngineIFaceGeneral::GetForwardAssetId(context), m[0]);
    EXPECT_EQ(run.ScrollLineIds(), std::vector<DWORD>{DWORD(m[0])});

    // Delete takes a read message out of both lists, an unread one out of
    // the inbox, and an id that is no asset changes nothing.
    Email::Delete(context, 7);
    EXPECT_EQ(run.Inbox().size(), 2u);
    Email::Delete(context, m[1]);
    EXPECT_EQ(run.Inbox(), Ids({m[0]}));
    EXPECT_TRUE(run.Read().empty());
    Email::Delete(context, m[0]);
    EXPECT_TRUE(run.Inbox().empty());
}

TEST(EmailScreen, AMessageWhoseAssetIsGoneLeavesThePendingListWithTheOthers)
{
    MailApp                             run;
    EngineContextCLASS&                 context = run.app.Context();
    const auto&                         m = run.made.messages;
    tPersistentRef<SLEmailPendingCLASS> pending(run.State()->GetEmailPending());
    ASSERT_NE(pending.m_pObject, nullptr);
    pending->GetStashList().InsertLast(LONG(99999));
    pending->UpdateStore();
    Send(run, m[3]);
    Email::FlushPending(context);
    EXPECT_EQ(run.Inbox(), Ids({m[3]}));
    EXPECT_TRUE(run.Pending().empty());
}

TEST(EmailScreen, TheInboxPageFollowsTheMessageAndScrollsWithinItsHeaders)
{
    MailApp             run;
    EngineContextCLASS& context = run.app.Context();
    const auto&         m = run.made.messages;
    Open(run);
    for (const QuorID id : m)
        Send(run, id);
    Email::FlushPending(context);
    ASSERT_EQ(m.size(), 12u);
    // No message: the last page; a message: its page, within the last.
    const struct {
        QuorID idEmail;
        QuorID idFirstRow;
    } pages[] = {{0, m[4]}, {m[2], m[2]}, {m[11], m[4]}, {m[0], m[0]}};
    for (const auto& page : pages) {
        ShowInbox(run, page.idEmail);
        EXPECT_EQ(Email::GetRowEmailId(run.app.Context(), 0), page.idFirstRow) << page.idEmail;
    }
    // From the top of the last page: scrolling steps, pages and stops.
    ShowInbox(run, 0);
    const struct {
        ULONG  ulDirection;
        QuorID idFirstRow;
    } steps[] = {{1, m[4]}, {0, m[3]}, {10, m[0]}, {0, m[0]}, {11, m[4]}, {1, m[4]}, {0, m[3]}, {11, m[4]}, {3, m[4]}};
    for (const auto& step : steps) {
        run.Do([&](MessageListCLASS& list) { Email::ScrollHeaders(context, step.ulDirection, list); });
        EXPECT_EQ(Email::GetRowEmailId(run.app.Context(), 0), step.idFirstRow) << step.ulDirection;
    }
    EXPECT_EQ(run.ItemText(aidINBOX_FIRST[7]), "FROM: DESK 12\n");
}

TEST(EmailScreen, AForwardedRecordGoesToTheChosenContactsOnceAndTheirRepliesArrive)
{
    MailApp             run;
    EngineContextCLASS& context = run.app.Context();
    const auto&         replies = run.made.pageReplies;
    std::vector<ULONG>  asked;
    EngineIFaceEmail::SetReplyBuilder(context, 'I', [&](EngineContextCLASS&, const std::vector<ULONG>& contacts, MessageListCLASS&) {
        asked = contacts;
        for (const ULONG i : contacts) {
            tPersistentRef<SLAssetRefCLASS> reply(FindSLObject<SLAssetRefCLASS>(kSLAssetRefClass, replies[i]));
            (void)run.app.EngineGameState().AddPendingEmail(reply.m_pObject);
        }
    });
    Open(run);
    EngineIFaceGeneral::SetForwardAssetId(context, run.made.messages[5]);
    Forward(run, 'I');
    EXPECT_EQ(run.ItemText(idEMAIL_ATTACH_TEXT).substr(0, 9), "MESSAGE 6");
    EXPECT_FALSE(run.IsLive(idEMAIL_SEND_BUTTON));

    // The To page: the third contact (responder 2) is chosen; a row past
    // the page does nothing.
    Addresses(run, 'T');
    EXPECT_EQ(run.ItemText(aidEMAIL_TO_ROWS[0]), "BETH ORLOV");
    Select(run, 2);
    Select(run, 7);
    EXPECT_TRUE(run.IsLive(aidEMAIL_TO_CHECKS[2]));
    EXPECT_FALSE(run.IsLive(aidEMAIL_TO_CHECKS[0]));
    Commit(run, 'T');
    EXPECT_TRUE(run.IsLive(idEMAIL_SEND_BUTTON));
    // Copies to the first contact (responder 1) and again to the third.
    Addresses(run, 'C');
    Select(run, 0);
    Select(run, 2);
    Commit(run, 'C');
    Addresses(run, 'B');
    EXPECT_EQ(run.ItemText(aidEMAIL_CC_SHOWN[1]), "EDDA KLINE");

    SendForward(run);
    EXPECT_EQ(asked, (std::vector<ULONG>{2, 1}));
    EXPECT_EQ(run.Pending(), Ids({replies[2], replies[1]}));
    Email::FlushPending(context);
    EXPECT_EQ(run.Inbox(), Ids({replies[2], replies[1]}));

    // A forwarded note page gets the notepad's replies.
    EngineIFaceGeneral::SetForwardAssetId(context, aNOTEPAD_PAGES[0].idItem);
    Forward(run, 'N');
    SendForward(run);
    EXPECT_EQ(run.Pending(), Ids({replies[2], replies[1]}));
    // Another kind sends nothing.
    Forward(run, 'q');
    SendForward(run);
    EXPECT_EQ(run.Pending().size(), 2u);
}

TEST(EmailScreen, TheOneRecipientPickedInThePDAGetsTheReplyAndItsNoteIsShown)
{
    MailApp             run;
    EngineContextCLASS& context = run.app.Context();
    Open(run, 'P');
    run.Do([&](MessageListCLASS& list) { Email::ScrollAddresses(context, 'P', 1, list); });
    run.Do([&](MessageListCLASS& list) { Email::SelectAddress(context, 1, list); });
    run.Do([&](MessageListCLASS& list) { Email::SelectAddress(context, 40, list); });
    EXPECT_EQ(run.ItemText(aidEMAIL_PDA_SHOWN[0]), "ABEL CROSS");
    EngineIFaceGeneral::SetForwardAssetId(context, aNOTEPAD_PAGES[0].idItem);
    Forward(run, 'N');
    SendForward(run);
    EXPECT_EQ(run.Pending(), Ids({run.made.pageReplies[0]}));
}

TEST(EmailScreen, TenForwardedRecordsCycleTheNineAttachmentCodes)
{
    MailApp run;
    Open(run);
    std::vector<std::string> names;
    for (int i = 0; i < 10; ++i) {
        Forward(run, 'I');
        names.push_back(run.ItemText(idEMAIL_ATTACH_NAME));
    }
    EXPECT_EQ(names.front(), names.back());
    for (size_t i = 0; i < 9; ++i) {
        ASSERT_EQ(names[i].size(), 11u);
        EXPECT_EQ(names[i].substr(7), ".DAT");
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(names[i], names[j]);
    }
    // Opening the screen again keeps the counter.
    Open(run);
    Forward(run, 'I');
    EXPECT_EQ(run.ItemText(idEMAIL_ATTACH_NAME), names[1]);
}

// The attachment counter and the forward kind belong to the run's context:
// a later run in the same process starts from the first code.
TEST(EmailScreen, ALaterRunStartsAtTheFirstAttachmentCode)
{
    {
        EngineTestContext first;
        Email::SetAttachmentCounter(first, 4);
        Email::SetForwardKind(first, 'I');
        EXPECT_EQ(Email::GetAttachmentCounter(first), 4u);
    }
    EngineTestContext later;
    EXPECT_EQ(Email::GetAttachmentCounter(later), 0u);
    EXPECT_EQ(Email::GetForwardKind(later), 0);
}

TEST(EmailScreen, TheAnnouncingModesLeaveTheScreenAsItIs)
{
    MailApp             run;
    EngineContextCLASS& context = run.app.Context();
    Open(run);
    Addresses(run, 'T');
    Select(run, 0);
    Send(run, run.made.messages[0]);
    Email::FlushPending(context);
    for (const CHAR cMode : {'a', 'b'})
        run.Do([&](MessageListCLASS& list) { Email::Init(context, cMode, list); });
    // The selection made before is still there to commit.
    Commit(run, 'T');
    EXPECT_TRUE(run.IsLive(idEMAIL_SEND_BUTTON));
    // Any other mode starts over.
    run.Do([&](MessageListCLASS& list) { Email::Init(context, 'x', list); });
    Commit(run, 'T');
    EXPECT_FALSE(run.IsLive(idEMAIL_SEND_BUTTON));
}

TEST(EmailScreen, GoldenFrame)
{
    MailApp             run;
    EngineContextCLASS& context = run.app.Context();
    const auto&         m = run.made.messages;
    Open(run);
    for (size_t i = 0; i < 3; ++i)
        Send(run, m[i]);
    Email::FlushPending(context);
    ShowInbox(run, 0);
    Email::MarkRowRead(context, 0);
    ShowInbox(run, 0);
    Addresses(run, 'T');
    Select(run, 1);
    Commit(run, 'T');
    Addresses(run, 'A');
    Addresses(run, 'T');
    Select(run, 1);
    EngineIFaceGeneral::SetForwardAssetId(context, m[1]);
    Forward(run, 'I');
    ShowMessage(run, m[0]);
    const host::Frame* pFrame = run.ShowFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(presenttest::MatchesGolden(*pFrame, "email-screen"));
}

}  // namespace
