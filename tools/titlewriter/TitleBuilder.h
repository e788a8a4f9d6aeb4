#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "tools/titlewriter/GameWorldWriter.h"

namespace titlewriter {

// The letterbox of the views is (20, 90) to (620, 330); the links' hot
// spots lie on its sides, in the middle, along its top and along its foot.
inline const RectCLASS rcLEFT_EDGE(20, 90, 140, 330);
inline const RectCLASS rcRIGHT_EDGE(500, 90, 620, 330);
inline const RectCLASS rcMIDDLE(260, 150, 380, 270);
inline const RectCLASS rcTOP(260, 90, 380, 140);
inline const RectCLASS rcFOOT(140, 290, 500, 330);

// The view directions: ahead, right and left.
inline constexpr LONG lAHEAD = 1;
inline constexpr LONG lRIGHT = 3;
inline constexpr LONG lLEFT = 7;

// A cursor's picture: a file of the title and the point of the picture that
// lies on the mouse. Without a file the cursor has no picture.
struct CursorPicture {
    const char* file = nullptr;
    PointCLASS  attach;
};

// The ids of a title's default cursors and hot spots: the three
// navigation hot spots and the explorable cursor.
struct DefaultIds {
    QuorID cursors = 0;
    QuorID hotSpots = 0;
    QuorID cursorExplore = 0;
    QuorID navLeft = 0;  // hot spot, with its cursor
    QuorID cursorLeft = 0;
    QuorID navRight = 0;
    QuorID cursorRight = 0;
    QuorID navForward = 0;
    QuorID cursorForward = 0;
    QuorID cursorCharacter = 0;  // the characters' default cursor; 0: none
};

// The pictures of the four navigation cursors and the characters' one.
struct DefaultPictures {
    CursorPicture explore;
    CursorPicture left;
    CursorPicture right;
    CursorPicture forward;
    CursorPicture character;
};

// One question of a character: its id and caption, whether clicking it
// keeps it in the history, whether it is enabled, and its answer clip.
struct QuestionPlan {
    QuorID      id;
    const char* text;
    Boolean     kept;
    Boolean     enabled;
    const char* answerFile;
};

// A character standing in a view: its hot spot (screen coordinates), its
// questions, each playing the opening clip and then its answer, the idea
// map that gives one question to an idea icon, and the seven dialog
// graphics (colour rectangles; the two tabs of the size given) that the
// view's "Object Activation" trigger registers.
struct CharacterPlan {
    QuorID                    charView = 0;
    RectCLASS                 hotSpot;
    QuorID                    conversations = 0;
    const char*               openingFile = "";
    std::vector<QuestionPlan> questions;
    QuorID                    ideaMaps = 0;
    QuorID                    ideaIcon = 0;
    QuorID                    ideaQuestion = 0;
    // The idea icon's picture, a colour rectangle of the size (none when
    // empty).
    RectCLASS ideaPicture;
    QuorID    dialogGraphics = 0;  // the first of seven ids
    LONG      dialogWidth = 0;
    LONG      dialogHeight = 0;
    // The colours of the talk tab, on which the player draws the questions
    // in light grey, and of the history tab, on which it draws the asked
    // ones in blue.
    SLAssetRefCLASS::RgbBytes talkTab{236, 224, 200};
    SLAssetRefCLASS::RgbBytes historyTab{200, 216, 236};
};

// A link as added: the link and its enable record.
struct AddedNav {
    tPersistentRef<SLNavCLASS>     nav;
    tPersistentRef<SLEnabledCLASS> enabled;
};

// What a title's writer builds its world with: every object it names is
// added under the id its constants header gives it (the writer checks
// each), the others follow.
class TitleBuilder {
public:
    explicit TitleBuilder(GameWorldWriter& world) : m_world(world), m_places(world), m_values(world), m_actions(world)
    {
    }

protected:
    // The object the function adds, made to carry the id.
    template <class Make>
    std::invoke_result_t<Make> Reserved(LONG classID, QuorID id, Make make)
    {
        m_world.ReserveID(classID, id);
        auto object = make();
        Expect(*object.m_pObject, id);
        return object;
    }

