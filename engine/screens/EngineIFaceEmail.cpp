/*
 * Runs the e-mail screens over one state per context: an inbox of eight rows, address pages that
 * pick recipients, and the sending of forwarded records. Init clears the lists and loads contacts
 * and font, so it comes before the drawing calls; ShowInbox then builds the headers that the row
 * and scroll functions index. An address page marks contacts, CreateAddressList copies the marked
 * ones into To, Cc or the PDA list, and SendToRecipients turns those lists into responder indices
 * for the builder of the current forward kind. SendAsset records that kind and fills the
 * attachment items.
 */
#include "engine/screens/EngineIFaceEmail.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "engine/app/EngineGameStateCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/screens/EngineIFaceEmailIDs.h"
#include "engine/screens/EngineIFaceGeneral.h"
#include "engine/screens/EngineIFaceNotepad.h"
#include "engine/screens/EngineScreenLists.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLEmailCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLGameStateCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/core/StrCLASS.h"
#include "lib/imaging/FontCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"
#include "lib/persist/tPersistentRef.h"

namespace EngineIFaceEmail {

namespace {

using EngineIFaceGeneral::TextOptions;

constexpr ULONG ulFONT_HEIGHT = 12;
constexpr ULONG ulFONT_HEIGHT_WIDE = 14;
constexpr ULONG ulINBOX_ROWS = 8;
// One less than the rows shown, so a page step keeps one row of the old page in view.
constexpr ULONG ulINBOX_PAGE_STEP = 7;
constexpr ULONG ulATTACHMENTS = 9;

// The attachment names the forwarded records get, in turn.
constexpr std::array<const char*, ulATTACHMENTS> apszATTACHMENT_CODES = {
    "KRV2817", "MOL4093", "TAS0562", "BEW7731", "QIN3308", "DUF6145", "HAZ9024", "PEL1876", "WOC5430"};

// A contact or recipient: the address's asset reference and whether it is
// selected.
struct Contact {
    tPersistentRef<SLAssetRefCLASS> ref;
    // 0 or 1. Commits read the marks of the contacts list; the copies in the other lists carry
    // theirs along unused.
    ULONG                           ulSelected = 0;
};
using ContactList = std::vector<Contact>;

// The lists an address page shows or commits to.
enum ListIndex : int { List_Contacts = 0,
                       List_To,
                       List_Cc,
                       List_PDA,
                       List_None };

// An address group: the list its rows show, its row and check items and
// the list it commits to (none: the one left by the group before).
struct Group {
    CHAR                    cLetter;
    ListIndex               source;
    std::span<const QuorID> rows;
    // Indexed by row when not empty, so it then needs an entry for every row.
    std::span<const QuorID> checks;
    ListIndex               target;
};

// SetGroup stores pointers into this array, so it must outlive each State. Groups T and C, the
// ones with check marks, both show the contacts list, and AddressSelected relies on that.
const std::array<Group, 6> kGROUPS = {{
    {'T', List_Contacts, aidEMAIL_TO_ROWS, aidEMAIL_TO_CHECKS, List_To},
    {'C', List_Contacts, aidEMAIL_CC_ROWS, aidEMAIL_CC_CHECKS, List_Cc},
    {'P', List_Contacts, aidEMAIL_PDA_ROWS, {}, List_PDA},
    {'A', List_To, aidEMAIL_TO_SHOWN, {}, List_None},
    {'B', List_Cc, aidEMAIL_CC_SHOWN, {}, List_None},
    {'D', List_PDA, aidEMAIL_PDA_SHOWN, {}, List_None},
}};

// One inbox row: the two header lines, the message and whether it is read.
struct Header {
    StrCLASS scFirst;
    StrCLASS scSecond;
    QuorID   idEmail = 0;
    Boolean  bRead = FALSE;
};

struct State {
    FontCLASS                   fnt;
    RgbColorCLASS               rgb{RgbColorCLASS::Rgb_Black};
    // Indexed by ListIndex. List_None is 4, one past the end, so a target is compared with it
    // before it is used as an index.
    std::array<ContactList, 4>  lists;  // contacts, To, Cc, PDA
    const Group*                pGroup = nullptr;
    ULONG                       ulTop = 0;
    // Survives a change to a group without a target: after T, group A shows the To list and a
    // commit still goes to To.
    ListIndex                   target = List_None;
    std::vector<Header>         headers;
    ULONG                       ulHeaderTop = 0;
    Boolean                     bModeP = FALSE;
    CHAR                        cForwardKind = 0;
    ULONG                       ulAttachment = 0;
    // Init, Release and Reset all leave the builders installed.
    std::array<ReplyBuilder, 2> builders;  // 'I', 'M'
};

State& S(EngineContextCLASS& context)
{
    return context.States().Get<State>();
}

ContactList& Contacts(EngineContextCLASS& context)
{
    return S(context).lists[List_Contacts];
}

tPersistentRef<SLAssetRefCLASS> FindRef(QuorID id)
{
    return tPersistentRef<SLAssetRefCLASS>(FindSLObject<SLAssetRefCLASS>(kSLAssetRefClass, id));
}

const Group* FindGroup(CHAR cLetter)
{
    for (const Group& group : kGROUPS)
        if (group.cLetter == cLetter)
            return &group;
    return nullptr;
}

// Makes the group of the letter current, its target too where it has one;
// any other letter keeps the current group.
void SetGroup(EngineContextCLASS& context, CHAR cLetter)
{
    const Group* pGroup = FindGroup(cLetter);
    if (pGroup == nullptr)
        return;
    S(context).pGroup = pGroup;
    if (pGroup->target != List_None)
        S(context).target = pGroup->target;
}

void HideChecks(EngineContextCLASS& context)
{
    if (S(context).pGroup == nullptr)
        return;
    for (const QuorID idCheck : S(context).pGroup->checks)
        EngineIFaceGeneral::EnableItem(context, idCheck, FALSE);
}

// The span only views the array passed in, so that array must outlive its use.
std::span<const QuorID> InboxColumn(EngineContextCLASS& context, const std::array<QuorID, ulINBOX_ROWS>& other,
                                    const std::array<QuorID, ulINBOX_ROWS>& modeP)
{
    return S(context).bModeP ? std::span<const QuorID>(modeP) : std::span<const QuorID>(other);
}

// The second and third lines of the message's text, each with its line
// break; empty where the text has no such line.
void ReadHeaderLines(const EngineContextCLASS& context, QuorID idEmail, StrCLASS& scFirst, StrCLASS& scSecond)
{
    auto              ref = FindRef(idEmail);
    const StrCLASS    scText = EngineAssetRefCLASS::GetAssetText(context, ref.m_pObject);
    const CHAR*       pszText = scText;
    const std::string text(pszText != nullptr ? pszText : "");
    // For a text of the four lines A, B, C, D, p1 is 1, p2 is 3 and p3 is 5: the first result is B
    // and the second C. A second line that does not end in a break leaves both results empty; a
    // third line without one leaves only the second empty.
    const size_t      p1 = text.find('\n');
    if (p1 == std::string::npos)
        return;
    const size_t p2 = text.find('\n', p1 + 1);
    if (p2 == std::string::npos)
        return;
    scFirst = StrCLASS(text.substr(p1 + 1, p2 - p1).c_str());
    const size_t p3 = text.find('\n', p2 + 1);
    if (p3 != std::string::npos)
        scSecond = StrCLASS(text.substr(p2 + 1, p3 - p2).c_str());
}

void RebuildHeaders(EngineContextCLASS& context)
{
    S(context).headers.clear();
    SLGameStateCLASS* pState = qfScreenGameState(context);
    if (pState == nullptr)
        return;
    tPersistentRef<SLEmailCLASS> inbox(pState->GetEmail());
    if (inbox.m_pObject == nullptr)
        return;
    // The inbox never keeps the one dropped message.
    tLinkedList<LONG>& ids = inbox->GetStashList();
    Boolean            bDropped = FALSE;
    // After a delete the loop goes on from the position DeleteAtPos returns, since the old
    // position went with its entry.
    for (SeqPos pos = ids.GetFirstPos(); pos != ids.NullPos();) {
        if (QuorID(ids.GetAtPos(pos)) == idEMAIL_DROPPED) {
            pos = ids.DeleteAtPos(pos);
            bDropped = TRUE;
        } else {
            pos = ids.GetNextPos(pos);
        }
    }
    if (bDropped)
        inbox->UpdateStore();
    const std::vector<QuorID> readIds = qfListIds(pState->GetEmailRead());
    for (const QuorID idEmail : qfSeqIds(ids)) {
        Header header;
        header.idEmail = idEmail;
        ReadHeaderLines(context, idEmail, header.scFirst, header.scSecond);
        // The flag is a copy taken now; a message marked read later shows it only after the next
        // rebuild.
        header.bRead = std::find(readIds.begin(), readIds.end(), idEmail) != readIds.end() ? TRUE : FALSE;
        S(context).headers.push_back(header);
    }
}

void DrawInboxPage(EngineContextCLASS& context, MessageListCLASS& list)
{
    const auto     first = InboxColumn(context, aidINBOX_FIRST, aidINBOX_P_FIRST);
    const auto     second = InboxColumn(context, aidINBOX_SECOND, aidINBOX_P_SECOND);
    const auto     read = InboxColumn(context, aidINBOX_READ, aidINBOX_P_READ);
    FontCLASS      fntBlank;
    // Rows past the last message are overwritten with an empty string, so that no text of an
    // earlier page stays. If this font cannot be loaded, those strings are left alone and only the
    // read marks go off.
    const Boolean  bBlankFont = fntBlank.Load(FontCLASS::Font_Courier, ulFONT_HEIGHT, FALSE, FALSE, 0);
    const StrCLASS scBlank;
    for (ULONG r = 0; r < ulINBOX_ROWS; ++r) {
        // With the top at 5, row 2 shows header 7.
        const size_t i = size_t(S(context).ulHeaderTop) + r;
        if (i < S(context).headers.size()) {
            const Header& header = S(context).headers[i];
            EngineIFaceGeneral::SetItemString(context, first[r], header.scFirst, list, S(context).rgb, S(context).fnt, TextOptions());
            EngineIFaceGeneral::SetItemString(context, second[r], header.scSecond, list, S(context).rgb, S(context).fnt, TextOptions());
            EngineIFaceGeneral::EnableItem(context, read[r], header.bRead);
            continue;
        }
        if (bBlankFont) {
            const RgbColorCLASS rgbBlack(RgbColorCLASS::Rgb_Black);
            EngineIFaceGeneral::SetItemString(context, first[r], scBlank, list, rgbBlack, fntBlank, TextOptions());
            EngineIFaceGeneral::SetItemString(context, second[r], scBlank, list, rgbBlack, fntBlank, TextOptions());
        }
        EngineIFaceGeneral::EnableItem(context, read[r], FALSE);
    }
}

// The index of each recipient's responder, in recipient order.
std::vector<ULONG> ResponderIndices(const ContactList& recipients)
{
    std::vector<ULONG> indices;
    for (const Contact& recipient : recipients) {
        if (recipient.ref.m_pObject == nullptr)
            continue;
        // A recipient that is not among the responders adds nothing, so the result can be shorter
        // than the list. Recipients with the ids of responders 2 and 0 give 2, 0.
        for (ULONG i = 0; i < aidEMAIL_RESPONDERS.size(); ++i)
            if (recipient.ref->getID() == aidEMAIL_RESPONDERS[i])
                indices.push_back(i);
    }
    return indices;
}

}  // namespace

void Init(EngineContextCLASS& context, CHAR cMode, MessageListCLASS& list)
{
    // Modes a and b return before the state is touched. They run their action list only when the
    // inbox and the read list differ in length; the ids themselves are not compared.
    if (cMode == 'a' || cMode == 'b') {
        SLGameStateCLASS* pState = qfScreenGameState(context);
        if (pState == nullptr)
            return;
        tPersistentRef<SLEmailCLASS>     inbox(pState->GetEmail());
        tPersistentRef<SLEmailReadCLASS> read(pState->GetEmailRead());
        if (inbox.m_pObject == nullptr || read.m_pObject == nullptr ||
            inbox->GetStashList().GetCount() == read->GetStashList().GetCount())
            return;
        if (cMode == 'a')
            EngineIFaceGeneral::RunActionList(context, idEMAIL_NEWS_A_TRIGGER, idEMAIL_NEWS_A_LIST, list);
        else
            EngineIFaceGeneral::RunActionList(context, idEMAIL_NEWS_B_TRIGGER, idEMAIL_NEWS_B_LIST, list);
        return;
    }
    // Lists, group and scroll positions start afresh here; the forward kind, the attachment
    // counter and the reply builders are kept from before.
    State& s = S(context);
    s.target = List_None;
    s.pGroup = nullptr;
    s.ulTop = 0;
    s.ulHeaderTop = 0;
    for (ContactList& contacts : s.lists)
        contacts.clear();
    s.headers.clear();
    // A font still loaded from an earlier Init is used again, which is why its height is set on
    // each call below: 12 in mode P, else 14.
    if (!s.fnt.IsLoaded()) {
        if (!s.fnt.Load(FontCLASS::Font_Courier, ulFONT_HEIGHT, FALSE, FALSE, 0))
            AssertFailed("m_fntEmail.Load(FontCLASS::Font_Courier)", __FILE__, __LINE__);
        s.rgb = RgbColorCLASS(RgbColorCLASS::Rgb_Black);
    }
    s.bModeP = cMode == 'P' ? TRUE : FALSE;
    s.fnt.SetHeight(s.bModeP ? ulFONT_HEIGHT : ulFONT_HEIGHT_WIDE);
    EngineIFaceGeneral::AssetRefList refs;
    if (!EngineIFaceGeneral::GetAssetRefList(context, refs, idEMAIL_CONTACT_LIST)) {
        AssertFailed("GetAssetRefList(lsAssets,ulINTERFACE_EMAIL_LIST)", __FILE__, __LINE__);
        return;
    }
    for (auto& ref : refs)
        s.lists[List_Contacts].push_back(Contact{ref, 0});
}

void DrawAddressPage(EngineContextCLASS& context, MessageListCLASS& list)
{
    const State& s = S(context);
    if (s.pGroup == nullptr)
        return;
    // No group has List_None as its source, so this index stays within the four lists.
    const ContactList& source = s.lists[s.pGroup->source];
    const StrCLASS     scBlank;
    for (size_t r = 0; r < s.pGroup->rows.size(); ++r) {
        const size_t i = size_t(s.ulTop) + r;
        if (i >= source.size()) {
            EngineIFaceGeneral::SetItemString(context, s.pGroup->rows[r], scBlank, list, s.rgb, s.fnt, TextOptions());
            continue;
        }
        // Marks are only switched on here. For a group with checks the caller runs HideChecks
        // first, or marks of the rows shown before would stay on.
        if (!s.pGroup->checks.empty() && source[i].ulSelected != 0)
            EngineIFaceGeneral::EnableItem(context, s.pGroup->checks[r], TRUE);
        EngineIFaceGeneral::SetItemText(context, s.pGroup->rows[r], source[i].ref.m_pObject, list, s.rgb, s.fnt,
                                        TextOptions());
    }
}

void ScrollAddresses(EngineContextCLASS& context, CHAR cGroup, ULONG ulDirection, MessageListCLASS& list)
{
    SetGroup(context, cGroup);
    State& s = S(context);
    if (s.pGroup == nullptr)
        return;
    const ULONG ulCount = ULONG(s.lists[s.pGroup->source].size());
    const ULONG ulPage = ULONG(s.pGroup->rows.size());
    if (ulCount <= ulPage)
        return;
    if (ulDirection == 1) {
        // With 10 entries and 4 rows the top runs from 0 to 6. The return for short lists above
        // keeps this unsigned subtraction from wrapping.
        if (s.ulTop >= ulCount - ulPage)
            return;
        ++s.ulTop;
    } else {
        if (s.ulTop == 0)
            return;
        --s.ulTop;
    }
    HideChecks(context);
    DrawAddressPage(context, list);
}

void AddressSelected(EngineContextCLASS& context, ULONG ulRow, MessageListCLASS& /*list*/)
{
    State& s = S(context);
    // Only a row of the page has a check mark.
    if (s.pGroup == nullptr || s.pGroup->checks.empty() || ulRow >= s.pGroup->checks.size())
        return;
    // The groups with check marks list the contacts, so a row maps straight into that list. The
    // mark waits there until CreateAddressList copies the contact.
    const size_t i = size_t(s.ulTop) + ulRow;
    if (i >= Contacts(context).size())
        return;
    Contact& contact = Contacts(context)[i];
    contact.ulSelected = contact.ulSelected != 0 ? 0 : 1;
    EngineIFaceGeneral::EnableItem(context, s.pGroup->checks[ulRow], contact.ulSelected != 0 ? TRUE : FALSE);
}

void CreateAddressList(EngineContextCLASS& context, CHAR cGroup)
{
    SetGroup(context, cGroup);
    State& s = S(context);
    if (s.target != List_None) {
        ContactList& target = s.lists[s.target];
        // The target is replaced, not added to, so a commit with nothing marked empties it.
        target.clear();
        for (const Contact& contact : Contacts(context))
            if (contact.ulSelected != 0)
                target.push_back(contact);
    }
    // Group D shows the PDA list and leaves the send button alone; for other letters a single To
    // or Cc entry switches it on.
    if (cGroup != 'D') {
        const Boolean bAny = !s.lists[List_To].empty() || !s.lists[List_Cc].empty() ? TRUE : FALSE;
        EngineIFaceGeneral::EnableItem(context, idEMAIL_SEND_BUTTON, bAny);
    }
}

void DisplayAddresses(EngineContextCLASS& context, CHAR cGroup, MessageListCLASS& list)
{
    // Marks are cleared before the drawing, so a page opens with none; To, Cc and PDA lists
    // committed earlier stay as they are.
    for (Contact& contact : Contacts(context))
        contact.ulSelected = 0;
    SetGroup(context, cGroup);
    S(context).ulTop = 0;
    HideChecks(context);
    DrawAddressPage(context, list);
}

void SelectAddress(EngineContextCLASS& context, ULONG ulContact, MessageListCLASS& list)
{
    State& s = S(context);
    if (ulContact >= Contacts(context).size())
        return;
    // CreateAddressList copies by the marks, so they are cleared only after it. Group D has no
    // target of its own, so the contact goes to the target set before; after group P that is the
    // PDA list.
    Contacts(context)[ulContact].ulSelected = 1;
    CreateAddressList(context, 'D');
    for (Contact& contact : Contacts(context))
        contact.ulSelected = 0;
    SetGroup(context, 'D');
    s.ulTop = 0;
    DrawAddressPage(context, list);
    // The index still holds, as a commit never changes the contacts list itself.
    const SLAssetRefCLASS* pRef = Contacts(context)[ulContact].ref.m_pObject;
    EngineIFaceNotepad::ShowContactNote(context, pRef != nullptr ? pRef->getID() : 0, list);
}

void ScrollHeaders(EngineContextCLASS& context, ULONG ulDirection, MessageListCLASS& list)
{
    State&      s = S(context);
    const ULONG ulCount = ULONG(s.headers.size());
    if (ulCount <= ulINBOX_ROWS)
        return;
    const ULONG ulLast = ulCount - ulINBOX_ROWS;
    ULONG&      ulTop = s.ulHeaderTop;
    switch (ulDirection) {
    case 0:
        if (ulTop == 0)
            return;
        --ulTop;
        break;
    case 1:
        if (ulTop >= ulLast)
            return;
        ++ulTop;
        break;
    case 10:
        if (ulTop == 0)
            return;
        // From 20 the steps are 13, 6, 0. A top of 8 goes to 1, while 7 goes straight to 0, so the
        // subtraction cannot wrap.
        ulTop = ulTop < ulINBOX_ROWS ? 0 : ulTop - ulINBOX_PAGE_STEP;
        break;
    case 11:
        if (ulTop >= ulLast)
            return;
        // With 20 headers ulLast is 12, so the top goes from 0 to 7 and then to 12, not 14, which
        // keeps the last page full.
        ulTop = std::min(ulTop + ulINBOX_PAGE_STEP, ulLast);
        break;
    default: break;
    }
    DrawInboxPage(context, list);
}

void FlushPending(EngineContextCLASS& context)
{
    SLGameStateCLASS* pState = qfScreenGameState(context);
    if (pState == nullptr)
        return;
    tPersistentRef<SLEmailPendingCLASS> pending(pState->GetEmailPending());
    if (pending.m_pObject == nullptr)
        return;
    // Taken before the loop, so ids added meanwhile are tracked in the second list. With 7 in the
    // inbox, pending ids 5, 5, 7 add 5 once.
    const std::vector<QuorID> inboxIds = qfListIds(pState->GetEmail());
    std::vector<QuorID>       added;
    for (const QuorID idEmail : qfSeqIds(pending->GetStashList())) {
        if (std::find(inboxIds.begin(), inboxIds.end(), idEmail) != inboxIds.end() ||
            std::find(added.begin(), added.end(), idEmail) != added.end())
            continue;
        // A message whose asset is gone is dropped with the others below.
        if (FindRef(idEmail).m_pObject == nullptr)
            continue;
        if (!context.GameState()->AddToEmail(idEmail))
            AssertFailed("EngineGameState().AddToEmail(nidEmail)", __FILE__, __LINE__);
        added.push_back(idEmail);
    }
    // Every pending id goes, also one whose asset is missing.
    pending->GetStashList().DeleteAll();
    pending->UpdateStore();
}

// Takes the message out of the inbox and the read list. Headers already built keep its row until
// ShowInbox builds them again.
void Delete(EngineContextCLASS& context, QuorID idEmail)
{
    auto              ref = FindRef(idEmail);
    SLGameStateCLASS* pState = qfScreenGameState(context);
    if (ref.m_pObject == nullptr || pState == nullptr)
        return;
    tPersistentRef<SLEmailCLASS>     inbox(pState->GetEmail());
    tPersistentRef<SLEmailReadCLASS> read(pState->GetEmailRead());
    SLGameDataCLASS*                 pGameData = SLGameDataCLASS::GetCurrent();
    // Everything needed is checked before the first change, so a missing read list does not leave
    // the message half removed.
    if (inbox.m_pObject == nullptr || read.m_pObject == nullptr || pGameData == nullptr)
        return;
    if (!pGameData->UnhookSLObject(ref.m_pObject, inbox.m_pObject))
        AssertFailed("GetGameData().UnhookSLObject(pEmailARef,pEmailList)", __FILE__, __LINE__);
    if (!pGameData->UnhookSLObject(ref.m_pObject, read.m_pObject))
        AssertFailed("GetGameData().UnhookSLObject(pEmailARef,pEmailReadList)", __FILE__, __LINE__);
}

void ShowMessage(EngineContextCLASS& context, QuorID idItem, QuorID idEmail, MessageListCLASS& list)
{
    using EngineIFaceGeneral::EnableItem;
    State& s = S(context);
    // Recorded before the branches, so it holds for the story messages as well as for the others.
    EngineIFaceGeneral::SetForwardAssetId(context, idEmail);
    // Three messages have items of their own: these are switched on or off, and the text goes into
    // a fixed scroll item in place of idItem. All others scroll in idItem itself.
    if (idEmail != idEMAIL_STORY_1 && idEmail != idEMAIL_STORY_2 && idEmail != idEMAIL_STORY_3) {
        EngineIFaceGeneral::InitScrollText(context, idItem, idEmail, list, s.rgb, s.fnt);
        return;
    }
    QuorID idScroll = 0;
    if (idItem == idEMAIL_STORY_ITEM) {
        EnableItem(context, 72713, TRUE);
        EnableItem(context, 72710, TRUE);
        if (idEmail == idEMAIL_STORY_1) {
            EnableItem(context, 72715, TRUE);
            EnableItem(context, 72722, TRUE);
            EnableItem(context, 69527, FALSE);
        } else if (idEmail == idEMAIL_STORY_3) {
            // Unlike the other two story messages, this one leaves item 69527 as it is.
            EnableItem(context, 91038, TRUE);
            EnableItem(context, 91007, TRUE);
        } else {
            EnableItem(context, 72723, TRUE);
            EnableItem(context, 91939, TRUE);
            EnableItem(context, 69527, FALSE);
        }
        idScroll = 72758;
    } else {
        EnableItem(context, 72741, TRUE);
        EnableItem(context, 72760, TRUE);
        if (idEmail == idEMAIL_STORY_1) {
            EnableItem(context, 72751, TRUE);
            EnableItem(context, 91947, TRUE);
            EnableItem(context, 71372, FALSE);
        } else if (idEmail == idEMAIL_STORY_3) {
            // The same two items as for idEMAIL_STORY_1, but item 71372 is left as it is.
            EnableItem(context, 72751, TRUE);
            EnableItem(context, 91947, TRUE);
        } else {
            EnableItem(context, 72743, TRUE);
            EnableItem(context, 72759, TRUE);
            EnableItem(context, 71372, FALSE);
        }
        idScroll = 72761;
    }
    EngineIFaceGeneral::InitScrollText(context, idScroll, idEmail, list, s.rgb, s.fnt);
}

Boolean Send(EngineContextCLASS& context, QuorID idEmail)
{
    auto                  ref = FindRef(idEmail);
    EngineGameStateCLASS* pGameState = context.GameState();
    // A message without an asset or a context without a game state answers FALSE, and nothing is
    // added.
    if (ref.m_pObject == nullptr || pGameState == nullptr)
        return FALSE;
    return pGameState->AddPendingEmail(ref.m_pObject);
}

void SendToRecipients(EngineContextCLASS& context, MessageListCLASS& list)
{
    State&             s = S(context);
    const ContactList& to = s.lists[List_To];
    const ContactList& pda = s.lists[List_PDA];
    if (to.empty() && pda.empty())
        return;
    ContactList recipients;
    // A PDA recipient wins, and To and Cc are then left out. Otherwise To with A, B and Cc with B,
    // C gives A, B, C, as a Cc entry that To already has is skipped.
    if (!pda.empty()) {
        recipients = pda;
    } else {
        recipients = to;
        for (const Contact& cc : s.lists[List_Cc]) {
            const bool bInTo = std::any_of(to.begin(), to.end(),
                                           [&](const Contact& c) { return c.ref.m_pObject == cc.ref.m_pObject; });
            if (!bInTo)
                recipients.push_back(cc);
        }
    }
    const std::vector<ULONG> indices = ResponderIndices(recipients);
    // The builder gets responder indices, not contacts. A kind without an installed builder, or
    // any kind not listed, sends nothing.
    switch (s.cForwardKind) {
    case 'I':
        if (s.builders[0])
            s.builders[0](context, indices, list);
        break;
    case 'M':
        if (s.builders[1])
            s.builders[1](context, indices, list);
        break;
    case 'N': EngineIFaceNotepad::GetReplies(context, indices, list); break;
    default: break;
    }
}

void ShowInbox(EngineContextCLASS& context, QuorID idEmail, MessageListCLASS& list)
{
    // The headers are rebuilt first, since the search and the limits below work on them.
    RebuildHeaders(context);
    State&      s = S(context);
    const ULONG ulCount = ULONG(s.headers.size());
    // The page starts at the message, or shows the last messages.
    ULONG ulTop = 0;
    if (idEmail != 0 && ulCount > ulINBOX_ROWS) {
        // An id that is not found leaves ulTop at ulCount, which the limit below turns into the
        // last full page.
        while (ulTop < ulCount && s.headers[ulTop].idEmail != idEmail)
            ++ulTop;
    } else if (idEmail == 0 && ulCount > ulINBOX_ROWS) {
        ulTop = ulCount - ulINBOX_ROWS;
    }
    if (ulCount <= ulINBOX_ROWS)
        ulTop = 0;
    else if (ulTop > ulCount - ulINBOX_ROWS)
        ulTop = ulCount - ulINBOX_ROWS;
    // With 20 messages the top is 12 for id 0, 5 for a message at index 5, and 12 for one at index
    // 15.
    s.ulHeaderTop = ulTop;
    DrawInboxPage(context, list);
}

QuorID GetRowEmailId(EngineContextCLASS& context, ULONG ulRow)
{
    const size_t i = size_t(S(context).ulHeaderTop) + ulRow;
    // 0 stands for a row below the last message, so a caller tests for it before using the id.
    return i < S(context).headers.size() ? S(context).headers[i].idEmail : 0;
}

void MarkRowRead(EngineContextCLASS& context, ULONG ulRow)
{
    const size_t          i = size_t(S(context).ulHeaderTop) + ulRow;
    EngineGameStateCLASS* pGameState = context.GameState();
    // A message already read is skipped by its header's flag. That flag is not changed here; the
    // next ShowInbox takes it from the read list.
    if (i >= S(context).headers.size() || S(context).headers[i].bRead || pGameState == nullptr)
        return;
    (void)pGameState->MarkEmailRead(S(context).headers[i].idEmail);
}

CHAR GetForwardKind(EngineContextCLASS& context)
{
    return S(context).cForwardKind;
}

void SetForwardKind(EngineContextCLASS& context, CHAR cKind)
{
    S(context).cForwardKind = cKind;
}

ULONG GetAttachmentCounter(EngineContextCLASS& context)
{
    return S(context).ulAttachment;
}

void SetAttachmentCounter(EngineContextCLASS& context, ULONG ulCounter)
{
    // Keeps the counter below 9, so that it can index the attachment names: after 8 comes 0.
    S(context).ulAttachment = ulCounter % ulATTACHMENTS;
}

void SetReplyBuilder(EngineContextCLASS& context, CHAR cKind, ReplyBuilder builder)
{
    if (cKind == 'I')
        S(context).builders[0] = std::move(builder);
    else if (cKind == 'M')
        S(context).builders[1] = std::move(builder);
}

const FontCLASS& GetFont(EngineContextCLASS& context)
{
    // A reference into the state: Init may change the font's height and Release unloads it, so it
    // should not be kept across those calls.
    return S(context).fnt;
}

const RgbColorCLASS& GetTextColor(EngineContextCLASS& context)
{
    return S(context).rgb;
}

void Release(EngineContextCLASS& context)
{
    State& s = S(context);
    for (ContactList& contacts : s.lists)
        contacts.clear();
    s.headers.clear();
    // Without a group the address functions draw nothing until a known letter sets one.
    s.pGroup = nullptr;
    s.target = List_None;
    // The next Init finds no loaded font and loads it again.
    s.fnt.Unload();
}

void Reset(EngineContextCLASS& context)
{
    // Release keeps the scroll positions, the mode, the forward kind and the attachment counter,
    // so these go back to their start values here.
    Release(context);
    State& s = S(context);
    s.ulTop = 0;
    s.ulHeaderTop = 0;
    s.bModeP = FALSE;
    s.cForwardKind = 0;
    s.ulAttachment = 0;
}

}  // namespace EngineIFaceEmail

