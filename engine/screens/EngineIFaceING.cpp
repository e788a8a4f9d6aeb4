#include "engine/screens/EngineIFaceING.h"

#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineInterimContext.h"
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

State& S()
{
    static State s_state;
    return s_state;
}

const FontCLASS& Font()
{
    return S().entry.Font();
}

StrNullCLASS& SearchText()
{
    return S().entry.Text();
}

void ShowReply(QuorID idText, MessageListCLASS& list)
{
    EngineIFaceGeneral::SetItemTextById(idREPLY, idText, list, TextColour(), Font(), {});
}

void ShowRestrictedRecord(MessageListCLASS& list)
{
    FontCLASS fnt;
    EngineIFaceTextField::LoadCourier(fnt, ulRESTRICTED_FONT_SIZE,
                                      "fntRestricted.Load(FontCLASS::Font_Courier, ulING_FONT_PIXEL_SIZE + 2)");
    EngineIFaceGeneral::SetItemTextById(idREPLY, idRESTRICTED_RECORD, list, RgbColorCLASS(RgbColorCLASS::Rgb_Red), fnt,
                                        {});
}

// A fixed reply leaves nothing to forward.
void EndForwarding()
{
    EngineIFaceGeneral::SetForwardAssetId(0);
    EngineIFaceGeneral::EnableItem(idFORWARD, FALSE);
    S().bForwardable = FALSE;
}

void RunPair(const ActionPair& pair, MessageListCLASS& list)
{
    EngineIFaceGeneral::RunActionList(pair.idTrigger, pair.idActionList, list);
}

// Blanks, '-', '(' and ')' out of a typed telephone number.
void CleanNumber(StrCLASS& scText)
{
    if (scText.IsEmpty())
        return;
    StrNullCLASS scClean;
    const ULONG  ulLength = scText.GetLength();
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
Boolean SearchName(CHAR chLetter, Boolean& bFound, Boolean& bRestricted, MessageListCLASS& list)
{
    for (ULONG ulPerson = 0; ulPerson < ulPERSONS; ++ulPerson) {
        AssetRefList refs;
        EngineIFaceGeneral::GetEntireAssetRefList(refs, arDATA_TABLE[ulPerson].idLookup);
        if (!EngineIFaceGeneral::FindAssetByName(SearchText(), refs))
            continue;
        if (ulPerson == ulRESTRICTED_PERSON) {
            tPersistentRef<SLVariableCLASS> findable = EngineIFaceTextField::FindVariable(idVAR_PERSON13_FINDABLE);
            if (findable.m_pObject == nullptr)
                return FALSE;
            if (findable->GetLong() == 0) {
                bRestricted = TRUE;
                return TRUE;
            }
        }
        const StrCLASS scCode = EngineAssetRefCLASS::GetAssetText(refs.front().m_pObject);
        if (scCode.FindFirst(chLetter) != ulSTR_NOT_FOUND) {
            ShowResults(ulPerson, list);
            bFound = TRUE;
        }
        return TRUE;
    }
    return TRUE;
}

}  // namespace

void Init(MessageListCLASS& list)
{
    (void)Font();
    EngineIFaceGeneral::EnableItem(idFORWARD, FALSE);
    EngineIFaceTextField::BlankItem(idENTRY, list);
    EngineIFaceGeneral::SetFocusItem(idENTRY);
}

void KeyPress(const SLEventKindCLASS& key, SLActionCLASS& action, MessageListCLASS& list)
{
    S().entry.KeyPress(key, action, list);
}

void Search(CHAR chKind, CHAR chLetter, MessageListCLASS& list)
{
    State&             s = S();
    const StrNullCLASS scTyped = SearchText();
    SearchText().ToLower();
    Boolean bFound = FALSE;
    Boolean bRestricted = FALSE;
    switch (chKind) {
    case 'N':
        if (!SearchName(chLetter, bFound, bRestricted, list))
            return;
        break;
    case 'P': bFound = SearchPhone(list); break;
    case 'L': bFound = SearchSpecial(chLetter, list); break;
    default: break;
    }
    if (bFound) {
        RunPair(pairFOUND, list);
        if (s.bForwardable)
            EngineIFaceGeneral::EnableItem(idFORWARD, TRUE);
        EngineIFaceTextField::BlankItem(idENTRY, list);
        (void)SearchText().SetEmpty();
        DrawSearchText(list);
        return;
    }
    RunPair(pairNOT_FOUND, list);
    ResetResults(list);
    ShowReply(bRestricted ? idRESTRICTED_REPLY : idNO_MATCH, list);
    EngineIFaceGeneral::EnableItem(idFORWARD, FALSE);
    SearchText() = scTyped;
}

Boolean SearchPhone(MessageListCLASS& list)
{
    CleanNumber(SearchText());
    if (SearchText().GetLength() != ulTELEPHONE_DIGITS)
        return FALSE;
    for (const PhoneRow& row : arPHONE_TABLE) {
        StrCLASS scNumber;
        if (!EngineIFaceTextField::FindText(row.idText, scNumber))
            return FALSE;
        if (scNumber.Right(ulTELEPHONE_DIGITS) != SearchText())
            continue;
        if (row.lResult >= 0) {
            ShowResults(ULONG(row.lResult), list);
            return TRUE;
        }
        if (row.lResult == lPHONE_UNKNOWN) {
            ResetResults(list);
            ShowReply(idUNKNOWN_REPLY, list);
            EndForwarding();
        } else if (row.lResult == lPHONE_REFUSED) {
            ResetResults(list);
            ShowReply(idREFUSED_REPLY, list);
            RunPair(pairPHONE_REFUSED, list);
            tPersistentRef<SLVariableCLASS> refused = EngineIFaceTextField::FindVariable(idVAR_PHONE_REFUSED);
            if (refused.m_pObject != nullptr) {
                refused->SetLong(1, nullptr);
                EndForwarding();
            }
        } else {
            EndForwarding();
        }
        return TRUE;
    }
    return FALSE;
}

