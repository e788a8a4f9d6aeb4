/*
 * Builds three device screens in a game world where many objects must land on ids fixed elsewhere.
 * Because the ids are handed out in rising order, Write first adds the layouts, panels and
 * pictures that can take any id, then queues the fixed-id objects as steps, sorts the steps by id
 * and runs them. Helpers given a fixed id reserve it, add the object and check the id it got. Ids
 * chosen along the way go back to the caller through PhoneScreensIds.
 */
#include "tools/titlewriter/PhoneScreens.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/screens/EngineIFaceBibleIDs.h"
#include "engine/screens/EngineIFaceJournalIDs.h"
#include "engine/screens/EngineIFacePhoneIDs.h"
#include "engine/screens/PDAEscapeIDs.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLHotSpotStashCLASS.h"
#include "gamedata/SLIFaceLayoutCLASS.h"
#include "gamedata/SLInterfaceItemCLASS.h"
#include "tools/titlewriter/TitleBuilder.h"

namespace titlewriter {

namespace {

using Rgb = SLAssetRefCLASS::RgbBytes;

// An item of a layout: where it lies, its depth (smaller in front) and the
// list of its colour block (0 for a text item).
struct PhoneItemPlan {
    RectCLASS rc;
    ULONG     z;
    QuorID    idBlock;
};

// Holds the plan and the ids by reference, so both must outlive it; AddPhoneScreens creates it and
// runs Write in one expression.
class PhoneScreensWriter : public TitleBuilder {
public:
    PhoneScreensWriter(GameWorldWriter& world, const PhoneScreensPlan& plan, PhoneScreensIds& ids)
        : TitleBuilder(world), m_plan(plan), m_ids(ids)
    {
    }

