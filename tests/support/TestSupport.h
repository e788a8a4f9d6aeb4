#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/Clock.h"
#include "host/Dialogs.h"
#include "host/StringResources.h"
#include "host/Windowing.h"

namespace testsupport {

// One report that reached AssertFailed.
struct AssertReport {
    std::string expression;
    std::string file;
    long        line = 0;
};

// While alive, reports to AssertFailed are collected instead of failing the
// running test. Without one, every report fails the test (see TestMain.cpp).
class ExpectAsserts {
public:
    ExpectAsserts();
    ~ExpectAsserts();
    ExpectAsserts(const ExpectAsserts&) = delete;
    ExpectAsserts& operator=(const ExpectAsserts&) = delete;

    const std::vector<AssertReport>& Reports() const;
    std::size_t                      Count() const;
    void                             Clear();
};

// Installs a virtual clock, headless dialogs and an in-memory string table for
// the scope, and restores the defaults afterwards.
class ScopedHost {
public:
    ScopedHost();
    ~ScopedHost();
    ScopedHost(const ScopedHost&) = delete;
    ScopedHost& operator=(const ScopedHost&) = delete;

    host::VirtualClock&    Clock();
    host::HeadlessDialogs& Dialogs();
    host::StringTable&     Strings();

private:
    host::VirtualClock*    m_clock;
    host::HeadlessDialogs* m_dialogs;
    host::StringTable*     m_strings;
};

// A fresh folder removed with everything in it when the scope ends.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const;
    // Writes a file below the folder, making its folders; answers its path.
    std::filesystem::path Write(const std::string& relative, const std::string& bytes) const;

private:
    std::filesystem::path m_path;
};

// Reads a whole file as bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);

// A top-level window of the installed window manager, of a class of its
// own with the default window procedure; destroyed (if still there) and its
// class unregistered when the scope ends.
class HostWindow {
public:
    HostWindow(const std::string& className, int width, int height);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    host::HWND Handle() const { return m_hwnd; }
    void       Destroy();

private:
    std::string m_className;
    host::HWND  m_hwnd = 0;
};

}  // namespace testsupport

#include "lib/core/AppLinkCLASS.h"

namespace testsupport {

// An application stand-in registered for the scope.
class FakeApp final : public AppLinkCLASS {
public:
    explicit FakeApp(std::string name = "Skyloom", HandleValue mainWindow = 0, ULONG startMs = 0)
        : m_name(std::move(name)), m_mainWindow(mainWindow), m_startMs(startMs)
    {
        m_pOld = AppLinkCLASS::Get();
        AppLinkCLASS::Register(this);
    }
    ~FakeApp() override { AppLinkCLASS::Register(m_pOld); }
    FakeApp(const FakeApp&) = delete;
    FakeApp& operator=(const FakeApp&) = delete;

    const CHAR* GetAppNameText() const override { return m_name.c_str(); }
    HandleValue GetInstanceHandle() const override { return 1; }
    HandleValue GetMainWindowHandle() const override { return m_mainWindow; }
    ULONG       GetStartTimeMs() const override { return m_startMs; }

    std::string m_name;
    HandleValue m_mainWindow;
    ULONG       m_startMs;

private:
    AppLinkCLASS* m_pOld;
};

}  // namespace testsupport
