/*
 * Replaces the modules an application owns with recorders that append to one shared Log, so a test
 * can check the order of calls across modules, destruction included. StandInFactory goes to the
 * application through SetMemberFactory, makes each recorder on request and keeps a raw pointer to
 * those a test may want to inspect. AppWithStandIns does this wiring and hands the recorders out.
 * The raw pointers last only as long as the application keeps its members. The recorders hold the
 * Log by reference and write to it in their destructors, so the Log must outlive them.
 */
#pragma once

// Recording stand-ins of the engine modules the application owns, and a
// factory that makes them (one of them can be made to fail).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineMessageKernelCLASS.h"
#include "engine/app/EngineModules.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/MessageCLASS.h"

namespace apptest {

// What happened, in order, across all stand-ins.
using Log = std::vector<std::string>;

// Input waits in input_ until MoveInputToMain shifts it to moved, and HasMessages looks at the
// waiting list alone. Expired timers go straight to timerIds.
class RecordingMessages final : public EngineMessagesCLASS {
public:
    // The controller asks the host (borrowed).
    RecordingMessages(EngineKernelHostCLASS& host, Log& log) : controller(host), m_log(log) {}
    // A destructor body runs before the members are destroyed, so this entry is written while the
    // controller member still exists.
    ~RecordingMessages() override { m_log.push_back("release controller"); }

    void QueueInput(const EngineInputCLASS& input) override { input_.push_back(input); }
    void PostTimerExpired(LONG lTimerId) override { timerIds.push_back(lTimerId); }
    void MoveInputToMain() override
    {
        // An empty move leaves no "input" entry, so the log shows only the passes that carried
        // something.
        if (!input_.empty())
            m_log.push_back("input");
        moved.insert(moved.end(), input_.begin(), input_.end());
        input_.clear();
    }
    // Logs "append" and the types, and deletes the messages.
    void AppendMessages(MessageListCLASS& list) override
    {
        if (list.IsEmpty())
            return;
        std::string line = "append";
        // Messages of types 12 and 0 give the single entry "append 12 0". The type is read before
        // the delete, and the list holds dangling pointers until DeleteAll empties it.
        for (ULONG i = 0; i < list.GetCount(); ++i) {
            line += " " + std::to_string(list.PeekAt(i)->GetType());
            delete list.PeekAt(i);
        }
        (void)list.DeleteAll();
        m_log.push_back(line);
    }
    Boolean HasMessages() override { return !input_.empty(); }
    void    ProcessMessages() override
    {
        m_log.push_back("process");
        // Calling an empty std::function throws, so a test that sets no hook must skip the call.
        if (onProcess)
            onProcess();
    }
    void    TaskPlayingMovies() override { m_log.push_back("task movies"); }
    Boolean IsGameControlPending() override { return gameControlPending; }
    Boolean IsDiscSwapPending() override { return discSwapPending; }
    Boolean ReleaseForDiscSwap() override
    {
        m_log.push_back("disc swap");
        // Cleared here so that IsDiscSwapPending reports one request once; left set, a caller that
        // polls the flag would see the same swap again.
        discSwapPending = false;
        return FALSE;
    }
    Boolean IsPaused() override { return paused; }
    void    Resume() override
    {
        m_log.push_back("resume");
        paused = false;
    }
    EngineControllerCLASS* GetController() override { return &controller; }

    std::vector<EngineInputCLASS> input_;  // the input list
    std::vector<EngineInputCLASS> moved;   // what reached the main list
    std::vector<LONG>             timerIds;
    bool                          gameControlPending = false;
    bool                          discSwapPending = false;
    bool                          paused = false;
    // Called in each ProcessMessages, after "process" is logged. Tests use it to post the quit
    // message that ends the run loop.
    std::function<void()>         onProcess;
    EngineControllerCLASS         controller;

private:
    Log& m_log;
};

class RecordingFramePass final : public FramePassCLASS {
public:
    explicit RecordingFramePass(Log& log) : m_log(log) {}
    ~RecordingFramePass() override { m_log.push_back("release graphics"); }
    void DoFrame() override
    {
        frames++;
        m_log.push_back("frame");
    }
    void  StepVideoText() override { m_log.push_back("video text"); }
    LLONG MsUntilNextFrame() override { return nextFrameMs; }
    void  Paint(DcCLASS& /*dc*/, const RectCLASS& rc) override { painted.push_back(rc); }

