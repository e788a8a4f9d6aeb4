/*
 * Writes up to four terminal screens into a game world: a people search, an article search, a
 * login and a bar of segments. It works in two passes: the planning methods only note layouts,
 * items, texts, trigger and list pairs and variables, then TermScreensWriter::Write creates them,
 * fixed ids before free ones. Objects find each other by id, so whatever is referred to must exist
 * before its user is written. The sample terminal takes the people search and adds the link that
 * opens it, its key handling and its search call.
 */
#include "tools/titlewriter/TermScreens.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/screens/EngineIFaceINGIDs.h"
#include "engine/screens/EngineIFaceMediaIDs.h"
#include "engine/screens/EngineIFacePasswordIDs.h"
#include "engine/screens/EngineScreenIDs.h"
#include "engine/screens/SegmentBarIDs.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLIFaceLayoutCLASS.h"
#include "gamedata/SLEventKindCLASS.h"
#include "gamedata/SLInterfaceItemCLASS.h"
#include "gamedata/SLOperandCLASS.h"
#include "tools/titlewriter/TitleBuilder.h"

namespace titlewriter {

namespace {

namespace term = titlewriter::termscreens;
namespace ing = EngineIFaceING;
namespace media = EngineIFaceMedia;
namespace login = EngineIFacePassword;

// One asset of an item's list: a text or a colour, under a fixed id or
// not (0).
struct AssetPlan {
    // PlanItem has an asset with an id created on its own, and Furnish then only lists that id;
    // with 0 Furnish creates it. Only texts may carry an id, because PlanItem hands on the text
    // and drops the colour.
    QuorID      id = 0;
    std::string text;
    bool        colour = false;
    BYTE        red = 0, green = 0, blue = 0;
};

AssetPlan Text(const std::string& text, QuorID id = 0)
{
    return AssetPlan{id, text};
}

// The id stays 0, so the colour is created by Furnish, which knows the rectangle it has to fill.
AssetPlan Colour(BYTE red, BYTE green, BYTE blue)
{
    return AssetPlan{0, "", true, red, green, blue};
}

// An item: its rectangle, depth and enable state, its assets, and the
// layout it belongs to (0: none).
struct TermItemPlan {
    QuorID                 id = 0;
    RectCLASS              rc;
    // The larger number lies further back: carets are at 1, texts at 5, pictures at 6, their
    // frames at 7, and the background panel at 30.
    ULONG                  z = 5;
    // Counts only for an item in a layout; Furnish returns before the enable record when there is
    // none.
    bool                   enabled = true;
    std::vector<AssetPlan> assets;
    // Index into m_layouts, where 0 is the first planned layout; a negative value keeps the item
    // out of all of them.
    int                    layout = -1;
};

// Good for one Write on one object: m_layouts keeps pointers into m_ids and the makers capture
// this, so it must not be moved or copied in between, and a second Write would plan and furnish
// the items again.
class TermScreensWriter {
public:
    TermScreensWriter(GameWorldWriter& world, const TermScreensPlan& plan)
        : m_world(world), m_plan(plan), m_values(world), m_actions(world)
    {
    }

