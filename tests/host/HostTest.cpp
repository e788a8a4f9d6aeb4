/*
 * Checks the notices given for unusable configuration files, the choice of the user's
 * configuration folder and the wrapping of message box text. The first test plants bad files under
 * a scratch configuration folder and only then asks the host for its registry and drives, so the
 * order of its guards and calls matters. The other two run tables of inputs against functions that
 * get all their candidates or limits as arguments.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>

#include "host/ConfigFile.h"
#include "host/Host.h"
#include "tests/support/TestSupport.h"

namespace {

// Points the configuration folder at a scratch folder for the scope.
class ScopedConfigFolder {
public:
    explicit ScopedConfigFolder(const std::filesystem::path& folder)
    {
        // The value is copied before setenv, which may invalidate the pointer from getenv. m_had
        // keeps an unset variable apart from an empty one, so the destructor can restore either.
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) {
            m_old = old;
            m_had = true;
        }
        ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    }
    ~ScopedConfigFolder()
    {
        if (m_had)
            ::setenv("XDG_CONFIG_HOME", m_old.c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }
    // A copy would restore the variable a second time, at the end of its own scope.
    ScopedConfigFolder(const ScopedConfigFolder&) = delete;
    ScopedConfigFolder& operator=(const ScopedConfigFolder&) = delete;

private:
    std::string m_old;
    bool        m_had = false;
};

TEST(Host, ConfigurationFilesThatCannotBeUsedAreToldOnStandardErrorAndInAMessageBox)
{
    testsupport::TempDir    dir;
    testsupport::ScopedHost host;
    ScopedConfigFolder      config(dir.Path());
    const auto              hive = dir.Path() / "skyloom" / "registry" / "current-user.reg";
    const auto              drives = dir.Path() / "skyloom" / "drives.conf";
    // This also makes the parent folder skyloom, which mkfifo needs to exist.
    std::filesystem::create_directories(hive);     // a folder in place of the hive file
    ASSERT_EQ(::mkfifo(drives.c_str(), 0600), 0);  // a pipe without a writer: reading it must not wait

    ::testing::internal::CaptureStderr();
    // Called for the notices alone, with the capture already running. The registry comes first
    // because the boxes are compared by index below.
    host::GetRegistry();
    host::GetDrives();
    const std::string told = ::testing::internal::GetCapturedStderr();

    const std::string problems[] = {"registry file " + hive.string() + ": is a folder",
                                    drives.string() + ": is not a regular file"};
    const auto&       boxes = host.Dialogs().Requests();
    ASSERT_EQ(boxes.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NE(told.find(problems[i]), std::string::npos) << told;
        EXPECT_NE(boxes[i].text.find(problems[i]), std::string::npos) << boxes[i].text;
        EXPECT_EQ(boxes[i].style, host::Box::OK | host::Box::ICONEXCLAMATION);
    }
    EXPECT_EQ(host::GetDrives().GetDriveType("D:\\"), host::DriveType::CdRom) << "the defaults still hold";
}

TEST(Host, TheUserConfigurationFolderComesFromTheFirstAbsoluteCandidate)
{
    struct Case {
        const char* xdgConfigHome;
        const char* home;
        const char* accountHome;
        const char* folder;
    };
    // XDG_CONFIG_HOME gets only skyloom appended, while both home folders get .config/skyloom. An
    // empty or relative candidate counts as missing, so "conf" with "/home/u" yields
    // /home/u/.config/skyloom.
    const Case aCases[] = {
        {"/x/conf", "/home/u", "/home/a", "/x/conf/skyloom"},
        {nullptr, "/home/u", "/home/a", "/home/u/.config/skyloom"},
        {"", "/home/u", "/home/a", "/home/u/.config/skyloom"},
        {"conf", "/home/u", "/home/a", "/home/u/.config/skyloom"},  // relative: passed over
        {nullptr, nullptr, "/home/a", "/home/a/.config/skyloom"},
        {"", "", "/home/a", "/home/a/.config/skyloom"},
        {nullptr, "home/u", "/home/a", "/home/a/.config/skyloom"},
        {nullptr, nullptr, nullptr, ""},  // none: nothing is read or kept
        {"x", "", "a", ""},
    };
    for (const Case& c : aCases) {
        // Null pointers are replaced before streaming, since an ostream must not be given a null C
        // string.
        EXPECT_EQ(host::UserConfigFolder(c.xdgConfigHome, c.home, c.accountHome).string(), c.folder)
            << (c.xdgConfigHome ? c.xdgConfigHome : "(unset)") << " " << (c.home ? c.home : "(unset)") << " "
            << (c.accountHome ? c.accountHome : "(unset)");
    }
}

}  // namespace

namespace {

// A box's long lines are broken at their last blank within the columns, a
// word longer than a line at the limit; lines of the text stay lines, and a
// character of UTF-8 is one column, never split.
TEST(Host, ABoxsTextIsWrappedToItsColumns)
{
    struct Case {
        const char* text;
        std::size_t columns;
        const char* wrapped;
    };
    // A line may fill its columns exactly: "one two" is 7 wide and stays whole at 7. With 6
    // columns the accented text breaks after 4 characters, and its second line holds 6 characters
    // in 8 bytes, so counting bytes would break it too early. Zero columns means no wrapping.
    const Case cases[] = {
        {"short line", 20, "short line"},
        {"one two three four", 9, "one two\nthree\nfour"},
        {"one two three", 7, "one two\nthree"},
        {"/a/very/long/path/name", 8, "/a/very/\nlong/pat\nh/name"},
        {"first line\nsecond one here", 10, "first line\nsecond one\nhere"},
        {"d\xC3\xA9j\xC3\xA0 vu \xC3\xA9t\xC3\xA9", 6, "d\xC3\xA9j\xC3\xA0\nvu \xC3\xA9t\xC3\xA9"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 3, "\xC3\xA9\xC3\xA9\xC3\xA9\n\xC3\xA9"},
        {"kept as it is", 0, "kept as it is"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host::WrapBoxText(c.text, c.columns), c.wrapped) << c.text;
}

}  // namespace