    void Write()
    {
        // The guard variable first: the dynamic database's enable records
        // follow it.
        auto guard = AddNew<SLVariableCLASS>(kSLVariableClass, nidPHONE_GUARD_VARIABLE);
        guard->SetName("PhoneGuard");
        m_ids.phoneLayout = AddLayout("Phone");
        m_ids.bibleLayout = AddLayout("Bible");
        m_ids.journalLayout = AddLayout("Journal");
        // The panels and the keypad's key, below the fixed ids.
        (void)AddBlockItem(m_ids.phoneLayout, RectCLASS(100, 60, 380, 300), 9, {70, 70, 80});
        (void)AddBlockItem(m_ids.phoneLayout, RectCLASS(110, 70, 370, 100), 8, {170, 205, 150});
        // Depth 5 puts the key in front of the panel at 9 and the strip at 8, and behind the
        // display item, which is added at 4.
        m_ids.keyItem = AddBlockItem(m_ids.phoneLayout, RectCLASS(120, 120, 160, 150), 5, {210, 210, 200});
        (void)AddBlockItem(m_ids.bibleLayout, RectCLASS(20, 60, 460, 340), 9, {236, 228, 206});
        (void)AddBlockItem(m_ids.journalLayout, RectCLASS(20, 60, 460, 340), 9, {196, 170, 120});
        // The arrows' pictures come before the Bible's items, whose ids follow
        // one another.
        const RectCLASS rcBack(30, 322, 60, 336);
        const RectCLASS rcForward(420, 322, 450, 336);
        // The same rectangle sizes the picture here and places the arrow's item later, so the two
        // cannot drift apart.
        const QuorID    idBack = Block(rcBack, {120, 40, 40});
        const QuorID    idForward = Block(rcForward, {40, 40, 120});

        // Each step is an id and the work that adds the object there. Nothing is added while the
        // list is filled, so the order of the add calls below does not matter.
        std::vector<std::pair<QuorID, std::function<void()>>> steps;
        auto                                                  add = [&steps](QuorID id, std::function<void()> step) { steps.emplace_back(id, std::move(step)); };
        add(nidPHONE_DISPLAY, [this] {
            (void)AddItem(m_ids.phoneLayout, nidPHONE_DISPLAY, {RectCLASS(118, 76, 362, 98), 4, 0});
        });
        add(nidINTERFACE_ASSET_LIST, [this] { AddPhoneBook(); });
        // One step adds both pages under the left page's id, so the right page's id must be the
        // higher one and come before the id of the next step.
        add(nidJOURNAL_LEFT_PAGE, [this] {
            (void)AddItem(m_ids.journalLayout, nidJOURNAL_LEFT_PAGE, {RectCLASS(30, 70, 230, 320), 4, 0});
            (void)AddItem(m_ids.journalLayout, nidJOURNAL_RIGHT_PAGE, {RectCLASS(250, 70, 450, 320), 4, 0});
        });
        add(ulJournalAssetList, [this] { AddPages(ulJournalAssetList, "Entry", m_plan.journalEntries); });
        // The key of this step stands for all beeps, which AddBeeps adds in one go. Without a file
        // the step is left out and no beep asset exists.
        if (!m_plan.beepFile.empty())
            add(aidPHONE_BEEPS[1], [this] { AddBeeps(); });
        add(nidBIBLE_LEFT_PAGE, [this, rcBack, rcForward, idBack, idForward] {
            (void)AddItem(m_ids.bibleLayout, nidBIBLE_LEFT_PAGE, {RectCLASS(30, 70, 230, 315), 4, 0});
            (void)AddItem(m_ids.bibleLayout, nidBIBLE_RIGHT_PAGE, {RectCLASS(250, 70, 450, 315), 4, 0});
            (void)AddItem(m_ids.bibleLayout, nidBIBLE_BACK_ARROW, {rcBack, 4, idBack});
            (void)AddItem(m_ids.bibleLayout, nidBIBLE_FORWARD_ARROW, {rcForward, 4, idForward});
        });
        add(nidBibleAssetList, [this] { AddPages(nidBibleAssetList, "Verse", m_plan.biblePages); });
        // Row i of the dialling table gets number i of kPhoneDialNumbers, so that array needs at
        // least as many entries as the table has rows.
        for (size_t i = 0; i < arPHONE_DIAL_TABLE.size(); ++i)
            add(arPHONE_DIAL_TABLE[i].idNumber, [this, i] { AddText(arPHONE_DIAL_TABLE[i].idNumber, kPhoneDialNumbers[i]); });
        std::vector<PhonePairCLASS> pairs(aprPHONE_KEYS.begin(), aprPHONE_KEYS.end());
        // Rows may share an answer pair. The copies are collected here and dropped again by the
        // removal of equal ids below.
        for (const PhoneDialRowCLASS& row : arPHONE_DIAL_TABLE)
            pairs.push_back(row.prAnswer);
        pairs.insert(pairs.end(), {prPHONE_ENTER, prPHONE_CALL_PLACED, prPHONE_REFUSED, prPHONE_OTHER_AREA, prPHONE_REPLY_1, prPHONE_REPLY_3, prPHONE_REPLY_6, {nidPDA_ESCAPE_TRIGGER, nidPDA_ESCAPE_LIST}, {nidPDA_ESCAPE_TRIGGER_1, nidPDA_ESCAPE_LIST_1}});
        for (const PhonePairCLASS& pair : pairs)
            add(pair.idTrigger, [this, pair] { AddPair(pair); });
        // Each id once, in ascending order, as the databases hand them out.
        std::sort(steps.begin(), steps.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // The sort is not stable, so which of several steps with one id survives is open. Steps
        // that share an id must therefore do the same work.
        steps.erase(std::unique(steps.begin(), steps.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
                    steps.end());
        for (const auto& step : steps)
            step.second();
    }

private:
    QuorID AddLayout(const char* name)
    {
        tPersistentRef<SLIFaceLayoutCLASS> layout(new SLIFaceLayoutCLASS(name, "", &m_world.Data()));
        (void)m_world.Check(m_world.Data().AddSLObject(layout.m_pObject) != FALSE, std::string("adding layout ") + name);
        return layout->getID();
    }

    // The list of a colour block of the rectangle's size.
    QuorID Block(const RectCLASS& rc, const Rgb& rgb)
    {
        tPersistentRef<SLAssetRefCLASS> block(SLAssetRefCLASS::Create());
        // Only the size comes from the rectangle. The block starts at 0, 0, and the item's hot
        // spot says where it lies on the screen.
        block->SetColor(rgb, RectCLASS(0, 0, rc.GetWidth(), rc.GetHeight()));
        return m_world.AddAssetRefList({m_world.Add(block)});
    }
    QuorID AddBlockItem(QuorID idLayout, const RectCLASS& rc, ULONG z, const Rgb& rgb)
    {
        // The argument is evaluated before the call, so the picture and its list take their ids
        // ahead of the item's.
        return AddItem(idLayout, 0, {rc, z, Block(rc, rgb)});
    }

    // An item of the layout under the id (0: the next), enabled.
    QuorID AddItem(QuorID idLayout, QuorID id, const PhoneItemPlan& plan)
    {
        // The reservation has to stand directly before the add, so that the item is the next
        // object to be given an id; the check after the add confirms it.
        if (id != 0)
            m_world.ReserveID(kSLInterfaceItemClass, id);
        tPersistentRef<SLInterfaceItemCLASS> item(SLInterfaceItemCLASS::Create());
        tPersistentRef<SLIFaceLayoutCLASS>   layout = m_world.Find<SLIFaceLayoutCLASS>(kSLIFaceLayoutClass, idLayout);
        (void)m_world.Check(m_world.Data().AddSLObject(item.m_pObject, layout.m_pObject) != FALSE, "adding an item");
        if (id != 0)
            Expect(*item.m_pObject, id);
        item->SetZOrder(plan.z);
        SLHotSpotStashCLASS stash;
        stash.SetRect(plan.rc);
        item->SetHotSpotStash(stash);
        // A text item passes 0 and keeps no asset list, so the display and the page items are made
        // without a picture.
        if (plan.idBlock != 0)
            item->SetAssetRefListDbId(plan.idBlock);
        (void)m_actions.AddEnabled(*item.m_pObject, TRUE);
        return item->getID();
    }

    QuorID AddText(QuorID id, const char* text)
    {
        // With id 0 the text takes the next free id, as the phone book and the pages do; the
        // dialling table passes its fixed ids.
        if (id != 0)
            m_world.ReserveID(kSLAssetRefClass, id);
        tPersistentRef<SLAssetRefCLASS> ref(SLAssetRefCLASS::Create());
        ref->SetString(StrCLASS(text), Rgb{0, 0, 0}, RectCLASS());
        const QuorID idAdded = m_world.Add(ref);
        if (id != 0)
            Expect(*ref.m_pObject, id);
        return idAdded;
    }

    // A list item outside every layout listing the texts.
    void AddList(QuorID idItem, const std::vector<QuorID>& texts)
    {
        // The list is added before the reservation, so that the first object after it is the item.
        // The texts and their list take ids on the way, so the gap below idItem must have room for
        // them.
        const QuorID idList = m_world.AddAssetRefList(texts);
        m_world.ReserveID(kSLInterfaceItemClass, idItem);
        tPersistentRef<SLInterfaceItemCLASS> item(SLInterfaceItemCLASS::Create());
        m_world.Add(item);
        Expect(*item.m_pObject, idItem);
        item->SetAssetRefListDbId(idList);
    }

    void AddPhoneBook()
    {
        std::vector<QuorID> entries;
        entries.reserve(kPhoneBookEntries.size());
        for (const char* entry : kPhoneBookEntries)
            entries.push_back(AddText(0, entry));
        // Index 2 is the third entry. It stays in the list beside the others and is only switched
        // off by its enable record, so the list still has four members.
        m_ids.hiddenEntry = entries[2];
        tPersistentRef<SLAssetRefCLASS> hidden = m_world.Find<SLAssetRefCLASS>(kSLAssetRefClass, m_ids.hiddenEntry);
        (void)m_actions.AddEnabled(*hidden.m_pObject, FALSE);
        AddList(nidINTERFACE_ASSET_LIST, entries);
    }

    void AddPages(QuorID idItem, const char* word, ULONG ulCount)
    {
        std::vector<QuorID> pages;
        pages.reserve(ulCount);
        for (ULONG i = 0; i < ulCount; ++i) {
            // Numbering starts at 0, so three Bible pages read "Verse 0" to "Verse 2". A count of
            // 0 still adds the list item, with an empty list.
            const std::string text = std::string(word) + " " + std::to_string(i) +
                                     ": the tide turned at the old pier, and the lamps along the quay went dark.";
            pages.push_back(AddText(0, text.c_str()));
        }
        AddList(idItem, pages);
    }

    void AddBeeps()
    {
        std::vector<QuorID> ids(aidPHONE_BEEPS.begin(), aidPHONE_BEEPS.end());
        std::sort(ids.begin(), ids.end());
        // Several beeps may name the same id. Each distinct id gets one asset, added in ascending
        // order, and they all play the plan's file.
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        for (const QuorID id : ids) {
            auto beep = AddNew<SLAssetRefCLASS>(kSLAssetRefClass, id);
            beep->SetFile(m_plan.beepFile.c_str());
        }
    }

    // The trigger, then its action list with one empty script-function call.
    void AddPair(const PhonePairCLASS& pair)
    {
        auto trigger = AddNew<SLTriggerCLASS>(kSLTriggerClass, pair.idTrigger);
        // The action list hangs on the trigger, so the trigger must exist first; only then is the
        // list's own id reserved and used.
        auto list = Reserved(kSLActionListClass, pair.idActionList, [&] { return m_actions.AddActionList(*trigger.m_pObject); });
        (void)AddFunction(*list.m_pObject, "");
    }

    const PhoneScreensPlan& m_plan;
    PhoneScreensIds&        m_ids;
};

}  // namespace

void AddPhoneScreens(GameWorldWriter& world, const PhoneScreensPlan& plan, PhoneScreensIds& ids)
{
    PhoneScreensWriter(world, plan, ids).Write();
}

}  // namespace titlewriter
