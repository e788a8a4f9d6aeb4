/*
 * Writes the stored data of an e-mail screen, a PDA and a notepad into a game world: layouts,
 * items, texts, lists, variables and enable records. The Plan functions add nothing to the world;
 * they queue closures, in a map keyed by fixed id and in a list for work that needs those objects
 * to exist. Write runs the map in ascending id order, then the list, and goes on to the variables,
 * enable records, messages and replies. When a click is given, its link is added before all else
 * and the calls that open the e-mail screen come last.
 */
#include "tools/titlewriter/MailScreens.h"

#include <functional>
#include <map>
#include <string>

#include "engine/screens/EngineIFaceEmailIDs.h"
#include "engine/screens/EngineIFaceNotepadIDs.h"
#include "engine/screens/EngineIFacePDAIDs.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLEventKindCLASS.h"
#include "gamedata/SLOperandCLASS.h"
#include "gamedata/SLHotSpotCLASS.h"
#include "gamedata/SLIFaceLayoutCLASS.h"
#include "gamedata/SLInterfaceItemCLASS.h"
#include "tools/titlewriter/TitleBuilder.h"

namespace titlewriter {

namespace {

namespace mail = mailscreens;

using Rgb = SLAssetRefCLASS::RgbBytes;

// The colours of the panels and of the marks.
constexpr Rgb rgbEMAIL_PANEL{214, 222, 206};
constexpr Rgb rgbPDA_PANEL{188, 204, 176};
constexpr Rgb rgbNOTEPAD_PANEL{236, 226, 180};
constexpr Rgb rgbCHECK{150, 40, 40};
constexpr Rgb rgbREAD{40, 110, 40};
constexpr Rgb rgbBUTTON{46, 107, 140};

constexpr LONG lROW = 18;  // the height of a row

// The order of the table does not matter, since each entry is planned under its id and the ids are
// sorted before anything is added.
struct TextAsset {
    QuorID      id;
    const char* text;
};

// The invented texts at the fixed ids.
const TextAsset kTexts[] = {
    {42906, "NORA VANCE\nHARBOR ARCHIVE\n206 555 0141"},
    {42908, "OTIS BRAND\nNIGHT DESK\n206 555 0177"},
    {45282, "IRIS MOLL\nCITY LAB\n206 555 0108"},
    {45284, "ABEL CROSS"},
    {45290, "BETH ORLOV"},
    {45294, "CY DUNMORE"},
    {45296, "DELL PRATT"},
    {45298, "EDDA KLINE"},
    {45300, "FINN SORREL"},
    {45304, "GUS HALLORAN"},
    {61766, "Edda says the ferry log was altered."},
    {61767, "Edda wants the dock photos before noon."},
    {61768, "Edda will not talk about the warehouse."},
    {61769, "Edda admits she saw the warehouse fire."},
    {61770, "Finn has the pier manifest."},
    {61771, "Abel remembers the second car."},
    {61772, "Edda found the insurance memo."},
    {61773, "Edda is leaving town tonight."},
    {61774, "Edda names the buyer."},
    {64037, "HANK VOSS"},
    {67073, "BETH ON DAY TWO"},
    {67075, "EDDA, DAY SIX"},
    {67077, "EDDA, DAY SEVEN"},
    {67079, "EDDA, DAY FIVE"},
    {67083, "FINN, DAY SEVEN"},
    {67085, "ABEL, DAY ELEVEN"},
    {67087, "EDDA, DAY TWENTY"},
    {67089, "EDDA, DAY TWENTY-TWO"},
    {67091, "EDDA, DAY SEVENTEEN"},
    {67431, "NO NOTE FOR THIS CONTACT"},
};

// The extra notes of days 2 and 4.
const QuorID kExtraNotes[] = {aidNOTEPAD_DAY2_NOTES[0], aidNOTEPAD_DAY2_NOTES[1], idNOTEPAD_DAY4_KEY};

// Collects the work first and does it afterwards, so that related objects can be described
// together although their ids lie far apart.
class MailScreensWriter : public TitleBuilder {
public:
    explicit MailScreensWriter(GameWorldWriter& world) : TitleBuilder(world) {}

