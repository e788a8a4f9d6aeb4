/*
 * Runs two name and password panels and a phrase entry from key events, with the typed texts,
 * caret and focus in one State per context. Rows 0 and 1 of the field table form the connection
 * panel, 2 and 3 the book panel. Both panels share the same name and password strings, so
 * InitConnection or Init must run when its panel opens. KeyPress edits a text and redraws its
 * field, while Enter hands over to an action list. Connect and CheckBook compare the typed texts
 * with those of the game data, ignoring case.
 */
#include "engine/screens/EngineIFacePassword.h"

#include "engine/app/EnginePrefCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/screens/EngineIFaceGeneral.h"
#include "engine/screens/EngineIFacePasswordIDs.h"
#include "engine/screens/EngineIFaceTextField.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLEventKindCLASS.h"
#include "gamedata/SLTriggerCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "lib/core/PointCLASS.h"
#include "lib/core/qfStr.h"
#include "lib/imaging/FontCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"

namespace EngineIFacePassword {

namespace {

using EngineIFaceGeneral::AssetRefList;
using EngineIFaceTextField::TextColour;

constexpr ULONG ulKEY_ENTER = 13;
constexpr ULONG ulKEY_TAB = 9;
// A KeyPress number, not a row index; it has to stay above the size of the field table, which
// KeyPress tests first.
constexpr ULONG ulPHRASE_FIELD = 5;
constexpr ULONG ulPHRASE_LIMIT = 50;
// Longer texts leave the caret where it is.
constexpr ULONG ulCARET_LIMIT = 23;

struct State {
    StrNullCLASS scName;
    StrNullCLASS scPassword;
    StrNullCLASS scMask;
    StrNullCLASS scPhrase;
    FontCLASS    fnt;
    ULONG        ulFocus = 0;
    PointCLASS   ptCaret;
    Boolean      bRemembered = FALSE;
};

State& S(EngineContextCLASS& context)
{
    return context.States().Get<State>();
}

void LoadFont(EngineContextCLASS& context)
{
    EngineIFaceTextField::LoadCourier(S(context).fnt, EngineIFaceTextField::ulFIELD_FONT_SIZE,
                                      "m_fntLogin.Load(FontCLASS::Font_Courier,ulFONT_SIZE)");
}

Boolean IsPasswordField(ULONG ulField)
{
    return ulField == 1 || ulField == 3;
}

// The other field of the field's panel.
ULONG OtherField(ULONG ulField)
{
    // Flipping the lowest bit pairs 0 with 1 and 2 with 3, which works only while a panel's two
    // rows are adjacent and start at an even index.
    return ulField ^ 1;
}

Boolean SameText(const StrCLASS& scA, const StrCLASS& scB)
{
    return qfStrCmpNoCase(scA, scB) == Str_EqualTo;
}

// The caret follows the field's text; a password field measures the
// password itself, not its mask.
void DrawField(EngineContextCLASS& context, const StrCLASS& scText, QuorID idCaret, MessageListCLASS& list)
{
    if (scText.GetLength() > ulCARET_LIMIT)
        return;
    LoadFont(context);
    EngineIFaceTextField::PlaceCaret(context, idCaret, scText, S(context).fnt, S(context).ptCaret, list);
}

const StrCLASS& FieldText(EngineContextCLASS& context, ULONG ulField)
{
    return IsPasswordField(ulField) ? S(context).scPassword : S(context).scName;
}

// Gives the field the caret and the keys.
void Focus(EngineContextCLASS& context, ULONG ulField, MessageListCLASS& list)
{
    const FieldRow& row = arFIELDS[ulField];
    S(context).ulFocus = ulField;
    S(context).ptCaret = PointCLASS(row.lCaretX, row.lCaretY);
    DrawField(context, FieldText(context, ulField), row.idCaret, list);
    EngineIFaceGeneral::SetFocusItem(context, row.idFocus);
}

void FocusFrom(EngineContextCLASS& context, ULONG ulField, MessageListCLASS& list)
{
    // Acts only when the partner field has the focus: with focus 0, FocusField2 moves to row 1,
    // but FocusField3 does nothing because row 2's partner is 3. Choosing the focused field again
    // changes nothing either.
    if (S(context).ulFocus == OtherField(ulField))
        Focus(context, ulField, list);
}

// Built anew from the password's length, so it fits whatever the last edit did; a password of four
// characters gives four asterisks.
void RebuildMask(EngineContextCLASS& context)
{
    State& s = S(context);
    (void)s.scMask.SetEmpty();
    if (s.scPassword.GetLength() > 0)
        (void)s.scMask.Append('*', s.scPassword.GetLength());
}

// Enter and Tab are handled before the edit, so neither reaches the text. Other keys go to the
// string in the State, and the field is then redrawn: the name as it is, the password as its mask.
void FieldKey(EngineContextCLASS& context, ULONG ulField, const SLEventKindCLASS& key, MessageListCLASS& list, SLActionCLASS& action)
{
    const SLTriggerCLASS* pTrigger = action.GetArguments();
    if (pTrigger == nullptr)
        return;
    const FieldRow& row = arFIELDS[ulField];
    const ULONG     ulCode = pTrigger->GetEventParams().Get(key);
    if (ulCode == ulKEY_ENTER) {
        EngineIFaceGeneral::RunActionList(context, row.enter.idTrigger, row.enter.idActionList, list);
        return;
    }
    if (ulCode == ulKEY_TAB) {
        Focus(context, OtherField(ulField), list);
        return;
    }
    State&    s = S(context);
    StrCLASS& scText = IsPasswordField(ulField) ? static_cast<StrCLASS&>(s.scPassword) : s.scName;
    (void)EngineIFaceGeneral::EditTextKey(key, action, scText, row.ulLimit);
    LoadFont(context);
    if (IsPasswordField(ulField)) {
        RebuildMask(context);
        EngineIFaceGeneral::SetItemString(context, row.idDisplay, s.scMask, list, TextColour(), s.fnt, {});
    } else {
        EngineIFaceGeneral::SetItemString(context, row.idDisplay, s.scName, list, TextColour(), s.fnt, {});
    }
    DrawField(context, scText, row.idCaret, list);
}

// The phrase entry: Enter runs the pair of the first listed phrase that
// was typed and empties the phrase.
void PhraseKey(EngineContextCLASS& context, const SLEventKindCLASS& key, MessageListCLASS& list, SLActionCLASS& action)
{
    const SLTriggerCLASS* pTrigger = action.GetArguments();
    if (pTrigger == nullptr)
        return;
    State& s = S(context);
    if (pTrigger->GetEventParams().Get(key) != ulKEY_ENTER) {
        (void)EngineIFaceGeneral::EditTextKey(key, action, s.scPhrase, ulPHRASE_LIMIT);
        return;
    }
    AssetRefList phrases;
    // The order of this list matters: the phrase at position i belongs to row i of the pair table.
    EngineIFaceGeneral::GetEntireAssetRefList(phrases, idPHRASES);
    for (size_t i = 0; i < phrases.size(); ++i) {
        StrCLASS scPhrase;
        (void)EngineIFaceTextField::FindText(context, phrases[i]->getID(), scPhrase);
        if (!SameText(scPhrase, s.scPhrase))
            continue;
        // A list longer than the pair table has no pair for its later
        // phrases.
        if (i < arPHRASE_PAIRS.size())
            EngineIFaceGeneral::RunActionList(context, arPHRASE_PAIRS[i].idTrigger, arPHRASE_PAIRS[i].idActionList, list);
        break;
    }
    (void)s.scPhrase.SetEmpty();
}

// Turns the text into capitals for display; the checks still match it, since SameText ignores
// case.
Boolean UpperText(const EngineContextCLASS& context, QuorID idAsset, StrCLASS& scText)
{
    if (!EngineIFaceTextField::FindText(context, idAsset, scText))
        return FALSE;
    scText.ToUpper();
    return TRUE;
}

}  // namespace

// Empties the fields first, then fills in the name when the remembered variable or the preference
// asks for it. If that variable or the name text is missing, it stops before drawing and leaves
// the focus unchanged.
void InitConnection(EngineContextCLASS& context, MessageListCLASS& list)
{
    State& s = S(context);
    (void)s.scName.SetEmpty();
    (void)s.scPassword.SetEmpty();
    (void)s.scMask.SetEmpty();
    tPersistentRef<SLVariableCLASS> remembered = EngineIFaceTextField::FindVariable(idVAR_REMEMBERED);
    if (remembered.m_pObject == nullptr)
        return;
    s.bRemembered = remembered->GetLong() != 0 ? TRUE : FALSE;
    const EnginePrefCLASS* pPrefs = context.Preferences();
    const Boolean          bGleamsense = pPrefs != nullptr && pPrefs->GetGleamsense() ? TRUE : FALSE;
    Boolean                bPrefilled = FALSE;
    if (bGleamsense || s.bRemembered) {
        if (!UpperText(context, idCONNECT_NAME, s.scName))
            return;
        bPrefilled = TRUE;
    }
    LoadFont(context);
    EngineIFaceGeneral::SetItemString(context, arFIELDS[0].idDisplay, s.scName, list, TextColour(), s.fnt, {});
    EngineIFaceGeneral::SetItemString(context, arFIELDS[1].idDisplay, s.scMask, list, TextColour(), s.fnt, {});
    // With the name filled in, typing starts in the password field, otherwise in the name field.
    Focus(context, bPrefilled ? 1 : 0, list);
}

// The book panel fills in its name on every start, yet begins on the name field, row 2. When the
// name text is missing, the password, mask and focus stay as they were.
void Init(EngineContextCLASS& context, MessageListCLASS& list)
{
    State& s = S(context);
    if (!UpperText(context, idBOOK_NAME, s.scName))
        return;
    (void)s.scPassword.SetEmpty();
    (void)s.scMask.SetEmpty();
    s.ptCaret = PointCLASS(arFIELDS[2].lCaretX, arFIELDS[2].lCaretY);
    s.ulFocus = 2;
    LoadFont(context);
    EngineIFaceGeneral::SetItemString(context, arFIELDS[2].idDisplay, s.scName, list, TextColour(), s.fnt, {});
    EngineIFaceTextField::BlankItem(context, arFIELDS[3].idDisplay, list);
    DrawField(context, s.scName, arFIELDS[2].idCaret, list);
    EngineIFaceGeneral::SetFocusItem(context, arFIELDS[2].idFocus);
}

void FocusField1(EngineContextCLASS& context, MessageListCLASS& list)
{
    FocusFrom(context, 0, list);
}

void FocusField2(EngineContextCLASS& context, MessageListCLASS& list)
{
    FocusFrom(context, 1, list);
}

void FocusField3(EngineContextCLASS& context, MessageListCLASS& list)
{
    FocusFrom(context, 2, list);
}

void FocusField4(EngineContextCLASS& context, MessageListCLASS& list)
{
    FocusFrom(context, 3, list);
}

// Callers count fields from 1 while the table counts from 0, so number 1 edits row 0. A number
// that is neither a field nor the phrase entry is ignored.
void KeyPress(EngineContextCLASS& context, ULONG ulField, const SLEventKindCLASS& key, MessageListCLASS& list, SLActionCLASS& action)
{
    if (ulField >= 1 && ulField <= arFIELDS.size())
        FieldKey(context, ulField - 1, key, list, action);
    else if (ulField == ulPHRASE_FIELD)
        PhraseKey(context, key, list, action);
}

// The right pair sets the result, zeroes the failures and leaves the panel as it is; any other
// pair gets a reply and a restarted panel. A missing variable or text ends the call with the
// result untouched.
void Connect(EngineContextCLASS& context, SLVariableCLASS& result, MessageListCLASS& list)
{
    State&                          s = S(context);
    tPersistentRef<SLVariableCLASS> failures = EngineIFaceTextField::FindVariable(idVAR_CONNECT_FAILURES);
    StrCLASS                        scName;
    StrCLASS                        scPassword;
    if (failures.m_pObject == nullptr || !EngineIFaceTextField::FindText(context, idCONNECT_NAME, scName) ||
        !EngineIFaceTextField::FindText(context, idCONNECT_PASSWORD, scPassword))
        return;
    const Boolean bRightName = SameText(s.scName, scName);
    if (bRightName && SameText(s.scPassword, scPassword)) {
        result.SetBool(1, nullptr);
        failures->SetLong(0, nullptr);
        if (!s.bRemembered) {
            s.bRemembered = TRUE;
            tPersistentRef<SLVariableCLASS> remembered = EngineIFaceTextField::FindVariable(idVAR_REMEMBERED);
            if (remembered.m_pObject != nullptr)
                remembered->SetLong(1, nullptr);
        }
        return;
    }
    // Every alternative text must be there before anything changes.
    std::array<StrCLASS, arALTERNATIVES.size()> ascNames;
    std::array<StrCLASS, arALTERNATIVES.size()> ascPasswords;
    for (size_t i = 0; i < arALTERNATIVES.size(); ++i)
        if (!EngineIFaceTextField::FindText(context, arALTERNATIVES[i].idName, ascNames[i]) ||
            !EngineIFaceTextField::FindText(context, arALTERNATIVES[i].idPassword, ascPasswords[i]))
            return;
    result.SetBool(0, nullptr);
    // Only an attempt with the right name counts as a failure. The increment comes before the
    // test, so the failure that brings the count to lLOCK_FAILURES already gets the locked reply.
    if (bRightName)
        failures->Increment();
    QuorID idReply = failures->GetLong() < lLOCK_FAILURES ? idREFUSED_REPLY : idLOCKED_REPLY;
    // An alternative pair puts its own reply in place of the refused or locked one, but the result
    // stays false; the first match wins.
    for (size_t i = 0; i < arALTERNATIVES.size(); ++i)
        if (SameText(s.scName, ascNames[i]) && SameText(s.scPassword, ascPasswords[i])) {
            idReply = arALTERNATIVES[i].idReply;
            break;
        }
    EngineIFaceGeneral::ShowLayoutWithItem(context, idReply, list);
    // Has to come after the comparisons above, because it empties the typed texts.
    InitConnection(context, list);
}

void CheckBook(EngineContextCLASS& context, SLVariableCLASS& result, MessageListCLASS& list)
{
    State&                          s = S(context);
    tPersistentRef<SLVariableCLASS> checks = EngineIFaceTextField::FindVariable(idVAR_BOOK_CHECKS);
    StrCLASS                        scName;
    StrCLASS                        scPassword;
    if (checks.m_pObject == nullptr || !EngineIFaceTextField::FindText(context, idBOOK_NAME, scName) ||
        !EngineIFaceTextField::FindText(context, idBOOK_PASSWORD, scPassword))
        return;
    if (SameText(s.scName, scName) && SameText(s.scPassword, scPassword))
        result.SetBool(1, nullptr);
    checks->Increment();
    // The count already includes this check, so the one that brings it to lBOOK_LATE_CHECKS is the
    // first to get the late reply.
    EngineIFaceGeneral::ShowLayoutWithItem(context, checks->GetLong() < lBOOK_LATE_CHECKS ? idREFUSED_REPLY : idBOOK_LATE_REPLY,
                                           list);
    Init(context, list);
}

const StrCLASS& GetName(EngineContextCLASS& context)
{
    return S(context).scName;
}

// Returns the plain typed text, not the mask, as a reference into the State, so it changes with
// later keys and panel starts.
const StrCLASS& GetPassword(EngineContextCLASS& context)
{
    return S(context).scPassword;
}

const StrCLASS& GetMask(EngineContextCLASS& context)
{
    return S(context).scMask;
}

// Counts rows from 0, unlike the ulField that KeyPress takes.
ULONG GetFocusField(EngineContextCLASS& context)
{
    return S(context).ulFocus;
}

// Unloads just the font; the texts and the focus stay. The drawing paths call LoadFont first, so a
// panel can be used again afterwards.
void Destroy(EngineContextCLASS& context)
{
    if (S(context).fnt.IsLoaded())
        S(context).fnt.Unload();
}

}  // namespace EngineIFacePassword