    TermScreensIds Write()
    {
        // The order of these four does not matter for fixed ids, which the map sorts, but it sets
        // the order of m_items and so the order in which items take free ids.
        if (m_plan.records)
            PlanRecords();
        if (m_plan.articles)
            PlanArticles();
        if (m_plan.login)
            PlanLogin();
        if (m_plan.segments)
            PlanSegments();
        // The fixed ids first, each database in ascending order.
        if (m_plan.variables)
            for (const auto& [id, name] : m_variables)
                AddVariable(id, name);
        // The rising order also lets a maker depend on an object with a lower id, as an action
        // list does on its trigger.
        for (const auto& [id, make] : m_fixed)
            make(id);
        // Then what takes the ids that follow.
        for (size_t i = 0; i < m_items.size(); ++i) {
            const QuorID id = Furnish(m_items[i]);
            // This item has no fixed id, so its number is known only once it is furnished; it is
            // recognised by its place in the vector.
            if (m_plan.articles && i == m_articlesScrollIndex)
                m_ids.articlesScroll = id;
        }
        // Each planned list gets one statement action, and its id is handed back under the list's
        // id.
        for (const auto& [idTrigger, idList] : m_pairs) {
            auto list = m_world.Find<SLActionListCLASS>(kSLActionListClass, idList);
            if (m_world.Check(list.m_pObject != nullptr, "action list " + std::to_string(idList)))
                m_ids.markers[idList] = m_actions.AddAction(*list.m_pObject, SLActionCLASS::ActionType_Statement)->getID();
        }
        // These assets come from the fixed pass above; an id that finds nothing is passed over
        // without a fault.
        for (QuorID id : m_disabledAssets) {
            auto asset = m_world.Find<SLAssetRefCLASS>(kSLAssetRefClass, id);
            if (asset.m_pObject != nullptr)
                (void)m_actions.AddEnabled(*asset.m_pObject, FALSE);
        }
        return m_ids;
    }

private:
    // A layout under its fixed id, or (0) the next free one, answered in
    // *pid when given.
    int PlanLayout(QuorID* pid, QuorID idFixed = 0)
    {
        // The index stands for the layout until Layout() finds or makes it, which is also when
        // *pid is filled. A layout without a fixed id that gets no item is never created.
        m_layouts.emplace_back(pid, idFixed);
        if (idFixed != 0)
            m_fixed[idFixed] = [this](QuorID id) { Make<SLIFaceLayoutCLASS>(id); };
        return int(m_layouts.size() - 1);
    }
    void PlanItem(const TermItemPlan& item)
    {
        // m_fixed keeps one maker for an id, the last one planned, while m_items keeps each entry:
        // an item planned twice would be made once but furnished twice.
        m_items.push_back(item);
        if (item.id != 0)
            m_fixed[item.id] = [this](QuorID id) { Make<SLInterfaceItemCLASS>(id); };
        for (const AssetPlan& asset : item.assets)
            if (asset.id != 0)
                PlanText(asset.id, asset.text);
    }
    // A text asset under its id, in no item's list.
    void PlanText(QuorID idText, const std::string& text)
    {
        // The text is captured by value, since the caller's string may be a temporary that is gone
        // when the maker runs.
        m_fixed[idText] = [this, text](QuorID id) {
            tPersistentRef<SLAssetRefCLASS> ref(MakeAsset(Text(text)));
            (void)m_world.AddWithID(ref, id);
        };
    }
    // Plans a trigger and the action list that hangs on it. idTrigger must be lower than
    // idActionList: makers run in ascending order, and the list's maker has to find its trigger
    // already there.
    void PlanPair(const ing::ActionPair& pair)
    {
        m_pairs[pair.idTrigger] = pair.idActionList;
        m_fixed[pair.idTrigger] = [this](QuorID id) { Make<SLTriggerCLASS>(id); };
        m_fixed[pair.idActionList] = [this, idTrigger = pair.idTrigger](QuorID id) {
            auto trigger = m_world.Find<SLTriggerCLASS>(kSLTriggerClass, idTrigger);
            if (!m_world.Check(trigger.m_pObject != nullptr, "trigger " + std::to_string(idTrigger)))
                return;
            // AddActionList is given no id, so the wanted one is reserved just before and compared
            // after.
            m_world.ReserveID(kSLActionListClass, id);
            (void)m_world.Check(m_actions.AddActionList(*trigger.m_pObject)->getID() == id,
                                "action list " + std::to_string(id));
        };
    }
    // A text item in the layout.
    void PlanTextItem(int layout, QuorID id, const RectCLASS& rc, const std::string& text = " ", bool enabled = true)
    {
        PlanItem({id, rc, 5, enabled, {Text(text)}, layout});
    }
    // An item listing assets, in no layout.
    void PlanList(QuorID id, const std::vector<AssetPlan>& assets) { PlanItem({id, RectCLASS(), 5, false, assets}); }

