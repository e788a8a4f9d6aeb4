#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/MediaCacheCLASS.h"
#include "engine/app/PicFlicCacheCLASS.h"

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
            const char*     names[] = {"a", "b", "c", "d"};
            for (int i = 0; i < 4; ++i) {
                cache.Add(Path(names[i]), std::make_unique<RecordingMedia>(log, names[i]), 600);
                // Added with one user; Release takes it away, Lookup adds one.
                ULONG ulScale = 0;
                for (int u = 1; u < c.uses[i]; ++u)
                    EXPECT_NE(cache.Lookup(Path(names[i]), ulScale), nullptr);
                if (c.uses[i] == 0) {
                    EXPECT_TRUE(cache.Release(Path(names[i])));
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
        // Movies still used at exit go with the cache.
        EXPECT_EQ(log.size(), c.left.size()) << c.name;
    }
}

TEST(MediaCache, LookupCountsAUserAndAnswersTheStoredTimeScale)
{
    std::vector<std::string> log;
    MediaCacheCLASS          cache;
    auto                     media = std::make_unique<RecordingMedia>(log, "a");
    MediaCLASS*              pMedia = media.get();
    cache.Add(Path("a"), std::move(media), 2997);
    ULONG ulScale = 0;
    EXPECT_EQ(cache.Lookup(Path("a"), ulScale), pMedia);
    EXPECT_EQ(ulScale, 2997u);
    EXPECT_EQ(cache.Lookup(Path("b"), ulScale), nullptr);
    // Two users now: one release keeps the movie through a purge.
    EXPECT_TRUE(cache.Release(Path("a")));
    cache.Purge();
    EXPECT_TRUE(cache.Contains(Path("a")));
    EXPECT_TRUE(cache.Release(Path("a")));
    EXPECT_FALSE(cache.Release(Path("a")));
    cache.Purge();
    EXPECT_FALSE(cache.Contains(Path("a")));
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
