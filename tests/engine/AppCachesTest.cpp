#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/app/MediaCacheCLASS.h"
#include "engine/app/MediaHandleCLASS.h"
#include "engine/app/PicFlicCacheCLASS.h"
#include "tests/support/TestSupport.h"

namespace {

// A movie stand-in that records what is done to it.
class RecordingMedia final : public MediaCLASS {
public:
    RecordingMedia(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    ~RecordingMedia() override { m_log.push_back("delete " + m_name); }
    Boolean   Load(const FileSpecCLASS&) override { return TRUE; }
    void      Unload() override { m_log.push_back("unload " + m_name); }
    Boolean   IsLoaded() override { return TRUE; }
    void      Stop() override { m_log.push_back("stop " + m_name); }
    MediaType GetMediaType() override { return MediaType{}; }
    ULONG     GetKBytes() override { return 0; }

private:
    std::vector<std::string>& m_log;
    std::string               m_name;
};

FileSpecCLASS Path(const std::string& name)
{
    return FileSpecCLASS(StrCLASS(("C:\\movies\\" + name + ".mov").c_str()));
}

TEST(MediaCache, PurgeRemovesOnlyUnusedMoviesAndKeepsTheOrder)
{
    struct Case {
        const char*              name;
        std::vector<int>         uses;  // per entry a, b, c, d
        std::vector<std::string> left;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"all used", {1, 2, 1, 1}, {"a", "b", "c", "d"}, {}},
        {"middle unused", {1, 0, 1, 1}, {"a", "c", "d"}, {"stop b", "unload b", "delete b"}},
        {"ends unused", {0, 1, 1, 0}, {"b", "c"}, {"stop a", "unload a", "delete a", "stop d", "unload d", "delete d"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        {
            MediaCacheCLASS cache;
            // The uses go before the cache.
            std::vector<MediaHandleCLASS> uses;
            const char*                   names[] = {"a", "b", "c", "d"};
            for (int i = 0; i < 4; ++i) {
                // Added with the first use; each lookup adds one.
                MediaHandleCLASS first = cache.Add(Path(names[i]), std::make_unique<RecordingMedia>(log, names[i]), 600);
                if (c.uses[i] > 0)
                    uses.push_back(std::move(first));
                first.Reset();
                ULONG ulScale = 0;
                for (int u = 1; u < c.uses[i]; ++u) {
                    uses.push_back(cache.Lookup(Path(names[i]), ulScale));
                    EXPECT_NE(uses.back().Get(), nullptr);
                }
            }
            cache.Purge();
            std::vector<std::string> left;
            for (const MediaCacheEntry& entry : cache.Entries()) {
                const std::string path = static_cast<const CHAR*>(entry.m_fsFile.GetFullPath());
                left.push_back(path.substr(path.size() - 5, 1));
            }
            EXPECT_EQ(left, c.left) << c.name;
            EXPECT_EQ(log, c.log) << c.name;
            log.clear();
        }
        // Once their uses are gone, the movies left go with the cache,
        // stopped, unloaded and deleted.
        EXPECT_EQ(log.size(), 3 * c.left.size()) << c.name;
    }
}

TEST(MediaCache, LookupCountsAUserAndAnswersTheStoredTimeScale)
{
    std::vector<std::string> log;
    MediaCacheCLASS          cache;
    auto                     media = std::make_unique<RecordingMedia>(log, "a");
    MediaCLASS*              pMedia = media.get();
    MediaHandleCLASS         first = cache.Add(Path("a"), std::move(media), 2997);
    EXPECT_EQ(first.Get(), pMedia);
    ULONG            ulScale = 0;
    MediaHandleCLASS second = cache.Lookup(Path("a"), ulScale);
    EXPECT_EQ(second.Get(), pMedia);
    EXPECT_EQ(ulScale, 2997u);
    MediaHandleCLASS none = cache.Lookup(Path("b"), ulScale);
    EXPECT_EQ(none.Get(), nullptr);
    EXPECT_FALSE(none.IsCacheUse());
    // Two users now: one gone keeps the movie through a purge.
    first.Reset();
    cache.Purge();
    EXPECT_TRUE(cache.Contains(Path("a")));
    second.Reset();
    cache.Purge();
    EXPECT_FALSE(cache.Contains(Path("a")));
}

// The uses held of all the entries of the cache.
ULONG UsesOf(const MediaCacheCLASS& cache)
{
    ULONG ulUses = 0;
    for (const MediaCacheEntry& entry : cache.Entries())
        ulUses += entry.m_ulUseCount;
    return ulUses;
}

// The ways a handle lets go of what it holds: destroyed, reset (twice),
// moved on to others that go, another handle assigned over it, an empty one
// assigned over it.
enum class LetGo {
    Destroy,
    Reset,
    MovedOnThenDestroyed,
    AssignedOver,
    AssignedEmpty,
};
constexpr LetGo aWAYS[] = {LetGo::Destroy, LetGo::Reset, LetGo::MovedOnThenDestroyed, LetGo::AssignedOver,
                           LetGo::AssignedEmpty};

// Owned media is deleted exactly once, by whichever handle holds it last,
// whatever way it lets go; moves only pass it on.
TEST(MediaHandle, OwnedMediaIsDeletedOnce)
{
    for (const LetGo way : aWAYS) {
        std::vector<std::string> log;
        {
            MediaHandleCLASS handle(std::make_unique<RecordingMedia>(log, "a"));
            ASSERT_NE(handle.Get(), nullptr);
            EXPECT_FALSE(handle.IsCacheUse());
            switch (way) {
            case LetGo::Destroy: break;
            case LetGo::Reset:
                handle.Reset();
                EXPECT_EQ(handle.Get(), nullptr);
                EXPECT_EQ(log, std::vector<std::string>{"delete a"});
                handle.Reset();
                break;
            case LetGo::MovedOnThenDestroyed: {
                MediaHandleCLASS moved(std::move(handle));
                EXPECT_EQ(handle.Get(), nullptr);  // NOLINT(bugprone-use-after-move): moved from is empty
                MediaHandleCLASS last;
                last = std::move(moved);
                EXPECT_TRUE(log.empty());
                break;
            }
            case LetGo::AssignedOver:
                handle = MediaHandleCLASS(std::make_unique<RecordingMedia>(log, "b"));
                EXPECT_EQ(log, std::vector<std::string>{"delete a"});
                log.clear();
                break;
            case LetGo::AssignedEmpty:
                handle = MediaHandleCLASS();
                EXPECT_EQ(handle.Get(), nullptr);
                break;
            }
        }
        const std::string last = way == LetGo::AssignedOver ? "delete b" : "delete a";
        EXPECT_EQ(log, std::vector<std::string>{last}) << static_cast<int>(way);
    }
}

// A use of a cache entry goes back exactly once, whatever way its handle
// lets go; moves pass it on, and the cache's movie is never deleted by a
// handle.
TEST(MediaHandle, ACacheUseIsGivenBackOnce)
{
    for (const LetGo way : aWAYS) {
        std::vector<std::string> log;
        MediaCacheCLASS          cache;
        MediaHandleCLASS         kept = cache.Add(Path("a"), std::make_unique<RecordingMedia>(log, "a"), 600);
        {
            ULONG            ulScale = 0;
            MediaHandleCLASS handle = cache.Lookup(Path("a"), ulScale);
            EXPECT_TRUE(handle.IsCacheUse());
            EXPECT_EQ(handle.Get(), kept.Get());
            EXPECT_EQ(UsesOf(cache), 2u);
            switch (way) {
            case LetGo::Destroy: break;
            case LetGo::Reset:
                handle.Reset();
                EXPECT_FALSE(handle.IsCacheUse());
                EXPECT_EQ(UsesOf(cache), 1u);
                handle.Reset();
                break;
            case LetGo::MovedOnThenDestroyed: {
                MediaHandleCLASS moved(std::move(handle));
                EXPECT_FALSE(handle.IsCacheUse());  // NOLINT(bugprone-use-after-move): moved from is empty
                MediaHandleCLASS last;
                last = std::move(moved);
                EXPECT_TRUE(last.IsCacheUse());
                EXPECT_EQ(UsesOf(cache), 2u);
                break;
            }
            case LetGo::AssignedOver:
                handle = MediaHandleCLASS(std::make_unique<RecordingMedia>(log, "own"));
                EXPECT_EQ(UsesOf(cache), 1u);
                break;
            case LetGo::AssignedEmpty:
                handle = MediaHandleCLASS();
                EXPECT_EQ(UsesOf(cache), 1u);
                break;
            }
        }
        EXPECT_EQ(UsesOf(cache), 1u) << static_cast<int>(way);
        const std::vector<std::string> deleted =
            way == LetGo::AssignedOver ? std::vector<std::string>{"delete own"} : std::vector<std::string>{};
        EXPECT_EQ(log, deleted) << static_cast<int>(way);
        kept.Reset();
        EXPECT_EQ(UsesOf(cache), 0u);
    }
}

// Only owned media is handed over; a cache use stays with its handle.
TEST(MediaHandle, TakeOwnedHandsOverOnlyOwnedMedia)
{
    std::vector<std::string>    log;
    MediaHandleCLASS            owned(std::make_unique<RecordingMedia>(log, "a"));
    MediaCLASS*                 pOwned = owned.Get();
    std::unique_ptr<MediaCLASS> pTaken = owned.TakeOwned();
    EXPECT_EQ(pTaken.get(), pOwned);
    EXPECT_EQ(owned.Get(), nullptr);
    owned.Reset();
    EXPECT_TRUE(log.empty());
    pTaken.reset();
    EXPECT_EQ(log, std::vector<std::string>{"delete a"});

    MediaCacheCLASS  cache;
    MediaHandleCLASS use = cache.Add(Path("b"), std::make_unique<RecordingMedia>(log, "b"), 600);
    EXPECT_EQ(use.TakeOwned(), nullptr);
    EXPECT_TRUE(use.IsCacheUse());
    EXPECT_NE(use.Get(), nullptr);
    EXPECT_EQ(UsesOf(cache), 1u);
}

// A cache that goes while a use is held says so: the use would give back
// into a cache that is gone.
TEST(MediaHandle, ACacheGoingWithAUseLeftAsserts)
{
    // Storage the held handle is never destroyed from: its cache is gone.
    union Abandoned {
        Abandoned() {}
        ~Abandoned() {}
        MediaHandleCLASS handle;
    } abandoned;
    std::vector<std::string>   log;
    testsupport::ExpectAsserts asserts;
    {
        MediaCacheCLASS cache;
        new (&abandoned.handle) MediaHandleCLASS(cache.Add(Path("a"), std::make_unique<RecordingMedia>(log, "a"), 600));
    }
    EXPECT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(log, std::vector<std::string>{"delete a"});
}

TEST(PicFlicCache, KeepsFilesUntilCleared)
{
    PicFlicCacheCLASS cache;
    PicFlicFileCLASS* pFirst = cache.Add(FileSpecCLASS("C:\\a.pff"), std::make_unique<PicFlicFileCLASS>());
    PicFlicFileCLASS* pSecond = cache.Add(FileSpecCLASS("C:\\b.pff"), std::make_unique<PicFlicFileCLASS>());
    EXPECT_EQ(cache.Lookup(FileSpecCLASS("C:\\b.pff")), pSecond);
    EXPECT_EQ(cache.Lookup(FileSpecCLASS("C:\\a.pff")), pFirst);
    EXPECT_EQ(cache.Lookup(FileSpecCLASS("C:\\c.pff")), nullptr);
    cache.Clear();
    EXPECT_EQ(cache.GetCount(), 0u);
    EXPECT_EQ(cache.Lookup(FileSpecCLASS("C:\\a.pff")), nullptr);
}

}  // namespace