    // Items and layouts start empty here; Furnish fills them once the fixed objects exist.
    template <class T>
    void Make(QuorID id)
    {
        tPersistentRef<T> object(T::Create());
        (void)m_world.AddWithID(object, id);
    }
    // A colour fills the item's rectangle.
    static SLAssetRefCLASS* MakeAsset(const AssetPlan& plan, const RectCLASS& rcItem = RectCLASS())
    {
        // A colour's rectangle starts at 0, 0 and takes only the item's size; a text is black with
        // an empty rectangle. Both callers put the raw pointer into a tPersistentRef at once.
        SLAssetRefCLASS* pRef = SLAssetRefCLASS::Create();
        if (plan.colour)
            pRef->SetColor(SLAssetRefCLASS::RgbBytes{plan.red, plan.green, plan.blue}, RectCLASS(0, 0, LONG(rcItem.GetWidth()), LONG(rcItem.GetHeight())));
        else
            pRef->SetString(StrCLASS(plan.text.c_str()), SLAssetRefCLASS::RgbBytes{0, 0, 0}, RectCLASS());
        return pRef;
    }
    void AddVariable(QuorID id, const char* name)
    {
        // As with the action lists, the reservation must come directly before the call that takes
        // the id. The value starts at 0.
        m_world.ReserveID(kSLVariableClass, id);
        auto variable = m_values.AddVariable(name);
        variable->SetLong(0, &m_world.Data());
        (void)m_world.Check(variable->getID() == id, "variable " + std::to_string(id));
    }

    // Gives the item its place, assets, enable record and layout; the
    // layouts themselves are made on first use.
    QuorID Furnish(const TermItemPlan& plan)
    {
        tPersistentRef<SLInterfaceItemCLASS> item;
        if (plan.id != 0) {
            item = m_world.Find<SLInterfaceItemCLASS>(kSLInterfaceItemClass, plan.id);
        } else {
            item = tPersistentRef<SLInterfaceItemCLASS>(SLInterfaceItemCLASS::Create());
            m_world.Add(item);
        }
        // A missing item is reported and answered with 0, and Write goes on with the next one.
        if (!m_world.Check(item.m_pObject != nullptr, "item " + std::to_string(plan.id)))
            return 0;
        item->GetHotSpotStash().SetRect(plan.rc);
        item->SetZOrder(plan.z);
        // The ids are gathered in the order of the plan, so a person's lookup list keeps the code
        // ahead of the names.
        std::vector<QuorID> refs;
        for (const AssetPlan& asset : plan.assets) {
            if (asset.id != 0) {
                refs.push_back(asset.id);
                continue;
            }
            tPersistentRef<SLAssetRefCLASS> ref(MakeAsset(asset, plan.rc));
            refs.push_back(m_world.Add(ref));
        }
        item->SetAssetRefListDbId(m_world.AddAssetRefList(refs));
        if (plan.layout < 0)
            return item->getID();
        (void)m_actions.AddEnabled(*item.m_pObject, plan.enabled ? TRUE : FALSE);
        SLIFaceLayoutCLASS* pLayout = Layout(plan.layout);
        if (pLayout != nullptr)
            (void)m_world.Check(pLayout->GetStashList().Add(item.m_pObject), "adding an item to its layout");
        return item->getID();
    }
    SLIFaceLayoutCLASS* Layout(int index)
    {
        // Bound by reference so that a new id is written back into m_layouts: the next item of the
        // same layout then finds the object instead of creating a second one.
        auto& [pid, id] = m_layouts[size_t(index)];
        tPersistentRef<SLIFaceLayoutCLASS> layout;
        if (id != 0) {
            layout = m_world.Find<SLIFaceLayoutCLASS>(kSLIFaceLayoutClass, id);
        } else {
            layout = tPersistentRef<SLIFaceLayoutCLASS>(SLIFaceLayoutCLASS::Create());
            id = m_world.Add(layout);
        }
        if (pid != nullptr)
            *pid = id;
        return layout.m_pObject;
    }
    // A pale panel behind the screen's items.
    void PlanBackground(int layout, BYTE red, BYTE green, BYTE blue)
    {
        PlanItem({0, RectCLASS(20, 90, 620, 330), 30, true, {Colour(red, green, blue)}, layout});
    }

