/*
 * Runs the shared test fixtures: a listener that turns engine assertions into test failures, and
 * scoped objects that put up services, windows and folders and take them down again.
 * InstallAssertListener has to run before the tests start. From then on each assertion goes to
 * RecordAssert, which either fails the running test or, while an ExpectAsserts is alive, stores
 * the report. Reports and the count of live scopes are file-wide, so nested scopes see the same
 * list.
 */
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "host/Host.h"
#include "host/LiveObjects.h"
#include "lib/core/AssertFailed.h"

namespace testsupport {

namespace {

std::vector<AssertReport> g_reports;
int                       g_expecting = 0;

void RecordAssert(const CHAR* pszExpression, const CHAR* pszFile, LONG lLine)
{
    // A null text becomes an empty string, because building a std::string from a null pointer is
    // undefined.
    AssertReport report{pszExpression ? pszExpression : "", pszFile ? pszFile : "", lLine};
    if (g_expecting > 0) {
        g_reports.push_back(report);
        return;
    }
    ADD_FAILURE_AT(report.file.c_str(), static_cast<int>(report.line))
        << "unexpected assertion: " << report.expression;
}

// Installs the recording handler around every test of every suite.
class AssertListener final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        g_reports.clear();
        g_expecting = 0;
        qfSetAssertHandler(&RecordAssert);
    }
    // A test frees the region handles, graphics worlds and movies it made,
    // fixtures included; the reset then puts every service back.
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        // The count has to come before the reset below, so that it sees what the test itself left
        // behind.
        for (const host::LiveObjectCount& live : host::LiveObjects()) {
            if (live.count != 0)
                ADD_FAILURE() << "the test leaves " << live.count << " " << live.kind << " alive";
        }
        host::ResetServices();
    }
};

}  // namespace

// GoogleTest owns an appended listener and deletes it, so there is no matching delete here.
void InstallAssertListener()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new AssertListener);
}

ExpectAsserts::ExpectAsserts()
{
    // A count rather than a flag: when an inner scope ends, 2 falls to 1 and the outer one still
    // collects. Opening the inner scope does empty the list that both read.
    ++g_expecting;
    g_reports.clear();
}

ExpectAsserts::~ExpectAsserts()
{
    --g_expecting;
}

const std::vector<AssertReport>& ExpectAsserts::Reports() const
{
    return g_reports;
}

std::size_t ExpectAsserts::Count() const
{
    return g_reports.size();
}

void ExpectAsserts::Clear()
{
    g_reports.clear();
}

ScopedHost::ScopedHost()
{
    auto clock = std::make_unique<host::VirtualClock>();
    auto dialogs = std::make_unique<host::HeadlessDialogs>();
    auto strings = std::make_unique<host::StringTable>();
    // The plain pointers are taken before the moves below, which leave the unique_ptrs null.
    m_clock = clock.get();
    m_dialogs = dialogs.get();
    m_strings = strings.get();
    host::InstallClock(std::move(clock));
    host::InstallDialogs(std::move(dialogs));
    host::InstallStringResources(std::move(strings));
}

ScopedHost::~ScopedHost()
{
    host::ResetServices();
}

host::VirtualClock&    ScopedHost::Clock() { return *m_clock; }
host::HeadlessDialogs& ScopedHost::Dialogs() { return *m_dialogs; }
host::StringTable&     ScopedHost::Strings() { return *m_strings; }

HostWindow::HostWindow(const std::string& className, int width, int height) : m_className(className)
{
    // The record points into m_className, and the class has to be registered before a window can
    // be made from it.
    host::WindowClassRecord rec;
    rec.lpfnWndProc = &host::Windowing::DefWindowProc;
    rec.lpszClassName = m_className.c_str();
    host::GetWindowing().RegisterClass(rec);
    m_hwnd = host::GetWindowing().CreateWindowEx(0, m_className.c_str(), "w", 0, 0, 0, width, height, 0, 0, 0,
                                                 nullptr);
}

HostWindow::~HostWindow()
{
    Destroy();
    host::GetWindowing().UnregisterClass(m_className.c_str(), 0);
}

void HostWindow::Destroy()
{
    if (m_hwnd != 0)
        host::GetWindowing().DestroyWindow(m_hwnd);
    // With the handle at zero, a later call, such as the destructor's after a test's own, does
    // nothing.
    m_hwnd = 0;
}

TempDir::TempDir()
{
    std::random_device rd;
    auto               base = std::filesystem::temp_directory_path();
    for (;;) {
        auto            candidate = base / ("skyloom-test-" + std::to_string(rd()));
        std::error_code ec;
        // True only when this call made the folder, so a name already in use leads to another
        // draw.
        if (std::filesystem::create_directory(candidate, ec)) {
            m_path = candidate;
            break;
        }
    }
}

TempDir::~TempDir()
{
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

const std::filesystem::path& TempDir::Path() const
{
    return m_path;
}

std::filesystem::path TempDir::Write(const std::string& relative, const std::string& bytes) const
{
    auto path = m_path / relative;
    // For "a/b.txt" this makes "a" first, since opening a stream creates no folders.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::string ReadFileBytes(const std::filesystem::path& path)
{
    std::ifstream      in(path, std::ios::binary);
    std::ostringstream buffer;
    // A stream that failed to open inserts nothing, which leaves the result empty.
    buffer << in.rdbuf();
    return buffer.str();
}

}  // namespace testsupport
