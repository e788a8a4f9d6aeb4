#include "engine/screens/EngineIFaceMedia.h"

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

EngineSearchEntryCLASS& Entry()
{
    static EngineSearchEntryCLASS s_entry(idENTRY, idCARET, PointCLASS(377, 50), ulSEARCH_LIMIT, pairENTER,
                                          "m_fntMedia.Load(FontCLASS::Font_Courier,ulMEDIA_FONT_SIZE)");
    return s_entry;
}

}  // namespace

void Init(MessageListCLASS& list)
{
    EngineIFaceGeneral::SetForwardAssetId(0);
    (void)Entry().Font();
    EngineIFaceGeneral::EnableItem(idFORWARD, FALSE);
    DrawSearchText(list);
    EngineIFaceGeneral::SetFocusItem(idENTRY);
}

void KeyPress(const SLEventKindCLASS& key, SLActionCLASS& action, MessageListCLASS& list)
{
    Entry().KeyPress(key, action, list);
}

void DoSearch(MessageListCLASS& list)
{
    EngineIFaceGeneral::SetItemString(idKEYWORD, Entry().Text(), list, TextColour(), Entry().Font(), {});
    Entry().Text().ToLower();
    Search(list);
    (void)Entry().Text().SetEmpty();
    EngineIFaceTextField::BlankItem(idENTRY, list);
    DrawSearchText(list);
}

void Search(MessageListCLASS& list)
{
    const FontCLASS& fnt = Entry().Font();
    Boolean          bFound = FALSE;
    for (QuorID idArticle : arARTICLE_IDS) {
        AssetRefList refs;
        EngineIFaceGeneral::GetEntireAssetRefList(refs, idArticle);
        if (!EngineIFaceGeneral::FindAssetByName(Entry().Text(), refs))
            continue;
        const QuorID idText = refs.front()->getID();
        EngineIFaceGeneral::ShowAssetText(idText, TextColour(), fnt);
        EngineIFaceGeneral::SetForwardAssetId(idText);
        EngineIFaceGeneral::EnableItem(idFORWARD, TRUE);
        bFound = TRUE;
        break;
    }
    if (bFound) {
        const EngineIFaceING::ActionPair& found = EngineIFaceING::pairFOUND;
        EngineIFaceGeneral::RunActionList(found.idTrigger, found.idActionList, list);
        if (EngineIFaceGeneral::GetForwardAssetId() == idENABLING_ARTICLE)
            EngineIFaceGeneral::EnableObject(kSLAssetRefClass, idENABLED_ASSET, TRUE);
        return;
    }
    const EngineIFaceING::ActionPair& notFound = EngineIFaceING::pairNOT_FOUND;
    EngineIFaceGeneral::RunActionList(notFound.idTrigger, notFound.idActionList, list);
    EngineIFaceGeneral::ShowAssetText(EngineIFaceING::idNO_MATCH, TextColour(), fnt);
    EngineIFaceGeneral::SetForwardAssetId(0);
    EngineIFaceGeneral::EnableItem(idFORWARD, FALSE);
}

void DrawSearchText(MessageListCLASS& list)
{
    Entry().DrawCaret(list);
}

std::vector<QuorID> GetReplies(const std::vector<ULONG>& contacts)
{
    return EngineIFaceING::RepliesFromTable(arARTICLE_REPLIES, EngineIFaceGeneral::GetForwardAssetId(), contacts);
}

void Destroy()
{
    Entry().ReleaseFont();
}

const StrCLASS& GetSearchText()
{
    return Entry().Text();
}

void ReleaseStatics()
{
    Destroy();
    Entry().Text() = StrNullCLASS();
}

}  // namespace EngineIFaceMedia