    // Plans the people search and its data under the ids of the ing tables. Labels, pictures,
    // frames and the forward item start disabled; the entry, reply and value texts start enabled
    // but hold a single space.
    void PlanRecords()
    {
        const int layout = PlanLayout(&m_ids.recordsLayout);
        PlanBackground(layout, 214, 222, 206);
        PlanTextItem(layout, ing::idENTRY, RectCLASS(330, 250, 610, 268));
        PlanItem({ing::idCARET, RectCLASS(332, 252, 334, 266), 1, true, {Colour(0, 0, 0)}, layout});
        PlanTextItem(layout, ing::idREPLY, RectCLASS(40, 280, 610, 322));
        PlanItem({ing::idFORWARD, RectCLASS(430, 100, 470, 130), 5, false, {Colour(40, 120, 40)}, layout});
        const char* labels[] = {"NAME", "BORN", "ADDRESS", "CITY", "PHONE", "WORK", "STATUS", "FILE"};
        // Rows are 18 pixels apart and 16 high, so row 7 spans 226 to 242. There are eight label
        // texts, and aidVALUES is read with the same index, so aidLABELS must not outgrow either.
        for (size_t i = 0; i < ing::aidLABELS.size(); ++i) {
            const LONG top = 100 + 18 * LONG(i);
            PlanTextItem(layout, ing::aidLABELS[i], RectCLASS(180, top, 260, top + 16), labels[i], false);
            PlanTextItem(layout, ing::aidVALUES[i], RectCLASS(270, top, 420, top + 16));
        }
        // Four people: their names, their records, pictures and frames.
        const struct {
            // Picks the row of arDATA_TABLE, and with it the ids of all that is written for this
            // person.
            ULONG       person;
            const char* code;
            // A nullptr fills an unused place; the first name must be set, because the record is
            // built from it.
            const char* names[2];
            BYTE        red, green, blue;
        } people[] = {{0, "GN", {"OTTO BRANDT", nullptr}, 150, 90, 60},
                      {3, "GZ", {term::kNameRose, "HALLOWAY"}, 180, 60, 90},
                      {7, "Z", {term::kNameIvo, nullptr}, 60, 90, 180},
                      {13, "GZ", {term::kNameMaeve, nullptr}, 90, 150, 60}};
        for (const auto& p : people) {
            const ing::PersonRow&  row = ing::arDATA_TABLE[p.person];
            std::vector<AssetPlan> names = {Text(p.code)};
            for (const char* name : p.names)
                if (name != nullptr)
                    names.push_back(Text(name));
            PlanList(row.idLookup, names);
            std::vector<AssetPlan> record;
            const std::string      who = p.names[0];
            // The record's eight texts follow the order of the labels, NAME to FILE. Person 3's
            // name alone has a fixed id and is made in the fixed pass; the other texts take free
            // ids.
            record.push_back(Text(who, p.person == 3 ? 37564 : 0));
            for (const char* field : {"1951", "4 QUAY ROW", "PORT ALDER", "2065550103", "FERRY PILOT", "MARRIED"})
                record.push_back(Text(field));
            record.push_back(Text("F-" + std::to_string(p.person)));
            PlanList(row.idRecord, record);
            // The four pictures share one place, so they start disabled. The frames below reach 4
            // pixels further on each side and lie one step deeper.
            PlanItem({row.idPicture, RectCLASS(40, 100, 160, 240), 6, false, {Colour(p.red, p.green, p.blue)}, layout});
            // A row with no text id must be skipped, or its text would be planned under the id 0.
            if (row.idText != 0)
                PlanText(row.idText, who + " IS ON FILE.");
        }
        for (QuorID idFrame : {QuorID(15122), QuorID(15124)})
            PlanItem({idFrame, RectCLASS(36, 96, 164, 244), 7, false, {Colour(30, 30, 30)}, layout});
        PlanText(ing::idCOMMON_RECORD_TEXT, "NO FURTHER NOTES.");

        // Every number ends in ten digits; person 3 is found by term::kRosePhone.
        for (const ing::PhoneRow& row : ing::arPHONE_TABLE) {
            // The two special results are tested before a number is built. A single digit is
            // padded, so 7 gives 07 after eight fixed digits, ten in all; this holds for results
            // from 0 to 99.
            std::string number;
            if (row.lResult == ing::lPHONE_REFUSED)
                number = term::kRefusedPhone;
            else if (row.lResult == ing::lPHONE_UNKNOWN)
                number = term::kUnknownPhone;
            else if (row.lResult == 3)
                number = term::kRosePhone;
            else
                number = "TEL 20655502" + std::string(row.lResult < 10 ? "0" : "") + std::to_string(row.lResult);
            PlanText(row.idText, number);
        }
        PlanText(ing::idSPECIAL_G, term::kSpecialG);
        PlanText(ing::idSPECIAL_Z, term::kSpecialZ);
        PlanText(ing::idSPECIAL_Z_REPLY, "ZULU FILE SEALED");
        PlanText(ing::idNO_MATCH, term::kNoMatch);
        PlanText(ing::idRESTRICTED_REPLY, term::kRestricted);
        PlanText(ing::idREFUSED_REPLY, "NUMBER WITHHELD");
        PlanText(ing::idUNKNOWN_REPLY, "NUMBER NOT LISTED");
        PlanText(ing::idRESTRICTED_RECORD, "CLASSIFIED");
        for (const ing::ActionPair& pair :
             {ing::pairENTER, ing::pairFOUND, ing::pairNOT_FOUND, ing::pairFIRST_DISPLAY, ing::pairPHONE_REFUSED})
            PlanPair(pair);
        PlanList(ing::arREPLY_TABLE[0].idReplies, {Text("RE: ROSE (FIRST CONTACT)"), Text("RE: ROSE (SECOND CONTACT)")});
        // Only noted here: without m_plan.variables, Write creates none of them.
        m_variables[ing::idVAR_PERSON13_FINDABLE] = "Person13Findable";
        m_variables[ing::idVAR_SPECIAL_G_FOUND] = "SpecialGFound";
        m_variables[ing::idVAR_PHONE_REFUSED] = "PhoneRefused";
        m_variables[ing::idVAR_RESTRICTED] = "Restricted";
    }

