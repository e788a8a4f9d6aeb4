// The game session's costs: a new game (open the installed static file and
// a working copy of the new-game file, then carry the reset out until the
// start place's first message is delivered), a save of a game state with
// 2,000 enable records (ten of them changed before each save), and, in the
// same run, a plain copy of the working file, which a save must not cost
// twice of.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/EngineGameCLASS.h"
#include "engine/app/EngineGameLinksCLASS.h"
#include "engine/app/EngineGameStateCLASS.h"
#include "engine/app/EngineMessageKernelCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/EngineObjectCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "gamedata/GameDataRegistry.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLEnabledCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLLocationCLASS.h"
#include "gamedata/SLNodeCLASS.h"
#include "gamedata/SLTitleCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "gamedata/SLViewPointCLASS.h"
#include "host/Host.h"
#include "lib/persist/tPersistentRef.h"
#include "lib/platform/FileCLASS.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEnableRecords = 2000;

class PlaceObject final : public EngineObjectCLASS {
public:
    PlaceObject(EngineContextCLASS& context, LONG lKind, CQuorPersist* pObject)
        : EngineObjectCLASS(context), m_lKind(lKind)
    {
        SetData(pObject, 0);
    }
    LONG GetKind() const override { return m_lKind; }

private:
    LONG m_lKind;
};

// Makes the place objects; the first one's activation marks the start.
class BenchLinks final : public EngineGameLinksCLASS {
public:
    explicit BenchLinks(EngineContextCLASS& context) : m_context(context) {}
    EngineElementCLASS* CreatePlaceObject(LONG lKind, CQuorPersist& object, ULONG /*ulMovieMs*/) override
    {
        return new PlaceObject(m_context, lKind, &object);
    }

private:
    EngineContextCLASS& m_context;
};

// Answers the message kernel's controller, set once the kernel is made.
class BenchHost final : public EngineKernelHostCLASS {
public:
    EngineControllerCLASS* GetEngineController() override { return pController; }

    EngineControllerCLASS* pController = nullptr;
};

// The installed title in a temporary folder on G:, the data folder on S:.
struct BenchTitle {
    fs::path            folder = fs::temp_directory_path() / "skyloom-bench-session";
    std::vector<QuorID> records;

    BenchTitle()
    {
        fs::remove_all(folder);
        fs::create_directories(folder / "data");
        auto drives = std::make_unique<host::Drives>();
        drives->MapDrive('G', folder);
        drives->MapDrive('S', folder / "data");
        host::InstallDrives(std::move(drives));
        RegisterGameDataClasses();
        SLGameDataCLASS data(FileSpecCLASS("G:\\SL.hdb"));
        if (!data.Create() || !data.Open(SLGameDataCLASS::DBMode_ReadWrite))
            return;
        SLGameDataCLASS::SetCurrent(&data);
        tPersistentRef<SLTitleCLASS>     title(SLTitleCLASS::Create());
        tPersistentRef<SLNodeCLASS>      node(SLNodeCLASS::Create());
        tPersistentRef<SLLocationCLASS>  location(SLLocationCLASS::Create());
        tPersistentRef<SLViewPointCLASS> viewPoint(SLViewPointCLASS::Create());
        tPersistentRef<SLViewCLASS>      view(SLViewCLASS::Create());
        for (CQuorPersist* p : std::initializer_list<CQuorPersist*>{title.m_pObject, node.m_pObject, location.m_pObject,
                                                                    viewPoint.m_pObject, view.m_pObject})
            (void)data.AddToDatabase(p);
        title->SetStartNodeDbId(node->getID());
        title->SetStartLocationDbId(location->getID());
        title->SetStartViewPointDbId(viewPoint->getID());
        title->SetStartViewDbId(view->getID());
        for (int i = 0; i < kEnableRecords; ++i) {
            tPersistentRef<SLAssetRefCLASS> ref(SLAssetRefCLASS::Create());
            (void)data.AddToDatabase(ref.m_pObject);
            tPersistentRef<SLEnabledCLASS> record(SLEnabledCLASS::Create());
            (void)data.AddSLObject(record.m_pObject, ref.m_pObject);
            record->SetFlag(TRUE);
            records.push_back(record->getID());
        }
        data.CloseFiles();
    }
    ~BenchTitle() { fs::remove_all(folder); }
};

