#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace testsupport {
void InstallAssertListener();
}

namespace {

// Every test program keeps the per-user folders (settings, registry, saved
// games) in a fresh folder of its own, so that no test reads or writes the
// user's real ones and test processes running at once never share a file.
// Tests that need other folders set the variables themselves. A death
// test's child, which ends without unwinding, keeps its parent's folders.
class PrivateUserFolders {
public:
    PrivateUserFolders(int argc, char** argv)
    {
        for (int i = 1; i < argc; ++i)
            if (std::string_view(argv[i]).starts_with("--gtest_internal_run_death_test"))
                return;
        std::string pattern = (std::filesystem::temp_directory_path() / "skyloom-tests-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            return;
        m_root = pattern;
        ::setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (m_root / "data").c_str(), 1);
        // The single-instance lock lives in the runtime folder: tests that
        // start the engine in parallel must not see each other's.
        std::error_code ec;
        std::filesystem::create_directories(m_root / "runtime", ec);
        ::setenv("XDG_RUNTIME_DIR", (m_root / "runtime").c_str(), 1);
    }
    ~PrivateUserFolders()
    {
        std::error_code ec;
        if (!m_root.empty())
            std::filesystem::remove_all(m_root, ec);
    }
    PrivateUserFolders(const PrivateUserFolders&) = delete;
    PrivateUserFolders& operator=(const PrivateUserFolders&) = delete;

private:
    std::filesystem::path m_root;
};

}  // namespace

int main(int argc, char** argv)
{
    const PrivateUserFolders folders(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::InstallAssertListener();
    return RUN_ALL_TESTS();
}
