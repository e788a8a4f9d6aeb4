#pragma once

// A game session for the tests: a title built with the game-world builder
// and installed on drive G:, the data folder on drive S:, the application's
// message kernel, the engine game state, the game object and recording
// links that make plain engine objects for what play starts with.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/EngineGameCLASS.h"
#include "engine/app/EngineGameLinksCLASS.h"
#include "engine/app/EngineGameStateCLASS.h"
#include "engine/app/EngineMessageKernelCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/EngineObjectCLASS.h"
#include "engine/kernel/MessageBlocking.h"
#include "engine/kernel/MessageListCLASS.h"
#include "gamedata/SLGameStateCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "host/Host.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/platform/PlatformText.h"
#include "tests/support/GameWorldBuilder.h"

namespace sessiontest {

// Turns the application's loop until no game control, disc swap or message
// waits; false when it has not settled within the limit.
inline bool SettleFrames(SLEngineAppCLASS& app, int limit = 20)
{
    auto pending = [&app] {
        return MessageListCLASS::IsGameControlPending() || MessageListCLASS::IsDiscSwapPending() ||
               app.EngineController()->HasMessages();
    };
    for (int i = 0; i < limit && pending(); ++i)
        app.Idle();
    return !pending();
}

using Log = std::vector<std::string>;

// An engine object of a chosen kind wrapping a game-data object.
class PlainObject final : public EngineObjectCLASS {
public:
    PlainObject(EngineContextCLASS& context, LONG lKind, CQuorPersist* pObject, Log& log)
        : EngineObjectCLASS(context), m_lKind(lKind), m_log(log)
    {
        SetData(pObject, 0);
    }
    ~PlainObject() override { m_log.push_back("deleted " + std::to_string(m_lKind)); }
    LONG GetKind() const override { return m_lKind; }

    TimerRecord timer;  // for engine actions running a saved timer

private:
    LONG m_lKind;
    Log& m_log;
};

// An element of a kind without game data.
class PlainElement final : public EngineElementCLASS {
public:
    PlainElement(EngineContextCLASS& context, LONG lKind) : EngineElementCLASS(context), m_lKind(lKind) {}
    LONG GetKind() const override { return m_lKind; }

private:
    LONG m_lKind;
};

class RecordingLinks final : public EngineGameLinksCLASS {
public:
    // The place objects are made in the context (borrowed).
    explicit RecordingLinks(EngineContextCLASS& context) : m_context(context) {}

    // The enable records as the run-time enable state would keep them.
    std::vector<std::pair<QuorID, Boolean>> enableChanges;
    std::vector<RunningTimerCLASS>          timers;
    std::vector<ULONG>                      texts;     // numbers of the error texts shown
    std::vector<std::vector<std::string>>   textArgs;  // and the arguments of each
    std::vector<TimerRecord>                restoredTimers;
    Log                                     log;
    Log                                     saveSteps;  // the steps of a save, in order
    std::vector<std::string>                stopped;    // the files play stopped on
    bool                                    refuseEnableState = false;
    LONG                                    failPlaceKind = -1;  // its place objects raise the damaged-file error

    Boolean InitEnableState() override { return refuseEnableState ? FALSE : TRUE; }
    void    StopPlay(const FileSpecCLASS& fs) override { stopped.push_back(qfToStd(fs.GetFileName())); }

    void StorePhotos() override { saveSteps.push_back("store photos"); }
    void SaveEnableRecords() override
    {
        saveSteps.push_back("save enable records");
        for (const auto& [id, flag] : enableChanges) {
            tPersistentRef<SLEnabledCLASS> record(FindSLObject<SLEnabledCLASS>(kSLEnabledClass, id));
            if (record.m_pObject != nullptr)
                record->SetFlag(flag);
        }
    }
    StrCLASS ErrorText(ULONG ulNumber, const StrCLASS& scArg1, const StrCLASS& scArg2) override
    {
        texts.push_back(ulNumber);
        textArgs.emplace_back();
        for (const StrCLASS* pArg : {&scArg1, &scArg2})
            if (!pArg->IsEmpty())
                textArgs.back().push_back(qfToStd(*pArg));
        return EngineGameLinksCLASS::ErrorText(ulNumber, scArg1, scArg2);
    }
    StrCLASS FormatErrorText(ULONG ulNumber, std::span<const StrFormatArgCLASS> args) override
    {
        texts.push_back(ulNumber);
        textArgs.emplace_back();
        for (const StrFormatArgCLASS& arg : args)
            textArgs.back().push_back(arg.GetText() != nullptr ? std::string(arg.GetText())
                                                               : std::to_string(arg.GetWord()));
        return EngineGameLinksCLASS::FormatErrorText(ulNumber, args);
    }
    void                GetRunningTimers(std::vector<RunningTimerCLASS>& out) override { out = timers; }
    void                DeleteActionTimers() override { timers.clear(); }
    void                CloseMainWindow() override { log.push_back("close main window"); }
    void                RegPreferences(ULONG ulState) override { log.push_back("preferences " + std::to_string(ulState)); }
    void                ResetPresentation(Boolean bNewGame) override { log.push_back(bNewGame ? "head credits" : "no credits"); }
    EngineElementCLASS* CreatePlaceObject(LONG lKind, CQuorPersist& object, ULONG /*ulMovieMs*/) override
    {
        if (lKind == failPlaceKind)
            QuorCorrupt("place object", 0, lKind, "a place object that loads");
        return new PlainObject(m_context, lKind, &object, log);
    }
    EngineElementCLASS* CreateTimerAction(const TimerRecord& record) override
    {
        restoredTimers.push_back(record);
        return nullptr;
    }

private:
    EngineContextCLASS& m_context;
};

// Answers the kernel's questions from the session's kernel and game state.
class SessionHost final : public EngineKernelHostCLASS {
public:
    SessionHost(EngineMessageKernelCLASS& kernel, EngineGameStateCLASS& state) : m_kernel(kernel), m_state(state) {}
    SessionHost(const SessionHost&) = delete;
    SessionHost& operator=(const SessionHost&) = delete;