    // Without a click, or with one that has no view, the screens' data is still written, but
    // neither the link nor the panel's opening calls are made.
    MailScreensMade Write(ULONG ulMessages, const MailClick* pClick)
    {
        if (pClick != nullptr && pClick->pView != nullptr) {
            // The link leads from the view back to the same view, so the click's visible effect
            // comes from the layout action added below.
            auto nav = AddNav(*pClick->pView, *pClick->pView, pClick->rect, pClick->idCursor, pClick->idNav);
            auto shown = AddTrigger(*nav.nav.m_pObject, SLEventKindCLASS::Event_MouseClick);
            auto display = m_actions.AddAction(*shown.m_pObject, SLActionCLASS::ActionType_Interface);
            // The action holds only the layout's id; the layout itself is added later, when the
            // fixed ids are worked through.
            display->SetInterfaceLayout(mail::kEmailLayout);
            display->SetInterfaceOperation(0);
        }
        // The four planning calls leave the world untouched, and the map sorts what they plan, so
        // the ids need not be planned in order.
        PlanLayouts();
        PlanItems();
        PlanTexts();
        PlanNotepad();
        // Ascending order keeps each new id above the planned ones before it and puts a layout
        // ahead of its panel: 30000, then 30010, then 30100.
        for (auto& [id, add] : m_fixed)
            add();
        // Colours and lists take whatever ids the database gives next. Run any earlier, they could
        // land on an id still planned for a fixed object, and the items they look up might not
        // exist yet.
        for (auto& later : m_later)
            later();
        AddVariables();
        AddEnableRecords();
        MailScreensMade made;
        // Messages have no fixed ids, so they too wait until the fixed ones are placed. A count of
        // 0 leaves the vector empty.
        for (ULONG i = 0; i < ulMessages; ++i)
            made.messages.push_back(AddText(Message(i)));
        for (ULONG i = 0; i < aidEMAIL_RESPONDERS.size(); ++i)
            made.pageReplies.push_back(AddText(Reply(i)));
        // The reply item was planned without a list, because the ids of the replies are known only
        // now.
        SetList(aNOTEPAD_PAGES[0].idReplies, made.pageReplies);
        if (pClick != nullptr && pClick->pView != nullptr)
            AddOpening(made);
        return made;
    }

private:
    // The index counts from 0 but the text from 1: index 0 gives "MESSAGE 1", "FROM: DESK 1", "RE:
    // CASE FILE 1" and the body. Keep the FROM and RE lines second and third, where the inbox
    // headers are taken from.
    static std::string Message(ULONG i)
    {
        const std::string n = std::to_string(i + 1);
        return "MESSAGE " + n + "\nFROM: DESK " + n + "\nRE: CASE FILE " + n + "\nThe file " + n +
               " is on its way.";
    }
    // Unlike the messages, replies carry the index unchanged, so contact 0 gets "REPLY 0" and the
    // number matches its position in pageReplies.
    static std::string Reply(ULONG i)
    {
        const std::string n = std::to_string(i);
        return "REPLY " + n + "\nFROM: CONTACT " + n + "\nRE: YOUR NOTES\nThanks for the notes.";
    }

    // The text gets the next free id, so this must not be used for a text that code knows by a
    // fixed one; PlanText serves those.
    QuorID AddText(const std::string& text)
    {
        tPersistentRef<SLAssetRefCLASS> ref(SLAssetRefCLASS::Create());
        ref->SetString(StrCLASS(text.c_str()), Rgb{0, 0, 0}, RectCLASS());
        return m_world.Add(ref);
    }
    // Only the size of the rectangle is used. The colour's own area starts at 0, 0, wherever the
    // item lies.
    QuorID AddColour(const Rgb& rgb, const RectCLASS& rc)
    {
        tPersistentRef<SLAssetRefCLASS> ref(SLAssetRefCLASS::Create());
        ref->SetColor(rgb, RectCLASS(0, 0, LONG(rc.GetWidth()), LONG(rc.GetHeight())));
        return m_world.Add(ref);
    }
    // A missing item is reported and skipped before any list is made, so no list is left without
    // an owner.
    void SetList(QuorID idItem, const std::vector<QuorID>& refs)
    {
        auto item = m_world.Find<SLInterfaceItemCLASS>(kSLInterfaceItemClass, idItem);
        if (m_world.Check(item.m_pObject != nullptr, "item " + std::to_string(idItem)))
            item->SetAssetRefListDbId(m_world.AddAssetRefList(refs));
    }