    // Plans the article search, which uses the no-match text and two pairs of the ing tables, so
    // its plan depends on whether the people search is written too.
    void PlanArticles()
    {
        const int layout = PlanLayout(&m_ids.articlesLayout);
        PlanBackground(layout, 222, 214, 200);
        PlanTextItem(layout, media::idENTRY, RectCLASS(375, 48, 610, 66));
        PlanItem({media::idCARET, RectCLASS(377, 50, 379, 64), 1, true, {Colour(0, 0, 0)}, layout});
        PlanTextItem(layout, media::idKEYWORD, RectCLASS(40, 100, 400, 118));
        PlanItem({media::idFORWARD, RectCLASS(430, 100, 470, 130), 5, false, {Colour(40, 120, 40)}, layout});
        // The article stands first under its fixed id, and the single words follow it; the next
        // list is built the same way.
        PlanList(media::arARTICLE_IDS[0], {Text(term::kHarbourArticle, 55585), Text("HARBOUR"), Text("FERRY")});
        PlanList(media::arARTICLE_IDS[1], {Text(term::kLighthouseArticle, media::idENABLING_ARTICLE), Text("LIGHTHOUSE")});
        PlanList(media::arARTICLE_REPLIES[0].idReplies, {Text("RE: FERRY")});
        PlanText(media::idENABLED_ASSET, "THE KEEPER'S LOG");
        // An enable record needs an existing asset, so the id is kept until the end of Write.
        m_disabledAssets.push_back(media::idENABLED_ASSET);
        PlanPair(media::pairENTER);
        // PlanRecords plans these same ids, so they are added here only when it has not run.
        if (!m_plan.records) {
            PlanText(ing::idNO_MATCH, term::kNoMatch);
            PlanPair(ing::pairFOUND);
            PlanPair(ing::pairNOT_FOUND);
        }
        // The scroll text's place: the articles are read there.
        m_ids.articlesScroll = 0;
        // Has to be read before PlanItem adds the entry: the size at this moment is the index the
        // item will get.
        m_articlesScrollIndex = m_items.size();
        PlanItem({0, RectCLASS(40, 130, 610, 320), 6, true, {Colour(248, 246, 240)}, layout});
    }

