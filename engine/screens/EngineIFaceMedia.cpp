/*
 * Lets the player type a keyword and looks it up in a fixed list of articles. The typed text, its
 * caret and the font belong to one search entry per context; KeyPress passes keys to it, and
 * DoSearch takes its text through the lookup and then empties it. Search records the found text as
 * the forwardable asset, from which GetReplies later chooses the replies, so Init and a failed
 * search set that id to 0.
 */
#include "engine/screens/EngineIFaceMedia.h"

#include "engine/kernel/EngineContextCLASS.h"
#include "engine/screens/EngineIFaceGeneral.h"
#include "engine/screens/EngineIFaceING.h"
#include "engine/screens/EngineIFaceMediaIDs.h"
#include "engine/screens/EngineIFaceTextField.h"
#include "engine/screens/EngineSearchEntryCLASS.h"
#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "lib/core/PointCLASS.h"
#include "lib/imaging/FontCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"

namespace EngineIFaceMedia {

namespace {

using EngineIFaceGeneral::AssetRefList;
using EngineIFaceTextField::TextColour;

constexpr ULONG ulSEARCH_LIMIT = 25;

struct State {
    EngineSearchEntryCLASS entry{idENTRY, idCARET, PointCLASS(377, 50), ulSEARCH_LIMIT, pairENTER,
                                 "m_fntMedia.Load(FontCLASS::Font_Courier,ulMEDIA_FONT_SIZE)"};
};

EngineSearchEntryCLASS& Entry(EngineContextCLASS& context)
{
    return context.States().Get<State>().entry;
}

}  // namespace

void Init(EngineContextCLASS& context, MessageListCLASS& list)
{
    EngineIFaceGeneral::SetForwardAssetId(context, 0);
    (void)Entry(context).Font();
    EngineIFaceGeneral::EnableItem(context, idFORWARD, FALSE);
    DrawSearchText(context, list);
    EngineIFaceGeneral::SetFocusItem(context, idENTRY);
}

void KeyPress(EngineContextCLASS& context, const SLEventKindCLASS& key, SLActionCLASS& action, MessageListCLASS& list)
{
    Entry(context).KeyPress(context, key, action, list);
}

void DoSearch(EngineContextCLASS& context, MessageListCLASS& list)
{
    // The label is written before ToLower, so it repeats the keyword as typed: "Park" stays "Park"
    // here while the lookup uses "park".
    EngineIFaceGeneral::SetItemString(context, idKEYWORD, Entry(context).Text(), list, TextColour(), Entry(context).Font(), {});
    // Changes the stored text itself, which Search reads from the entry; Search does no
    // lower-casing of its own.
    Entry(context).Text().ToLower();
    Search(context, list);
    (void)Entry(context).Text().SetEmpty();
    EngineIFaceTextField::BlankItem(context, idENTRY, list);
    DrawSearchText(context, list);
}

void Search(EngineContextCLASS& context, MessageListCLASS& list)
{
    const FontCLASS& fnt = Entry(context).Font();
    Boolean          bFound = FALSE;
    // The first match ends the walk, so a keyword listed under both 55604 and 55574 finds 55604.
    for (QuorID idArticle : arARTICLE_IDS) {
        AssetRefList refs;
        EngineIFaceGeneral::GetEntireAssetRefList(refs, idArticle);
        if (!EngineIFaceGeneral::FindAssetByName(context, Entry(context).Text(), refs))
            continue;
        // The item's first reference is the article text, and its id, not the item's, becomes the
        // forwardable one that GetReplies looks up.
        const QuorID idText = refs.front()->getID();
        EngineIFaceGeneral::ShowAssetText(context, idText, TextColour(), fnt);
        EngineIFaceGeneral::SetForwardAssetId(context, idText);
        EngineIFaceGeneral::EnableItem(context, idFORWARD, TRUE);
        bFound = TRUE;
        break;
    }
    if (bFound) {
        const EngineIFaceING::ActionPair& found = EngineIFaceING::pairFOUND;
        EngineIFaceGeneral::RunActionList(context, found.idTrigger, found.idActionList, list);
        // The forwardable id was set in the loop above, so this asks which article was found.
        if (EngineIFaceGeneral::GetForwardAssetId(context) == idENABLING_ARTICLE)
            EngineIFaceGeneral::PostEnableObject(context, kSLAssetRefClass, idENABLED_ASSET, TRUE, list);
        return;
    }
    const EngineIFaceING::ActionPair& notFound = EngineIFaceING::pairNOT_FOUND;
    EngineIFaceGeneral::RunActionList(context, notFound.idTrigger, notFound.idActionList, list);
    EngineIFaceGeneral::ShowAssetText(context, EngineIFaceING::idNO_MATCH, TextColour(), fnt);
    // Drops an article left from an earlier search, which GetReplies would otherwise still look
    // up.
    EngineIFaceGeneral::SetForwardAssetId(context, 0);
    EngineIFaceGeneral::EnableItem(context, idFORWARD, FALSE);
}

void DrawSearchText(EngineContextCLASS& context, MessageListCLASS& list)
{
    Entry(context).DrawCaret(context, list);
}

std::vector<QuorID> GetReplies(EngineContextCLASS& context, const std::vector<ULONG>& contacts)
{
    return EngineIFaceING::RepliesFromTable(arARTICLE_REPLIES, EngineIFaceGeneral::GetForwardAssetId(context), contacts);
}

void Destroy(EngineContextCLASS& context)
{
    Entry(context).ReleaseFont();
}

// The reference shows the live text, which is empty once DoSearch returns, so a caller that needs
// the keyword longer must copy it.
const StrCLASS& GetSearchText(EngineContextCLASS& context)
{
    return Entry(context).Text();
}

}  // namespace EngineIFaceMedia