    // A layout at the id.
    void PlanLayout(QuorID id, const char* name)
    {
        // The name is kept as a pointer until the closure runs, so it must outlive the planning
        // call, as a string literal does.
        m_fixed[id] = [this, id, name] {
            // The layout's name objects come first, below its id.
            tPersistentRef<SLIFaceLayoutCLASS> layout(new SLIFaceLayoutCLASS(name, "", &m_world.Data()));
            (void)Reserved(kSLIFaceLayoutClass, id, [&] {
                (void)m_world.Check(m_world.Data().AddSLObject(layout.m_pObject) != FALSE, name);
                return layout;
            });
        };
    }
    // An item of the layout (0: of none) over the rectangle, at the depth,
    // showing a colour (none without one).
    void PlanItem(QuorID id, QuorID idLayout, const RectCLASS& rc, ULONG ulZ = 1, const Rgb* pColour = nullptr)
    {
        // The layout is looked up when the closure runs, so its id must be lower than the item's.
        // If it is not found, as with 0, the item is added on its own and nothing is reported.
        m_fixed[id] = [this, id, idLayout, rc, ulZ] {
            auto item = Reserved(kSLInterfaceItemClass, id, [&] {
                tPersistentRef<SLInterfaceItemCLASS> made(SLInterfaceItemCLASS::Create());
                auto                                 layout = m_world.Find<SLIFaceLayoutCLASS>(kSLIFaceLayoutClass, idLayout);
                if (layout.m_pObject != nullptr)
                    (void)m_world.Data().AddSLObject(made.m_pObject, layout.m_pObject);
                else
                    m_world.Add(made);
                return made;
            });
            item->SetZOrder(ulZ);
            SLHotSpotStashCLASS stash;
            stash.SetRect(rc);
            item->SetHotSpotStash(stash);
        };
        if (pColour != nullptr) {
            // The colour is copied because the closure runs after this call has returned, when the
            // caller's pointer may no longer hold.
            const Rgb rgb = *pColour;
            m_later.emplace_back([this, id, rgb, rc] { SetList(id, {AddColour(rgb, rc)}); });
        }
    }
    // The text is held by value, since callers pass temporaries such as the numbered notes.
    void PlanText(QuorID id, std::string text)
    {
        m_fixed[id] = [this, id, text] {
            (void)Reserved(kSLAssetRefClass, id, [&] {
                tPersistentRef<SLAssetRefCLASS> ref(SLAssetRefCLASS::Create());
                ref->SetString(StrCLASS(text.c_str()), Rgb{0, 0, 0}, RectCLASS());
                m_world.Add(ref);
                return ref;
            });
        };
    }
    // Rows are always lROW apart, while height sets only how tall each one is. With top 50 and
    // height 10, row 2 runs from 50 + 2 * 18 = 86 to 96.
    template <size_t N>
    void PlanColumn(const std::array<QuorID, N>& ids, QuorID idLayout, LONG left, LONG top, LONG right,
                    LONG height, const Rgb* pColour = nullptr)
    {
        for (size_t r = 0; r < N; ++r) {
            const LONG y = top + LONG(r) * lROW;
            PlanItem(ids[r], idLayout, RectCLASS(left, y, right, y + height), 1, pColour);
        }
    }

    // The screens fit a window of 480 by 360.
    void PlanLayouts()
    {
        PlanLayout(mail::kEmailLayout, "E-mail");
        // Panels are given depth 10 while the items over them keep 1, so the two never share a
        // depth.
        PlanItem(mail::kEmailPanel, mail::kEmailLayout, RectCLASS(10, 40, 470, 350), 10, &rgbEMAIL_PANEL);
        PlanLayout(mail::kPDALayout, "PDA");
        PlanItem(mail::kPDAPanel, mail::kPDALayout, RectCLASS(120, 100, 360, 260), 10, &rgbPDA_PANEL);
        PlanLayout(mail::kNotepadLayout, "Notepad");
        PlanItem(mail::kNotepadPanel, mail::kNotepadLayout, RectCLASS(40, 50, 440, 340), 10, &rgbNOTEPAD_PANEL);
    }