    // Paint writes no log entry, so these rectangles are its only trace.
    std::vector<RectCLASS> painted;
    int                    frames = 0;
    // At -1 the run loop waits for timers alone; a test that sets 40 gets one frame for every 40
    // ms of the host's clock.
    LLONG                  nextFrameMs = -1;

private:
    Log& m_log;
};

class RecordingGame final : public GameControlCLASS {
public:
    explicit RecordingGame(Log& log) : m_log(log) {}
    ~RecordingGame() override { m_log.push_back("release game"); }
    void          ResetGame() override { m_log.push_back("reset game"); }
    FileSpecCLASS GetDynamicDbSpec() override { return FileSpecCLASS(StrCLASS("C:\\Games\\Temp.gam")); }

private:
    Log& m_log;
};

// One class serves both timed texts. The name starts or ends each log entry, as in "head credits
// stop" and "release subliminal", and so tells them apart.
class RecordingTimedText final : public TimedTextSourceCLASS {
public:
    RecordingTimedText(Log& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    ~RecordingTimedText() override { m_log.push_back("release " + m_name); }
    Boolean IsActive() override { return active; }
    void    SetActive(Boolean bActive) override { active = bActive; }
    Boolean AddTimerMessages() override
    {
        m_log.push_back(m_name + " messages");
        // The call is logged before the answer is given, so a test that sets addSucceeds to false
        // still sees the attempt.
        return addSucceeds;
    }
    LLONG MsUntilDue() override { return -1; }
    void  Stop() override { m_log.push_back(m_name + " stop"); }
    // The flag is logged as a number: a restart with TRUE reads "head credits restart 1".
    void  Restart(Boolean bShow) override { m_log.push_back(m_name + " restart " + std::to_string(bShow)); }
    void  SuspendTimers(Boolean bSuspend) override
    {
        m_log.push_back(m_name + " suspend " + std::to_string(bSuspend));
    }

    bool active = false;
    bool addSucceeds = true;

private:
    Log&        m_log;
    std::string m_name;
};

class RecordingModule final : public EngineModuleCLASS {
public:
    RecordingModule(Log& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    ~RecordingModule() override { m_log.push_back("release " + m_name); }

private:
    Log&        m_log;
    std::string m_name;
};

class RecordingVarEnAssoc final : public VarEnAssocCLASS {
public:
    explicit RecordingVarEnAssoc(Log& log) : m_log(log) {}
    ~RecordingVarEnAssoc() override { m_log.push_back("release enable state"); }

private:
    Log& m_log;
};

// Overrides nothing but the destructor, so calls such as ReadPrefFile run the code of the base
// class.
class RecordingPref final : public EnginePrefCLASS {
public:
    explicit RecordingPref(Log& log) : m_log(log) {}
    ~RecordingPref() override { m_log.push_back("release preferences"); }

private:
    Log& m_log;
};

// Like the preferences, this adds only the release entry; paths, install state and disc requests
// work as in the base class.
class RecordingAssetVolume final : public AssetVolumeCLASS {
public:
    explicit RecordingAssetVolume(Log& log) : m_log(log) {}
    ~RecordingAssetVolume() override { m_log.push_back("release asset volume"); }

private:
    Log& m_log;
};

class RecordingText final : public TextResourceCLASS {
public:
    RecordingText(Log& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    ~RecordingText() override { m_log.push_back("release " + m_name); }

private:
    Log&        m_log;
    std::string m_name;
};

// Makes the stand-ins in the application's order; the module numbered
// failAt (0 to 9) is not made. With realKernel the controller is the
// application's own message kernel. Keeps borrowed pointers to what it made.
// It also stands in for the presentation's factory. The controller made
// asks the host given (the application's; borrowed).
class StandInFactory final : public EngineMemberFactoryCLASS, public PresentationMemberFactoryCLASS {
public:
    // The default of -1 equals no module number, so every module is made.
    StandInFactory(EngineKernelHostCLASS& host, Log& log, int failAt = -1) : m_host(host), m_log(log), m_failAt(failAt)
    {
    }