    // A new object of the class, added under the id.
    template <class T>
    tPersistentRef<T> AddNew(LONG classID, QuorID id)
    {
        return Reserved(classID, id, [this] {
            tPersistentRef<T> object(T::Create());
            m_world.Add(object);
            return object;
        });
    }

    void Expect(const CQuorPersist& object, QuorID id);
    // The places, each under its id.
    tPersistentRef<SLNodeCLASS>      AddNode(SLTitleCLASS& title, QuorID id, const char* name);
    tPersistentRef<SLLocationCLASS>  AddLocation(SLNodeCLASS& node, QuorID id, const char* name);
    tPersistentRef<SLViewPointCLASS> AddViewPoint(SLLocationCLASS& location, QuorID id, const char* name);
    // A view of the direction playing the movie file.
    tPersistentRef<SLViewCLASS> AddView(SLViewPointCLASS& point, QuorID id, LONG direction, const char* movie);
    // A cursor whose one image reference names the picture's file, or no
    // file (asset format 0) without a picture.
    void AddCursor(QuorID id, const char* name, const CursorPicture& picture = {});
    // The four navigation cursors ("Turn Left", "Turn Right", "Forward",
    // "Explore"), with the pictures given (none by default), and the default
    // cursors and hot spots that use them.
    void AddDefaults(const DefaultIds& ids, const DefaultPictures& pictures = {});
    // The start movie playing the file, then the start trigger list with
    // its one "Object Activation" trigger, which runs the preference
    // registrations and starts a new game at the start place.
    void AddStart(SLTitleCLASS& title, QuorID idMovie, const char* file, QuorID idList, QuorID idTrigger);
    // A link whose own hot spot takes the id before the link's.
    AddedNav AddNav(SLViewCLASS& from, const SLViewCLASS& to, const RectCLASS& rect, QuorID cursor, QuorID id,
                    Boolean enabled = TRUE);
    // The character in the view, as the plan gives it.
    void AddCharacter(SLViewCLASS& view, const CharacterPlan& character);
    // A trigger of the event kind in the owner's trigger list (made on
    // first use), with its action list; the trigger's id goes to pidTrigger
    // when given.
    template <class Owner>
    tPersistentRef<SLActionListCLASS> AddTrigger(Owner& owner, BYTE kind, QuorID* pidTrigger = nullptr)
    {
        tPersistentRef<SLTriggerListCLASS> list(owner.GetTriggerList());
        if (list.m_pObject == nullptr) {
            list = tPersistentRef<SLTriggerListCLASS>(SLTriggerListCLASS::Create());
            m_world.Add(list);
            owner.SetTriggerListDbId(list->getID());
        }
        auto trigger = m_values.AddTrigger(*list.m_pObject, kind);
        if (pidTrigger != nullptr)
            *pidTrigger = trigger->getID();
        return m_actions.AddActionList(*trigger.m_pObject);
    }
    // A "C++ Function" action calling the script function with the
    // arguments.
    tPersistentRef<SLActionCLASS> AddFunction(SLActionListCLASS& list, const char* name,
                                              const std::vector<SLOperandCLASS>& args = {});

    GameWorldWriter& m_world;
    GameWorldPlaces  m_places;
    GameWorldValues  m_values;
    GameWorldActions m_actions;
};

// Writes an installed title into the folder (made when missing): its two
// databases built by the function, the numbered error texts, the game
// texts, the fonts, the install marker and the asset files copied from the
// source folder. Answers false with every fault in the failures.
[[nodiscard]] bool WriteTitleFolder(const std::filesystem::path& folder, const std::filesystem::path& assetFolder,
                                    const std::function<void(GameWorldWriter&)>& build,
                                    const std::map<std::uint32_t, std::string>&  gameTexts,
                                    const std::vector<std::string>& assets, std::vector<std::string>& failures);

}  // namespace titlewriter