    void PlanItems()
    {
        // The inbox: eight rows of two header lines and a read mark.
        PlanColumn(aidINBOX_FIRST, mail::kEmailLayout, 20, 46, 230, lROW);
        PlanColumn(aidINBOX_SECOND, mail::kEmailLayout, 236, 46, 440, lROW);
        // The marks start 4 below the top of their row and are 10 high, which centres them in its
        // 18: 4 + 10 + 4.
        PlanColumn(aidINBOX_READ, mail::kEmailLayout, 448, 50, 460, 10, &rgbREAD);
        // The address pages: To and Cc with their check marks, the chosen
        // recipients and the PDA's one recipient.
        PlanColumn(aidEMAIL_TO_ROWS, mail::kEmailLayout, 36, 196, 150, lROW);
        PlanColumn(aidEMAIL_TO_CHECKS, mail::kEmailLayout, 20, 200, 30, 10, &rgbCHECK);
        PlanColumn(aidEMAIL_CC_ROWS, mail::kEmailLayout, 176, 196, 290, lROW);
        PlanColumn(aidEMAIL_CC_CHECKS, mail::kEmailLayout, 160, 200, 170, 10, &rgbCHECK);
        // The three blocks start 54 apart, at 196, 250 and 304, which leaves room for three rows
        // of 18 in each.
        PlanColumn(aidEMAIL_TO_SHOWN, mail::kEmailLayout, 310, 196, 460, lROW);
        PlanColumn(aidEMAIL_CC_SHOWN, mail::kEmailLayout, 310, 250, 460, lROW);
        PlanColumn(aidEMAIL_PDA_SHOWN, mail::kEmailLayout, 310, 304, 460, lROW);
        PlanItem(idEMAIL_ATTACH_NAME, mail::kEmailLayout, RectCLASS(20, 288, 150, 306));
        PlanItem(idEMAIL_ATTACH_TEXT, mail::kEmailLayout, RectCLASS(160, 288, 300, 306));
        PlanItem(mail::kReadPane, mail::kEmailLayout, RectCLASS(20, 310, 300, 346));
        PlanItem(idEMAIL_SEND_BUTTON, mail::kEmailLayout, RectCLASS(440, 326, 460, 346), 1, &rgbBUTTON);
        // This item belongs to no layout and has an empty rectangle; it exists to carry the list
        // of contacts.
        PlanItem(idEMAIL_CONTACT_LIST, 0, RectCLASS());
        m_later.emplace_back([this] { SetList(idEMAIL_CONTACT_LIST, {std::begin(mail::kContacts), std::end(mail::kContacts)}); });
        // The PDA's card and its list of cards.
        PlanItem(idPDA_CARD, mail::kPDALayout, RectCLASS(136, 116, 344, 244));
        PlanItem(idPDA_ADDRESS_LIST, 0, RectCLASS());
        m_later.emplace_back([this] { SetList(idPDA_ADDRESS_LIST, {std::begin(mail::kCards), std::end(mail::kCards)}); });
        // The notepad's items.
        PlanItem(idNOTEPAD_SCROLL, mail::kNotepadLayout, RectCLASS(60, 100, 420, 330));
        PlanItem(idNOTEPAD_DAY_NUMBER, mail::kNotepadLayout, RectCLASS(60, 66, 110, 84));
        PlanItem(idNOTEPAD_LABEL, mail::kNotepadLayout, RectCLASS(120, 66, 380, 84));
        PlanItem(idNOTEPAD_FORWARD, mail::kNotepadLayout, RectCLASS(400, 66, 420, 84), 1, &rgbBUTTON);
    }

    // Texts go into the same map as items, so the two kinds are added interleaved by id.
    void PlanTexts()
    {
        for (const TextAsset& text : kTexts)
            PlanText(text.id, text.text);
    }

    // The 23 pages, each with its key note (the last with a note of its
    // own), day 2 and day 4 with their extra notes, and the first page's
    // reply item.
    void PlanNotepad()
    {
        // The page index counts from 0 and the note's text from 1, so index 2, which gets the day
        // 2 extras, starts with "Note of page 3."
        for (size_t page = 0; page < aNOTEPAD_PAGES.size(); ++page) {
            const NotepadPage& plan = aNOTEPAD_PAGES[page];
            const QuorID       idNote = plan.idKeyNote != 0 ? plan.idKeyNote : mail::kLastPageNote;
            PlanText(idNote, "Note of page " + std::to_string(page + 1) + ".");
            PlanItem(plan.idItem, 0, RectCLASS());
            std::vector<QuorID> notes{idNote};
            if (page == 2)
                notes.insert(notes.end(), aidNOTEPAD_DAY2_NOTES.begin(), aidNOTEPAD_DAY2_NOTES.end());
            if (page == 4)
                notes.push_back(idNOTEPAD_DAY4_KEY);
            // The plan and the notes are copied into the closure, because the vector ends with
            // this pass of the loop.
            m_later.emplace_back([this, plan, notes] { SetList(plan.idItem, notes); });
        }
        for (const QuorID idNote : kExtraNotes)
            PlanText(idNote, "Extra note " + std::to_string(idNote) + ".");
        PlanItem(aNOTEPAD_PAGES[0].idReplies, 0, RectCLASS());
    }