    void PlanLogin()
    {
        const int layout = PlanLayout(&m_ids.loginLayout);
        PlanBackground(layout, 200, 208, 222);
        for (const login::FieldRow& field : login::arFIELDS) {
            // The caret's corner fixes the field: a caret at 100, 50 gives a text rectangle from
            // 98, 48 to 340, 66. The focus item is 2 pixels larger on each side and lies behind
            // the text.
            const RectCLASS rc(field.lCaretX - 2, field.lCaretY - 2, field.lCaretX + 240, field.lCaretY + 16);
            PlanTextItem(layout, field.idDisplay, rc);
            PlanItem({field.idFocus, RectCLASS(rc.Left() - 2, rc.Top() - 2, rc.Right() + 2, rc.Bottom() + 2), 8, true, {Colour(255, 255, 255)}, layout});
        }
        // Fields 0 and 2 get a caret item, the same two whose Enter pairs are planned below, so
        // arFIELDS needs at least three rows.
        for (size_t i : {size_t(0), size_t(2)}) {
            const login::FieldRow& field = login::arFIELDS[i];
            PlanItem({field.idCaret, RectCLASS(field.lCaretX, field.lCaretY, field.lCaretX + 2, field.lCaretY + 14), 1, true, {Colour(0, 0, 0)}, layout});
        }
        PlanText(login::idCONNECT_NAME, term::kConnectName);
        PlanText(login::idCONNECT_PASSWORD, term::kConnectPassword);
        const char* alternatives[][2] = {{term::kGuestName, "guest"}, {"admin", "letmein"}, {"root", "letmein"}, {"operator", "letmein"}};
        // The loop reads one row for each entry of arALTERNATIVES, and the replies below use
        // entries 0 to 3, so both tables must keep exactly four.
        for (size_t i = 0; i < login::arALTERNATIVES.size(); ++i) {
            PlanText(login::arALTERNATIVES[i].idName, alternatives[i][0]);
            PlanText(login::arALTERNATIVES[i].idPassword, alternatives[i][1]);
        }
        PlanText(login::idBOOK_NAME, term::kBookName);
        PlanText(login::idBOOK_PASSWORD, term::kBookPassword);
        // The message layout with every reply, each shown on its own.
        const int                            messages = PlanLayout(nullptr, idMESSAGE_LAYOUT);
        // The seven replies share this rectangle and start disabled; two enabled together would
        // cover each other.
        const RectCLASS                      rcReply(180, 340, 460, 360);
        const std::pair<QuorID, const char*> replies[] = {
            {login::idREFUSED_REPLY, "ACCESS DENIED"}, {login::idLOCKED_REPLY, "ACCOUNT LOCKED"}, {login::idBOOK_LATE_REPLY, "BOOK CLOSED"}, {login::arALTERNATIVES[0].idReply, "GUEST ACCESS"}, {login::arALTERNATIVES[1].idReply, "NO ADMIN"}, {login::arALTERNATIVES[2].idReply, "NO ROOT"}, {login::arALTERNATIVES[3].idReply, "NO OPERATOR"}};
        for (const auto& [id, text] : replies)
            PlanTextItem(messages, id, rcReply, text, false);
        std::vector<AssetPlan> phrases;
        // Phrases match the pairs by position: with five pairs the list holds the first phrase,
        // PHRASE 1 to PHRASE 3 and the last phrase. The extra phrase added afterwards has no pair,
        // and only the first and last pairs get a trigger and a list.
        for (size_t i = 0; i < login::arPHRASE_PAIRS.size(); ++i)
            phrases.push_back(Text(i == 0 ? term::kFirstPhrase : i + 1 == login::arPHRASE_PAIRS.size() ? term::kLastPhrase
                                                                                                       : "PHRASE " + std::to_string(i)));
        phrases.push_back(Text(term::kExtraPhrase));
        PlanList(login::idPHRASES, phrases);
        for (const ing::ActionPair& pair : {login::arFIELDS[0].enter, login::arFIELDS[2].enter, login::arPHRASE_PAIRS.front(),
                                            login::arPHRASE_PAIRS.back()})
            PlanPair(pair);
        m_variables[login::idVAR_REMEMBERED] = "Remembered";
        m_variables[login::idVAR_BOOK_CHECKS] = "BookChecks";
        m_variables[login::idVAR_CONNECT_FAILURES] = "ConnectFailures";
    }

    void PlanSegments()
    {
        const int layout = PlanLayout(&m_ids.segmentsLayout);
        PlanBackground(layout, 40, 44, 52);
        for (size_t i = 0; i < SegmentBar::aidSEGMENTS.size(); ++i) {
            // Segments are 9 pixels wide with a gap of 2, so segment 3 spans 183 to 192.
            const LONG left = 150 + 11 * LONG(i);
            PlanItem({SegmentBar::aidSEGMENTS[i], RectCLASS(left, 150, left + 9, 170), 5, false, {Colour(250, 170, 40)}, layout});
        }
        PlanItem({SegmentBar::idENTRY, RectCLASS(160, 196, 500, 216), 8, true, {Colour(70, 74, 82)}, layout});
        PlanItem({SegmentBar::idCARET, RectCLASS(170, 200, 178, 212), 1, true, {Colour(250, 170, 40)}, layout});
    }