    EngineControllerCLASS* GetEngineController() override { return m_kernel.GetController(); }
    Boolean                IsRestoring() override { return m_state.IsRestoring(); }
    LONG                   GetTriggerMode() override { return m_state.GetTriggerMode(); }
    Boolean                ExchangeRestoring(Boolean bRestoring) override
    {
        restores.push_back(bRestoring);
        return m_state.ExchangeRestoring(bRestoring);
    }

    std::vector<Boolean> restores;

private:
    EngineMessageKernelCLASS& m_kernel;
    EngineGameStateCLASS&     m_state;
};

// One run of the engine: kernel, game state, game object and links.
struct Session {
    // The kernel, the services and the links borrow the host and the
    // context made after them, as the application's do.
    RecordingLinks            links{context};
    EngineMessageKernelCLASS  kernel{host, context};
    EngineActionServicesCLASS services{context};
    SessionHost               host{kernel, state};
    EngineContextCLASS        context{host, services};
    EngineGameStateCLASS      state{context};
    EngineGameCLASS           game{context, state, &links};

    Session()
    {
        game.SetFolders(StrCLASS("G:\\"), StrCLASS("S:\\"));
        game.Attach(kernel.GetController(), &kernel.MessageList());
    }
    ~Session()
    {
        kernel.ProcessMessages();
        MessageListCLASS::ClearPendingGameControl();
        MessageListCLASS::ClearPendingDiscSwap();
        ClearMessageBlocks();
        SuppressInputMessages(FALSE);
        game.Close();
        // Whatever is still live goes with the session.
        kernel.GetController()->ReleaseAll();
    }
    MessageListCLASS& Main() { return kernel.MessageList(); }

    // The per-frame steps that matter here, until nothing is pending: the
    // messages, a waiting disc swap (its start list delivered at once) and
    // the game control.
    void RunFrames(int limit = 50)
    {
        for (int i = 0; i < limit; ++i) {
            kernel.ProcessMessages();
            if (MessageListCLASS::IsDiscSwapPending()) {
                // The start list moves from the request to the main list.
                MessageListCLASS& start = MessageListCLASS::GetPendingDiscSwap()->GetMessages();
                for (ULONG m = 0; m < start.GetCount(); ++m)
                    (void)Main().InsertLast(start.PeekAt(m));
                (void)start.DeleteAll();
                MessageListCLASS::ClearPendingDiscSwap();
                continue;
            }
            if (!MessageListCLASS::IsGameControlPending())
                return;
            game.ResetGame();
        }
        ADD_FAILURE() << "frames did not settle";
    }
    // The id of the first live element of the kind, 0 when none.
    QuorID LiveId(LONG lKind)
    {
        EngineElementCLASS* p = kernel.GetController()->GetFirstOfKind(lKind);
        return p != nullptr ? p->GetID() : 0;
    }
};

// A file's bytes, and a file written with the bytes given.
inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A game variable's value (-1 when it is missing), and its value set.
inline LONG VariableValue(QuorID id)
{
    tPersistentRef<SLVariableCLASS> variable(FindSLObject<SLVariableCLASS>(kSLVariableClass, id));
    return variable.m_pObject != nullptr ? variable->GetLong() : -1;
}

inline void SetVariable(QuorID id, LONG value)
{
    tPersistentRef<SLVariableCLASS> variable(FindSLObject<SLVariableCLASS>(kSLVariableClass, id));
    ASSERT_NE(variable.m_pObject, nullptr);
    variable->SetLong(value, SLGameDataCLASS::GetCurrent());
}

// A start place of one view (direction 1) for the world's title.
inline void AddOneViewStart(gdtest::GameWorld& world)
{
    gdtest::GameWorldPlaces places(world);
    auto                    title = places.AddTitle("Title");
    auto                    node = places.AddNode(*title.m_pObject, "Node");
    auto                    location = places.AddLocation(*node.m_pObject, "Location");
    auto                    point = places.AddViewPoint(*location.m_pObject, "Point");
    auto                    view = places.AddView(*point.m_pObject, 1);
    gdtest::GameWorldPlaces::SetStart(*title.m_pObject, *node.m_pObject, *location.m_pObject, *point.m_pObject,
                                      *view.m_pObject);
}

// The installed title: a start place of two views joined by a link, the
// link's enable record, a variable the play changes and the timer floor
// variable, written by the game-world builder into G:\SL.hdb and SL.gam.
struct Title {
    QuorID                 idNode = 0, idLocation = 0, idViewPoint = 0, idViewA = 0, idViewB = 0;
    QuorID                 idNav = 0, idEnabled = 0, idScore = 0;
    std::filesystem::path  installFolder, dataFolder;
    gdtest::GameWorld      world{"SL"};
    host::HeadlessDialogs* dialogs = nullptr;