    std::unique_ptr<EngineMessagesCLASS> MakeEngineController(EngineContextCLASS& context) override
    {
        // A failure wins over realKernel: with failAt 0 this branch is skipped and the check below
        // returns null.
        if (realKernel && m_failAt != 0) {
            auto made = std::make_unique<EngineMessageKernelCLASS>(context.KernelHost(), context);
            // Only kernel is set on this path. messages stays null, so Messages() of
            // AppWithStandIns must not be used together with the real kernel.
            kernel = made.get();
            return made;
        }
        if (m_failAt == 0)
            return nullptr;
        auto made = std::make_unique<RecordingMessages>(m_host, m_log);
        messages = made.get();
        return made;
    }
    std::unique_ptr<VarEnAssocCLASS> MakeVarEnAssoc() override
    {
        return m_failAt == 1 ? nullptr : std::make_unique<RecordingVarEnAssoc>(m_log);
    }
    std::unique_ptr<FramePassCLASS>       MakeEngineGraphics(EngineContextCLASS& /*context*/) override { return Make<RecordingFramePass>(2, graphics); }
    std::unique_ptr<GameControlCLASS>     MakeGame() override { return Make<RecordingGame>(3, game); }
    std::unique_ptr<EnginePrefCLASS>      MakeGamePref() override { return Make<RecordingPref>(4, pref); }
    std::unique_ptr<TextResourceCLASS>    MakeGameText() override { return Text(5, "game text"); }
    std::unique_ptr<TextResourceCLASS>    MakeGameErrorText() override { return Text(6, "error text"); }
    std::unique_ptr<TimedTextSourceCLASS> MakeHeadCreditsController() override
    {
        return Timed(7, "head credits", headCredits);
    }
    std::unique_ptr<TimedTextSourceCLASS> MakeSubliminalController() override
    {
        return Timed(8, "subliminal", subliminal);
    }
    std::unique_ptr<TimedTextSourceCLASS> MakeHeadCreditsController(EngineContextCLASS& /*context*/) override
    {
        return MakeHeadCreditsController();
    }
    std::unique_ptr<TimedTextSourceCLASS> MakeSubliminalController(EngineContextCLASS& /*context*/) override
    {
        return MakeSubliminalController();
    }
    // Made last, as number 9, but released before numbers 7 and 8; the release test reorders its
    // expected entries for this.
    std::unique_ptr<AssetVolumeCLASS> MakeAssetVolume() override { return Make<RecordingAssetVolume>(9, assetVolume); }

    bool                      realKernel = false;
    EngineMessageKernelCLASS* kernel = nullptr;
    RecordingMessages*        messages = nullptr;
    RecordingFramePass*       graphics = nullptr;
    RecordingGame*            game = nullptr;
    RecordingTimedText*       headCredits = nullptr;
    RecordingTimedText*       subliminal = nullptr;
    RecordingPref*            pref = nullptr;
    RecordingAssetVolume*     assetVolume = nullptr;

private:
    // T must have a constructor that takes just the Log. When the index is the failing one, made
    // is left as it was, which is null unless an earlier call set it.
    template <class T>
    std::unique_ptr<T> Make(int index, T*& made)
    {
        if (index == m_failAt)
            return nullptr;
        auto p = std::make_unique<T>(m_log);
        // Borrowed before the return hands ownership to the caller; the pointer dangles once the
        // application releases the module.
        made = p.get();
        return p;
    }
    std::unique_ptr<EngineModuleCLASS> Module(int index, const char* name)
    {
        return index == m_failAt ? nullptr : std::make_unique<RecordingModule>(m_log, name);
    }
    std::unique_ptr<TextResourceCLASS> Text(int index, const char* name)
    {
        return index == m_failAt ? nullptr : std::make_unique<RecordingText>(m_log, name);
    }
    // Separate from Make because this constructor also takes a name.
    std::unique_ptr<TimedTextSourceCLASS> Timed(int index, const char* name, RecordingTimedText*& made)
    {
        if (index == m_failAt)
            return nullptr;
        auto p = std::make_unique<RecordingTimedText>(m_log, name);
        made = p.get();
        return p;
    }

    EngineKernelHostCLASS& m_host;
    Log&                   m_log;
    int                    m_failAt;
};

// An application with stand-in modules already made.
// With realKernel the controller is the application's own message kernel.
struct AppWithStandIns {
    explicit AppWithStandIns(bool realKernel = false) : app(StrCLASS("Skyloom 4.0"))
    {
        // The factory needs the application's kernel host, so the application has to be built
        // first.
        auto made = std::make_unique<StandInFactory>(app.Context().KernelHost(), log);
        made->realKernel = realKernel;
        // Taken before the move below, which leaves made empty.
        factory = made.get();
        app.SetMemberFactory(std::move(made));
        app.CreateMembers();
    }
    // Dereferences without a check: valid only without realKernel, as Kernel() is valid only with
    // it.
    RecordingMessages&        Messages() { return *factory->messages; }
    RecordingFramePass&       Graphics() { return *factory->graphics; }
    EngineMessageKernelCLASS& Kernel() { return *factory->kernel; }

    Log              log;
    SLEngineAppCLASS app;
    StandInFactory*  factory = nullptr;
};

}  // namespace apptest
