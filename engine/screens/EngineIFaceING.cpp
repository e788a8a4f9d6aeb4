/*
 * Answers a typed search from fixed tables and keeps track of which record can be forwarded.
 * Search picks the name, telephone or special-entry lookup by a kind letter; a lookup either draws
 * a record through ShowResults or puts up a fixed reply, and Search then runs the matching action
 * pair. The typed text, font and two flags sit in one State that the functions reach through S.
 * ShowResults and EndForwarding set the forward asset id and bForwardable; Search reads the flag
 * after the lookup, and GetReplies later turns the id into reply ids.
 */
#include "engine/screens/EngineIFaceING.h"

#include "engine/kernel/EngineContextCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineTimedTextLinksCLASS.h"
#include "engine/screens/EngineIFaceGeneral.h"
#include "engine/screens/EngineIFaceNotepad.h"
#include "engine/screens/EngineIFaceTextField.h"
#include "engine/screens/EngineSearchEntryCLASS.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLEventKindCLASS.h"
#include "gamedata/SLTriggerCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "lib/core/PointCLASS.h"
#include "lib/core/qfStr.h"
#include "lib/imaging/FontCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"

namespace EngineIFaceING {

namespace {

using EngineIFaceGeneral::AssetRefList;
using EngineIFaceTextField::TextColour;
using EngineIFaceTextField::ulFIELD_FONT_SIZE;

constexpr ULONG ulSEARCH_LIMIT = 30;
// A cleaned number must have exactly this length, and a stored number is compared by this many of
// its last characters, so a longer stored prefix does not matter.
constexpr ULONG ulTELEPHONE_DIGITS = 10;
// The restricted record is shown two sizes larger, in red.
constexpr ULONG ulRESTRICTED_FONT_SIZE = ulFIELD_FONT_SIZE + 2;

struct State {
    EngineSearchEntryCLASS entry{idENTRY, idCARET, PointCLASS(332, 252), ulSEARCH_LIMIT, pairENTER,
                                 "m_fntING.Load(FontCLASS::Font_Courier,ulING_FONT_PIXEL_SIZE)"};
    // Whether a found record shows the forward item; cleared by the fixed
    // replies.
    Boolean bForwardable = TRUE;
    // Set once person 3 was shown by DisplayPerson.
    Boolean bFirstDisplayDone = FALSE;
};

State& S(EngineContextCLASS& context)
{
    return context.States().Get<State>();
}

const FontCLASS& Font(EngineContextCLASS& context)
{
    return S(context).entry.Font();
}

// Hands out the entry's own text by reference, so lower-casing or cleaning it during a search
// changes what the entry holds. Search therefore keeps a copy.
StrNullCLASS& SearchText(EngineContextCLASS& context)
{
    return S(context).entry.Text();
}

void ShowReply(EngineContextCLASS& context, QuorID idText, MessageListCLASS& list)
{
    EngineIFaceGeneral::SetItemTextById(context, idREPLY, idText, list, TextColour(), Font(context), {});
}

void ShowRestrictedRecord(EngineContextCLASS& context, MessageListCLASS& list)
{
    FontCLASS fnt;
    EngineIFaceTextField::LoadCourier(fnt, ulRESTRICTED_FONT_SIZE,
                                      "fntRestricted.Load(FontCLASS::Font_Courier, ulING_FONT_PIXEL_SIZE + 2)");
    EngineIFaceGeneral::SetItemTextById(context, idREPLY, idRESTRICTED_RECORD, list, RgbColorCLASS(RgbColorCLASS::Rgb_Red), fnt,
                                        {});
}

// A fixed reply leaves nothing to forward.
void EndForwarding(EngineContextCLASS& context)
{
    EngineIFaceGeneral::SetForwardAssetId(context, 0);
    EngineIFaceGeneral::EnableItem(context, idFORWARD, FALSE);
    // Search decides about the forward item after the lookup returns. Without clearing the flag it
    // would bring back the item just hidden here.
    S(context).bForwardable = FALSE;
}

void RunPair(EngineContextCLASS& context, const ActionPair& pair, MessageListCLASS& list)
{
    EngineIFaceGeneral::RunActionList(context, pair.idTrigger, pair.idActionList, list);
}

// Blanks, '-', '(' and ')' out of a typed telephone number.
void CleanNumber(StrCLASS& scText)
{
    if (scText.IsEmpty())
        return;
    StrNullCLASS scClean;
    const ULONG  ulLength = scText.GetLength();
    // For example "(555) 010-0199" becomes "5550100199", ten characters. Anything else, such as a
    // letter or a comma, stays and counts towards the length.
    for (ULONG i = 0; i < ulLength; ++i) {
        const CHAR ch = scText[i];
        if (ch != ' ' && ch != '-' && ch != '(' && ch != ')')
            (void)scClean.Append(ch);
    }
    scText = scClean;
}

// The name search: the first person one of whose names is the typed text.
// Answers whether the search goes on to its actions (FALSE only when
// variable 2107 is missing); bFound and bRestricted tell the outcome.
Boolean SearchName(EngineContextCLASS& context, CHAR chLetter, Boolean& bFound, Boolean& bRestricted, MessageListCLASS& list)
{
    for (ULONG ulPerson = 0; ulPerson < ulPERSONS; ++ulPerson) {
        AssetRefList refs;
        EngineIFaceGeneral::GetEntireAssetRefList(refs, arDATA_TABLE[ulPerson].idLookup);
        // The names are the assets after the first one, so a match also proves that the list is
        // not empty and that front() below is valid.
        if (!EngineIFaceGeneral::FindAssetByName(context, SearchText(context), refs))
            continue;
        if (ulPerson == ulRESTRICTED_PERSON) {
            // This one person can be found only while the variable is not 0. At 0 the search ends
            // with bRestricted set and bFound still FALSE, which makes Search show the restricted
            // reply instead of the plain no-match reply.
            tPersistentRef<SLVariableCLASS> findable = EngineIFaceTextField::FindVariable(idVAR_PERSON13_FINDABLE);
            if (findable.m_pObject == nullptr)
                return FALSE;
            if (findable->GetLong() == 0) {
                bRestricted = TRUE;
                return TRUE;
            }
        }
        // The first asset's text holds the letters of the terminals that may show this person.
        // When the terminal's letter is not in it the search ends without a result; later persons
        // with the same name are not tried.
        const StrCLASS scCode = EngineAssetRefCLASS::GetAssetText(context, refs.front().m_pObject);
        if (scCode.FindFirst(chLetter) != ulSTR_NOT_FOUND) {
            ShowResults(context, ulPerson, list);
            bFound = TRUE;
        }
        return TRUE;
    }
    return TRUE;
}

}  // namespace

void Init(EngineContextCLASS& context, MessageListCLASS& list)
{
    (void)Font(context);
    EngineIFaceGeneral::EnableItem(context, idFORWARD, FALSE);
    EngineIFaceTextField::BlankItem(context, idENTRY, list);
    EngineIFaceGeneral::SetFocusItem(context, idENTRY);
}

void KeyPress(EngineContextCLASS& context, const SLEventKindCLASS& key, SLActionCLASS& action, MessageListCLASS& list)
{
    S(context).entry.KeyPress(context, key, action, list);
}

void Search(EngineContextCLASS& context, CHAR chKind, CHAR chLetter, MessageListCLASS& list)
{
    State&             s = S(context);
    // Copied before the lower-casing and before the lookups strip characters, so that a failed
    // search can give the player back exactly what was typed.
    const StrNullCLASS scTyped = SearchText(context);
    SearchText(context).ToLower();
    Boolean bFound = FALSE;
    Boolean bRestricted = FALSE;
    switch (chKind) {
    case 'N':
        if (!SearchName(context, chLetter, bFound, bRestricted, list))
            return;
        break;
    case 'P': bFound = SearchPhone(context, list); break;
    case 'L': bFound = SearchSpecial(context, chLetter, list); break;
    default: break;
    }
    // Found means that a lookup answered, not that a record is on show: the fixed telephone
    // replies and the special entries count too, and they also run this pair and empty the entry.
    if (bFound) {
        RunPair(context, pairFOUND, list);
        if (s.bForwardable)
            EngineIFaceGeneral::EnableItem(context, idFORWARD, TRUE);
        EngineIFaceTextField::BlankItem(context, idENTRY, list);
        (void)SearchText(context).SetEmpty();
        // The caret is placed behind the typed text, so the text has to be emptied first for it to
        // return to the start.
        DrawSearchText(context, list);
        return;
    }
    // An unknown kind letter ends up here as well, since bFound stays FALSE.
    RunPair(context, pairNOT_FOUND, list);
    ResetResults(context, list);
    // Comes after ResetResults, which clears the record but does not write the reply item itself.
    ShowReply(context, bRestricted ? idRESTRICTED_REPLY : idNO_MATCH, list);
    EngineIFaceGeneral::EnableItem(context, idFORWARD, FALSE);
    SearchText(context) = scTyped;
}

Boolean SearchPhone(EngineContextCLASS& context, MessageListCLASS& list)
{
    CleanNumber(SearchText(context));
    if (SearchText(context).GetLength() != ulTELEPHONE_DIGITS)
        return FALSE;
    for (const PhoneRow& row : arPHONE_TABLE) {
        StrCLASS scNumber;
        // One row whose text cannot be found ends the whole search as unanswered, even if a later
        // row would match.
        if (!EngineIFaceTextField::FindText(context, row.idText, scNumber))
            return FALSE;
        // Only the last ten characters count: a stored "15550100199" matches a typed "5550100199".
        // The stored text is not cleaned, so blanks or dashes among its last ten characters
        // prevent a match.
        if (scNumber.Right(ulTELEPHONE_DIGITS) != SearchText(context))
            continue;
        // Zero and above is an index into arDATA_TABLE; negative values are codes for the fixed
        // outcomes below.
        if (row.lResult >= 0) {
            ShowResults(context, ULONG(row.lResult), list);
            return TRUE;
        }
        if (row.lResult == lPHONE_UNKNOWN) {
            ResetResults(context, list);
            ShowReply(context, idUNKNOWN_REPLY, list);
            EndForwarding(context);
        } else if (row.lResult == lPHONE_REFUSED) {
            ResetResults(context, list);
            ShowReply(context, idREFUSED_REPLY, list);
            // Posted before the found pair, which Search adds once this function returns TRUE.
            RunPair(context, pairPHONE_REFUSED, list);
            tPersistentRef<SLVariableCLASS> refused = EngineIFaceTextField::FindVariable(idVAR_PHONE_REFUSED);
            if (refused.m_pObject != nullptr) {
                refused->SetLong(1, nullptr);
                EndForwarding(context);
            }
        } else {
            EndForwarding(context);
        }
        return TRUE;
    }
    return FALSE;
}

Boolean SearchSpecial(EngineContextCLASS& context, CHAR chLetter, MessageListCLASS& list)
{
    StrCLASS scEntryZ;
    StrCLASS scEntryG;
    // Both texts must be there, whichever letter the terminal has.
    if (!EngineIFaceTextField::FindText(context, idSPECIAL_Z, scEntryZ) || !EngineIFaceTextField::FindText(context, idSPECIAL_G, scEntryG))
        return FALSE;
    // Only the typed side is cleaned, so a stored entry must itself be free of blanks, dashes and
    // parentheses to match.
    CleanNumber(SearchText(context));
    // The typed text reaches here upper-cased by the editor and then
    // lower-cased, so the entries are compared ignoring case: a stored
    // entry in capitals matches too.
    if (chLetter == 'G' && qfStrCmpNoCase(SearchText(context), scEntryG) == Str_EqualTo) {
        ResetResults(context, list);
        ShowRestrictedRecord(context, list);
        EngineIFaceNotepad::EnableNote(context, idNOTE_SPECIAL_G);
        tPersistentRef<SLVariableCLASS> found = EngineIFaceTextField::FindVariable(idVAR_SPECIAL_G_FOUND);
        if (found.m_pObject == nullptr)
            return FALSE;
        // The found variable lets the story variable rise only once: a value of 3 becomes 5 at the
        // first find and stays 5 at later ones. The find is recorded even when there is no story
        // variable.
        if (found->GetLong() == 0) {
            if (SLVariableCLASS* pStory = EngineTimedTextLinksCLASS::Of(context).GetStoryVariable(2))
                pStory->SetLong(pStory->GetLong() + 2, nullptr);
            found->SetLong(1, nullptr);
        }
        EndForwarding(context);
        return TRUE;
    }
    if (chLetter == 'Z' && qfStrCmpNoCase(SearchText(context), scEntryZ) == Str_EqualTo) {
        ResetResults(context, list);
        ShowReply(context, idSPECIAL_Z_REPLY, list);
        EndForwarding(context);
        return TRUE;
    }
    return FALSE;
}

void ShowResults(EngineContextCLASS& context, ULONG ulPerson, MessageListCLASS& list)
{
    if (ulPerson >= ulPERSONS)
        return;
    EngineIFaceTextField::BlankItem(context, idREPLY, list);
    // Nothing records whose picture was shown last, so all rows are hidden first. The chosen row
    // must be enabled after this loop, or it would be hidden again.
    for (const PersonRow& row : arDATA_TABLE) {
        EngineIFaceGeneral::EnableItem(context, row.idPicture, FALSE);
        EngineIFaceGeneral::EnableItem(context, row.idFrame, FALSE);
    }
    const PersonRow& person = arDATA_TABLE[ulPerson];
    EngineIFaceGeneral::EnableItem(context, person.idPicture, TRUE);
    EngineIFaceGeneral::EnableItem(context, person.idFrame, TRUE);
    EngineIFaceGeneral::ShowAssetText(context, person.idText != 0 ? person.idText : idCOMMON_RECORD_TEXT, TextColour(), Font(context));
    AssetRefList record;
    EngineIFaceGeneral::GetEntireAssetRefList(record, person.idRecord);
    // Value items and record assets are paired by position up to the shorter list: a record of
    // three assets writes the first three items.
    for (size_t i = 0; i < aidVALUES.size() && i < record.size(); ++i)
        EngineIFaceGeneral::SetItemText(context, aidVALUES[i], record[i].m_pObject, list, TextColour(), Font(context), {});
    for (QuorID idLabel : aidLABELS)
        EngineIFaceGeneral::EnableItem(context, idLabel, TRUE);
    // The record's first asset stands for the whole record when forwarding; its id is what
    // GetReplies looks up in the reply table.
    EngineIFaceGeneral::SetForwardAssetId(context, record.empty() ? 0 : record.front()->getID());
    S(context).bForwardable = TRUE;
}

// Leaves the reply item, the typed text and the forwarding state alone, so each caller deals with
// those itself.
void ResetResults(EngineContextCLASS& context, MessageListCLASS& list)
{
    for (const PersonRow& row : arDATA_TABLE) {
        EngineIFaceGeneral::EnableItem(context, row.idPicture, FALSE);
        EngineIFaceGeneral::EnableItem(context, row.idFrame, FALSE);
    }
    for (QuorID idValue : aidVALUES)
        EngineIFaceTextField::BlankItem(context, idValue, list);
    EngineIFaceGeneral::ShowAssetText(context, 0, TextColour(), Font(context));
    for (QuorID idLabel : aidLABELS)
        EngineIFaceGeneral::EnableItem(context, idLabel, FALSE);
}

void Clear(EngineContextCLASS& context, MessageListCLASS& list)
{
    ResetResults(context, list);
    EngineIFaceTextField::BlankItem(context, idREPLY, list);
    EngineIFaceTextField::BlankItem(context, idENTRY, list);
    (void)SearchText(context).SetEmpty();
    DrawSearchText(context, list);
    EngineIFaceGeneral::EnableItem(context, idFORWARD, FALSE);
}

void DisplayPerson(EngineContextCLASS& context, MessageListCLASS& list)
{
    tPersistentRef<SLVariableCLASS> restricted = EngineIFaceTextField::FindVariable(idVAR_RESTRICTED);
    if (restricted.m_pObject == nullptr)
        return;
    // The restricted record only fills the reply item here. It also leaves bFirstDisplayDone
    // unset, so the first-display pair still runs when the person is shown later.
    if (restricted->GetLong() != 0) {
        ShowRestrictedRecord(context, list);
        return;
    }
    // Makes the record forwardable but does not show the forward item; in this terminal only a
    // successful Search enables it.
    ShowResults(context, ulDISPLAYED_PERSON, list);
    if (!S(context).bFirstDisplayDone) {
        S(context).bFirstDisplayDone = TRUE;
        RunPair(context, pairFIRST_DISPLAY, list);
    }
}

void DrawSearchText(EngineContextCLASS& context, MessageListCLASS& list)
{
    S(context).entry.DrawCaret(context, list);
}

// The first row with the asset's id decides, and later rows are not looked at. Replies follow the
// order of the contacts, repeats included: with three references, contacts 2, 0, 5 give the ids of
// the third and the first, and 5 is skipped.
std::vector<QuorID> RepliesFromTable(std::span<const ReplyRow> table, QuorID idForward,
                                     const std::vector<ULONG>& contacts)
{
    std::vector<QuorID> replies;
    for (const ReplyRow& row : table) {
        if (row.idForward != idForward)
            continue;
        if (row.idReplies == 0)
            return replies;
        AssetRefList refs;
        EngineIFaceGeneral::GetEntireAssetRefList(refs, row.idReplies);
        for (ULONG ulContact : contacts)
            if (ulContact < refs.size())
                replies.push_back(refs[ulContact]->getID());
        return replies;
    }
    return replies;
}

// Reads the forward asset id at the time of the call, so it must run before another search or
// display replaces that id.
std::vector<QuorID> GetReplies(EngineContextCLASS& context, const std::vector<ULONG>& contacts)
{
    return RepliesFromTable(arREPLY_TABLE, EngineIFaceGeneral::GetForwardAssetId(context), contacts);
}

// The typed text and both flags stay in the state, which is why a later Init finds the text again.
void Destroy(EngineContextCLASS& context)
{
    S(context).entry.ReleaseFont();
}

// The reference is to the live text, so later keys, searches and Clear show through it; copy it to
// keep a value.
const StrCLASS& GetSearchText(EngineContextCLASS& context)
{
    return SearchText(context);
}

}  // namespace EngineIFaceING