struct BenchSession {
    BenchHost                 host;
    EngineMessageKernelCLASS  kernel{host, context};
    EngineActionServicesCLASS services{context};
    EngineContextCLASS        context{host, services};
    BenchLinks                links{context};
    EngineGameStateCLASS      state{context};
    EngineGameCLASS           game{context, state, &links};

    BenchSession()
    {
        host.pController = kernel.GetController();
        game.SetFolders(StrCLASS("G:\\"), StrCLASS("S:\\"));
        game.Attach(kernel.GetController(), &kernel.MessageList());
    }
    ~BenchSession()
    {
        MessageListCLASS::ClearPendingGameControl();
        MessageListCLASS::ClearPendingDiscSwap();
        game.Close();
    }
    // Carries the new game out until the start place's node is live.
    bool Start()
    {
        if (!game.Open() || !game.NewGame(kernel.MessageList()))
            return false;
        for (int i = 0; i < 20; ++i) {
            kernel.ProcessMessages();
            if (kernel.GetController()->GetFirstOfKind(Kind_Node) != nullptr)
                return true;
            if (MessageListCLASS::IsDiscSwapPending()) {
                // The place's messages move to the main list; the swap,
                // which owns what it still holds, goes without them.
                MessageListCLASS& start = MessageListCLASS::GetPendingDiscSwap()->GetMessages();
                for (ULONG m = 0; m < start.GetCount(); ++m)
                    (void)kernel.MessageList().InsertLast(start.PeekAt(m));
                (void)start.DeleteAll();
                MessageListCLASS::ClearPendingDiscSwap();
            } else if (MessageListCLASS::IsGameControlPending()) {
                game.ResetGame();
            }
        }
        return false;
    }
    void Release() { kernel.GetController()->ReleaseAll(); }
};

void BM_NewGame(benchmark::State& state)
{
    BenchTitle title;
    for (auto _ : state) {
        BenchSession session;
        if (!session.Start()) {
            state.SkipWithError("the new game did not reach its start place");
            break;
        }
        state.PauseTiming();
        session.Release();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NewGame)->Unit(benchmark::kMillisecond);

// Saves, then copies the working file, in the same run; the counters give
// both and their ratio.
void BM_SaveGameAgainstCopy(benchmark::State& state)
{
    BenchTitle   title;
    BenchSession session;
    if (!session.Start()) {
        state.SkipWithError("the new game did not reach its start place");
        return;
    }
    double saveSeconds = 0;
    double copySeconds = 0;
    int    round = 0;
    for (auto _ : state) {
        // Ten enable records change, as a few Enable actions would.
        for (int i = 0; i < 10; ++i) {
            tPersistentRef<SLEnabledCLASS> record(FindSLObject<SLEnabledCLASS>(
                kSLEnabledClass, title.records[(round * 10 + i) % kEnableRecords], session.game.GetGameData()));
            if (record.m_pObject != nullptr)
                record->SetFlag(round % 2 == 0 ? FALSE : TRUE);
        }
        ++round;
        auto start = std::chrono::steady_clock::now();
        if (!session.game.SaveGame(FileSpecCLASS("S:\\bench.sl"), session.kernel.MessageList())) {
            state.SkipWithError("the save failed");
            break;
        }
        auto middle = std::chrono::steady_clock::now();
        if (!FileCLASS::FileCopy(FileSpecCLASS("S:\\copy.gam"), FileSpecCLASS("S:\\Temp.gam"))) {
            state.SkipWithError("the copy failed");
            break;
        }
        auto end = std::chrono::steady_clock::now();
        saveSeconds += std::chrono::duration<double>(middle - start).count();
        copySeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    session.kernel.ProcessMessages();
    session.Release();
    if (round > 0) {
        state.counters["save_ms"] = saveSeconds * 1000 / round;
        state.counters["copy_ms"] = copySeconds * 1000 / round;
        state.counters["save_per_copy"] = copySeconds > 0 ? saveSeconds / copySeconds : 0;
        state.counters["file_bytes"] = double(fs::file_size(title.folder / "data" / "Temp.gam"));
    }
}
BENCHMARK(BM_SaveGameAgainstCopy)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