    GameWorldWriter&                              m_world;
    // A copy, so the caller may pass a temporary.
    TermScreensPlan                               m_plan;
    GameWorldValues                               m_values;
    GameWorldActions                              m_actions;
    TermScreensIds                                m_ids;
    // Must stay sorted by id: the list makers rely on the rising order to find their triggers.
    std::map<QuorID, std::function<void(QuorID)>> m_fixed;
    // Keeps the pointers alone, so a name must be a literal or outlive Write.
    std::map<QuorID, const char*>                 m_variables;
    // From trigger id to action list id.
    std::map<QuorID, QuorID>                      m_pairs;
    std::vector<TermItemPlan>                     m_items;
    // Where to answer the layout's id, and the id itself, which is 0 until a layout without a
    // fixed one is made.
    std::vector<std::pair<QuorID*, QuorID>>       m_layouts;
    std::vector<QuorID>                           m_disabledAssets;
    // Means something only with m_plan.articles; the starting 0 would otherwise match the first
    // item.
    size_t                                        m_articlesScrollIndex = 0;
};

// The sample's terminal, written with the title builder's triggers and
// script-function actions.
class SampleTerminalWriter : public TitleBuilder {
public:
    using TitleBuilder::TitleBuilder;

    // The screens must be written first, since the link's action, the entry item and the Enter
    // list all come from them. That needs the people search in the plan, the only screen that
    // makes ing::idENTRY and the Enter pair.
    void Write(SLViewCLASS& view, const SLViewCLASS& otherNodeView)
    {
        const TermScreensIds ids = WriteTermScreens(m_world, {true, false, false, false, false});
        auto                 link = m_places.AddNav(view, otherNodeView, rcMIDDLE);
        (void)m_actions.AddEnabled(*link.m_pObject, TRUE);
        auto shown = AddTrigger(*link.m_pObject, SLEventKindCLASS::Event_MouseClick);
        // The action with the layout is added ahead of the INGInit call.
        auto display = m_actions.AddAction(*shown.m_pObject, SLActionCLASS::ActionType_Interface);
        display->SetInterfaceLayout(ids.recordsLayout);
        display->SetInterfaceOperation(0);
        (void)AddFunction(*shown.m_pObject, "INGInit");

        auto entry = m_world.Find<SLInterfaceItemCLASS>(kSLInterfaceItemClass, ing::idENTRY);
        if (!m_world.Check(entry.m_pObject != nullptr, "the terminal's entry"))
            return;
        // The operand refers to a parameter of the event instead of holding a fixed value.
        SLOperandCLASS key;
        key.SetEventParam(SLEventKindCLASS(0));
        (void)AddFunction(*AddTrigger(*entry.m_pObject, SLEventKindCLASS::Event_KeyPress).m_pObject, "INGKeyPressed",
                          {key});

        // This list already holds its marker action from WriteTermScreens; the search is added
        // after it.
        auto enter = m_world.Find<SLActionListCLASS>(kSLActionListClass, ing::pairENTER.idActionList);
        if (!m_world.Check(enter.m_pObject != nullptr, "the terminal's Enter list"))
            return;
        std::vector<SLOperandCLASS> search;
        // The order here is the order of INGSearch's arguments. Each operand names its variable by
        // id and does not hold the letter itself.
        for (const auto& [name, letter] : {std::pair{"SearchKind", 'N'}, std::pair{"TerminalLetter", 'G'}}) {
            auto variable = m_values.AddVariable(name);
            variable->SetChar(letter, &m_world.Data());
            SLOperandCLASS operand;
            operand.SetVariable(variable->getID());
            search.push_back(operand);
        }
        (void)AddFunction(*enter.m_pObject, "INGSearch", search);
    }
};

}  // namespace

// Answers nothing: a missing entry or Enter list is reported through the world's Check, and what
// was written up to there stays.
void WriteSampleSearchTerminal(GameWorldWriter& world, SLViewCLASS& view, const SLViewCLASS& otherNodeView)
{
    SampleTerminalWriter(world).Write(view, otherNodeView);
}

// Each call plans afresh, so a second call for the same screen on one world would ask for the same
// fixed ids again.
TermScreensIds WriteTermScreens(GameWorldWriter& world, const TermScreensPlan& plan)
{
    return TermScreensWriter(world, plan).Write();
}

}  // namespace titlewriter