void EngineIFaceGeneral::SendAsset(EngineContextCLASS& context, CHAR cKind, MessageListCLASS& list)
{
    using namespace EngineIFaceEmail;
    SetForwardKind(context, cKind);
    const QuorID idForward = GetForwardAssetId(context);
    if (cKind == 'I') {
        SetItemTextById(context, idEMAIL_ATTACH_TEXT, idForward, list, GetTextColor(context), GetFont(context), TextOptions());
        // The name is taken before the counter moves on: counter 0 gives KRV2817.DAT, and the next
        // forward of this kind gets MOL4093.DAT.
        StrCLASS scName(apszATTACHMENT_CODES[GetAttachmentCounter(context)]);
        (void)scName.Append(".DAT");
        SetItemString(context, idEMAIL_ATTACH_NAME, scName, list, GetTextColor(context), GetFont(context), TextOptions());
        SetAttachmentCounter(context, GetAttachmentCounter(context) + 1);
        // The button stays off until CreateAddressList finds a To or Cc recipient.
        EnableItem(context, idEMAIL_SEND_BUTTON, FALSE);
    } else if (cKind == 'M') {
        SetItemTextById(context, idEMAIL_ATTACH_TEXT, idEMAIL_ARTICLE_LABEL, list, GetTextColor(context), GetFont(context), TextOptions());
        ShowAssetText(context, idForward, GetTextColor(context), GetFont(context));
        EnableItem(context, idEMAIL_SEND_BUTTON, FALSE);
    }
}