    // The panel's activation opens the screen on the first messages.
    void AddOpening(const MailScreensMade& made)
    {
        // Needs the panel and the message ids, so it can run only after both have been made.
        auto panel = m_world.Find<SLInterfaceItemCLASS>(kSLInterfaceItemClass, mail::kEmailPanel);
        if (!m_world.Check(panel.m_pObject != nullptr, "the e-mail panel"))
            return;
        auto opened = AddTrigger(*panel.m_pObject, SLEventKindCLASS::Event_ObjectActivation);
        (void)AddFunction(*opened.m_pObject, "EmailInit", {Char('x')});
        // With fewer than three messages, only those that exist are sent.
        for (size_t i = 0; i < 3 && i < made.messages.size(); ++i)
            (void)AddFunction(*opened.m_pObject, "SendEmail", {Number(made.messages[i])});
        (void)AddFunction(*opened.m_pObject, "EmailFlushMess");
        SLOperandCLASS shown;
        // The operand names the variable instead of holding a message id as the SendEmail operands
        // do.
        shown.SetVariable(mail::kVarShownMessage);
        (void)AddFunction(*opened.m_pObject, "DisplayInBox", {shown});
        (void)AddFunction(*opened.m_pObject, "DisplayAddrs", {Char('T')});
    }
    static SLOperandCLASS Number(ULONG ulValue)
    {
        SLOperandCLASS operand;
        operand.SetNumber(ulValue);
        return operand;
    }
    static SLOperandCLASS Char(CHAR ch)
    {
        SLOperandCLASS operand;
        operand.SetChar(ch);
        return operand;
    }

    void AddVariables()
    {
        // AddWithID needs each id to lie above those already handed out, so kVariables must stay
        // in ascending order. These ids may lie below the static ones because variables live in
        // the dynamic database.
        for (const QuorID id : mail::kVariables) {
            tPersistentRef<SLVariableCLASS> variable(SLVariableCLASS::Create());
            variable->SetName(("Story " + std::to_string(id)).c_str());
            m_world.AddWithID(variable, id);
            variable->SetLong(0, &m_world.Data());
        }
    }

    // The items the screens show and hide start hidden; the two cards the
    // game enables and disables start enabled.
    void AddEnableRecords()
    {
        std::vector<QuorID> hidden{idEMAIL_SEND_BUTTON, idNOTEPAD_FORWARD};
        // Listing both arrays this way compiles only while they have the same type, and so the
        // same length.
        for (const auto* pColumn : {&aidEMAIL_TO_CHECKS, &aidEMAIL_CC_CHECKS})
            hidden.insert(hidden.end(), pColumn->begin(), pColumn->end());
        hidden.insert(hidden.end(), aidINBOX_READ.begin(), aidINBOX_READ.end());
        for (const QuorID id : hidden) {
            auto item = m_world.Find<SLInterfaceItemCLASS>(kSLInterfaceItemClass, id);
            if (m_world.Check(item.m_pObject != nullptr, "item " + std::to_string(id)))
                (void)m_actions.AddEnabled(*item.m_pObject, FALSE);
        }
        for (const QuorID id : {idPDA_CARD_EXTRA_1, idPDA_CARD_EXTRA_2}) {
            auto card = m_world.Find<SLAssetRefCLASS>(kSLAssetRefClass, id);
            if (m_world.Check(card.m_pObject != nullptr, "card " + std::to_string(id)))
                (void)m_actions.AddEnabled(*card.m_pObject, TRUE);
        }
    }

    // Each id has one entry: planning an id again replaces the earlier closure without a report.
    std::map<QuorID, std::function<void()>> m_fixed;  // added in ascending id order
    std::vector<std::function<void()>>      m_later;  // then the lists
};

}  // namespace

MailScreensMade WriteMailScreens(GameWorldWriter& world, ULONG ulMessages, const MailClick* pClick)
{
    // A writer serves one call, since its queued closures stay in place after they run and a
    // second Write would add the same ids again.
    return MailScreensWriter(world).Write(ulMessages, pClick);
}

}  // namespace titlewriter
