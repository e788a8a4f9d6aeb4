#include "engine/screens/EngineIFaceMedia.h"

#include "engine/screens/EngineIFaceGeneral.h"
#include "engine/screens/EngineIFaceING.h"
#include "engine/screens/EngineIFaceMediaIDs.h"
#include "engine/screens/EngineIFaceTextField.h"
#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLEventKindCLASS.h"
#include "gamedata/SLTriggerCLASS.h"
#include "lib/core/PointCLASS.h"
#include "lib/imaging/FontCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"

namespace EngineIFaceMedia {

namespace {

using EngineIFaceGeneral::AssetRefList;

constexpr ULONG  ulSEARCH_LIMIT = 25;
constexpr ULONG  ulKEY_ENTER = 13;
const PointCLASS ptCARET_LINE(377, 50);

struct State {
    FontCLASS    fnt;
    StrNullCLASS scSearch;
};

State& S()
{
    static State s_state;
    return s_state;
}

const RgbColorCLASS& Black()
{
    static const RgbColorCLASS s_rgb(RgbColorCLASS::Rgb_Black);
    return s_rgb;
}

void LoadFont()
{
    (void)EngineIFaceTextField::LoadCourier(S().fnt, EngineIFaceTextField::ulFIELD_FONT_SIZE);
}

}  // namespace

void Init(MessageListCLASS& list)
{
    EngineIFaceGeneral::SetForwardAssetId(0);
    LoadFont();
    EngineIFaceGeneral::EnableItem(idFORWARD, FALSE);
    DrawSearchText(list);
    EngineIFaceGeneral::SetFocusItem(idENTRY);
}

void KeyPress(const SLEventKindCLASS& key, SLActionCLASS& action, MessageListCLASS& list)
{
    const SLTriggerCLASS* pTrigger = action.GetArguments();
    if (pTrigger == nullptr)
        return;
    if (pTrigger->GetEventParams().Get(key) == ulKEY_ENTER) {
        EngineIFaceGeneral::RunActionList(pairENTER.idTrigger, pairENTER.idActionList, list);
        return;
    }
    (void)EngineIFaceGeneral::EditTextKey(key, action, S().scSearch, ulSEARCH_LIMIT);
    LoadFont();
    EngineIFaceGeneral::SetItemString(idENTRY, S().scSearch, list, Black(), S().fnt, {});
    DrawSearchText(list);
}

void DoSearch(MessageListCLASS& list)
{
    LoadFont();
    EngineIFaceGeneral::SetItemString(idKEYWORD, S().scSearch, list, Black(), S().fnt, {});
    S().scSearch.ToLower();
    Search(list);
    (void)S().scSearch.SetEmpty();
    EngineIFaceTextField::BlankItem(idENTRY, list);
    DrawSearchText(list);
}

void Search(MessageListCLASS& list)
{
    LoadFont();
    Boolean bFound = FALSE;
    for (QuorID idArticle : arARTICLE_IDS) {
        AssetRefList refs;
        EngineIFaceGeneral::GetEntireAssetRefList(refs, idArticle);
        if (!EngineIFaceGeneral::FindAssetByName(S().scSearch, refs))
            continue;
        const QuorID idText = refs.front()->getID();
        EngineIFaceGeneral::ShowAssetText(idText, Black(), S().fnt);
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
    EngineIFaceGeneral::ShowAssetText(EngineIFaceING::idNO_MATCH, Black(), S().fnt);
    EngineIFaceGeneral::SetForwardAssetId(0);
    EngineIFaceGeneral::EnableItem(idFORWARD, FALSE);
}

void DrawSearchText(MessageListCLASS& list)
{
    if (S().scSearch.GetLength() > ulSEARCH_LIMIT)
        return;
    LoadFont();
    EngineIFaceTextField::PlaceCaret(idCARET, S().scSearch, S().fnt, ptCARET_LINE, list);
}

std::vector<QuorID> GetReplies(const std::vector<ULONG>& contacts)
{
    return EngineIFaceING::RepliesFromTable(arARTICLE_REPLIES, EngineIFaceGeneral::GetForwardAssetId(), contacts);
}

void Destroy()
{
    if (S().fnt.IsLoaded())
        S().fnt.Unload();
}

const StrCLASS& GetSearchText()
{
    return S().scSearch;
}

void ReleaseStatics()
{
    Destroy();
    S().scSearch = StrNullCLASS();
}

}  // namespace EngineIFaceMedia