Boolean SearchSpecial(CHAR chLetter, MessageListCLASS& list)
{
    StrCLASS scEntryZ;
    StrCLASS scEntryG;
    if (!EngineIFaceTextField::FindText(idSPECIAL_Z, scEntryZ) || !EngineIFaceTextField::FindText(idSPECIAL_G, scEntryG))
        return FALSE;
    CleanNumber(SearchText());
    // The typed text reaches here upper-cased by the editor and then
    // lower-cased, so the entries are compared ignoring case: a stored
    // entry in capitals matches too.
    if (chLetter == 'G' && qfStrCmpNoCase(SearchText(), scEntryG) == Str_EqualTo) {
        ResetResults(list);
        ShowRestrictedRecord(list);
        EngineIFaceNotepad::EnableNote(idNOTE_SPECIAL_G);
        tPersistentRef<SLVariableCLASS> found = EngineIFaceTextField::FindVariable(idVAR_SPECIAL_G_FOUND);
        if (found.m_pObject == nullptr)
            return FALSE;
        if (found->GetLong() == 0) {
            // TODO(53): the context of the script function that searches.
            if (SLVariableCLASS* pStory = EngineTimedTextLinksCLASS::Of(EngineInterimContext()).GetStoryVariable(2))
                pStory->SetLong(pStory->GetLong() + 2, nullptr);
            found->SetLong(1, nullptr);
        }
        EndForwarding();
        return TRUE;
    }
    if (chLetter == 'Z' && qfStrCmpNoCase(SearchText(), scEntryZ) == Str_EqualTo) {
        ResetResults(list);
        ShowReply(idSPECIAL_Z_REPLY, list);
        EndForwarding();
        return TRUE;
    }
    return FALSE;
}

void ShowResults(ULONG ulPerson, MessageListCLASS& list)
{
    if (ulPerson >= ulPERSONS)
        return;
    EngineIFaceTextField::BlankItem(idREPLY, list);
    for (const PersonRow& row : arDATA_TABLE) {
        EngineIFaceGeneral::EnableItem(row.idPicture, FALSE);
        EngineIFaceGeneral::EnableItem(row.idFrame, FALSE);
    }
    const PersonRow& person = arDATA_TABLE[ulPerson];
    EngineIFaceGeneral::EnableItem(person.idPicture, TRUE);
    EngineIFaceGeneral::EnableItem(person.idFrame, TRUE);
    EngineIFaceGeneral::ShowAssetText(person.idText != 0 ? person.idText : idCOMMON_RECORD_TEXT, TextColour(), Font());
    AssetRefList record;
    EngineIFaceGeneral::GetEntireAssetRefList(record, person.idRecord);
    for (size_t i = 0; i < aidVALUES.size() && i < record.size(); ++i)
        EngineIFaceGeneral::SetItemText(aidVALUES[i], record[i].m_pObject, list, TextColour(), Font(), {});
    for (QuorID idLabel : aidLABELS)
        EngineIFaceGeneral::EnableItem(idLabel, TRUE);
    EngineIFaceGeneral::SetForwardAssetId(record.empty() ? 0 : record.front()->getID());
    S().bForwardable = TRUE;
}

void ResetResults(MessageListCLASS& list)
{
    for (const PersonRow& row : arDATA_TABLE) {
        EngineIFaceGeneral::EnableItem(row.idPicture, FALSE);
        EngineIFaceGeneral::EnableItem(row.idFrame, FALSE);
    }
    for (QuorID idValue : aidVALUES)
        EngineIFaceTextField::BlankItem(idValue, list);
    EngineIFaceGeneral::ShowAssetText(0, TextColour(), Font());
    for (QuorID idLabel : aidLABELS)
        EngineIFaceGeneral::EnableItem(idLabel, FALSE);
}

void Clear(MessageListCLASS& list)
{
    ResetResults(list);
    EngineIFaceTextField::BlankItem(idREPLY, list);
    EngineIFaceTextField::BlankItem(idENTRY, list);
    (void)SearchText().SetEmpty();
    DrawSearchText(list);
    EngineIFaceGeneral::EnableItem(idFORWARD, FALSE);
}

void DisplayPerson(MessageListCLASS& list)
{
    tPersistentRef<SLVariableCLASS> restricted = EngineIFaceTextField::FindVariable(idVAR_RESTRICTED);
    if (restricted.m_pObject == nullptr)
        return;
    if (restricted->GetLong() != 0) {
        ShowRestrictedRecord(list);
        return;
    }
    ShowResults(ulDISPLAYED_PERSON, list);
    if (!S().bFirstDisplayDone) {
        S().bFirstDisplayDone = TRUE;
        RunPair(pairFIRST_DISPLAY, list);
    }
}

void DrawSearchText(MessageListCLASS& list)
{
    S().entry.DrawCaret(list);
}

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

std::vector<QuorID> GetReplies(const std::vector<ULONG>& contacts)
{
    return RepliesFromTable(arREPLY_TABLE, EngineIFaceGeneral::GetForwardAssetId(), contacts);
}

void Destroy()
{
    S().entry.ReleaseFont();
}

const StrCLASS& GetSearchText()
{
    return SearchText();
}

void ReleaseStatics()
{
    Destroy();
    SearchText() = StrNullCLASS();
    S().bForwardable = TRUE;
    S().bFirstDisplayDone = FALSE;
}

}  // namespace EngineIFaceING