    // The hook adds to the start view's game data before the world is
    // written.
    explicit Title(const std::function<void(gdtest::GameWorld&, SLViewCLASS&)>& furnishViewA = {})
    {
        gdtest::GameWorldPlaces  places(world);
        gdtest::GameWorldValues  values(world);
        gdtest::GameWorldActions actions(world);
        auto                     title = places.AddTitle("Title");
        auto                     node = places.AddNode(*title.m_pObject, "Node");
        auto                     location = places.AddLocation(*node.m_pObject, "Location");
        auto                     viewPoint = places.AddViewPoint(*location.m_pObject, "Point");
        auto                     viewA = places.AddView(*viewPoint.m_pObject, 1);
        auto                     viewB = places.AddView(*viewPoint.m_pObject, 2);
        auto                     nav = places.AddNav(*viewA.m_pObject, *viewB.m_pObject, RectCLASS(10, 10, 50, 50));
        gdtest::GameWorldPlaces::SetStart(*title.m_pObject, *node.m_pObject, *location.m_pObject,
                                          *viewPoint.m_pObject, *viewA.m_pObject);
        idNode = node->getID();
        idLocation = location->getID();
        idViewPoint = viewPoint->getID();
        idViewA = viewA->getID();
        idViewB = viewB->getID();
        idNav = nav->getID();
        idEnabled = actions.AddEnabled(*nav.m_pObject, TRUE)->getID();
        tPersistentRef<SLVariableCLASS> score = values.AddVariable("Score");
        score->SetVariableType(SLVariableCLASS::VType_Integer);
        idScore = score->getID();
        // The variable the diagnostic status line shows first.
        tPersistentRef<SLVariableCLASS> status(SLVariableCLASS::Create());
        status->SetName("Status");
        world.AddWithID(status, 1411);
        tPersistentRef<SLVariableCLASS> floor(SLVariableCLASS::Create());
        floor->SetName("TimerFloor");
        world.AddWithID(floor, 5059);
        floor->SetLong(1, &world.Data());
        if (furnishViewA)
            furnishViewA(world, *viewA.m_pObject);
        world.Close();
        installFolder = world.env.dir.Path();
        dataFolder = installFolder / "data";
        auto drives = std::make_unique<host::Drives>();
        drives->MapDrive('G', installFolder);
        std::filesystem::create_directories(dataFolder);
        drives->MapDrive('S', dataFolder);
        host::InstallDrives(std::move(drives));
        auto box = std::make_unique<host::HeadlessDialogs>();
        dialogs = box.get();
        host::InstallDialogs(std::move(box));
    }
};

// Starts a new game and moves the player to view B: the link's view is
// released and view B's object comes in, as a Set View does.
inline void StartAndMove(Session& session, const Title& title)
{
    ASSERT_TRUE(session.game.Open());
    ASSERT_TRUE(session.game.NewGame(session.Main()));
    session.RunFrames();
    ASSERT_EQ(session.LiveId(Kind_View), title.idViewA);
    EngineElementCLASS*          pViewA = session.kernel.GetController()->GetFirstOfKind(Kind_View);
    tPersistentRef<CQuorPersist> viewB(SLGameDataCLASS::FindObject(kSLViewClass, title.idViewB));
    session.Main().PostType1Message(pViewA);
    session.Main().PostObjectMessage(new PlainObject(session.context, Kind_View, viewB.m_pObject, session.links.log));
    session.RunFrames();
    ASSERT_EQ(session.LiveId(Kind_View), title.idViewB);
}

}  // namespace sessiontest
