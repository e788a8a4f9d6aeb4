#pragma once

// The host a platform test runs on: drive C: on a temporary folder (the
// current folder "C:\"), an empty CD-ROM drive D:, the registry in memory, a
// recording launcher, fixed machine answers, and the application stand-in.

#include <filesystem>
#include <memory>
#include <string>

#include "host/Host.h"
#include "tests/support/TestSupport.h"

namespace platformtest {

class PlatformHost {
public:
    PlatformHost()
    {
        auto drives = std::make_unique<host::Drives>();
        drives->MapDrive('C', dir.Path() / "c", host::DriveType::Fixed, "MAIN");
        drives->AddCdDrive('D');
        std::filesystem::create_directories(dir.Path() / "c");
        m_drives = drives.get();
        host::InstallDrives(std::move(drives));
        auto registry = std::make_unique<host::MemoryRegistry>();
        m_registry = registry.get();
        host::InstallRegistry(std::move(registry));
        auto launcher = std::make_unique<host::RecordingLauncher>();
        m_launcher = launcher.get();
        host::InstallLauncher(std::move(launcher));
        auto machine = std::make_unique<host::FixedMachine>();
        m_machine = machine.get();
        host::InstallMachine(std::move(machine));
    }

    // The host path of a path below C:.
    std::filesystem::path C(const std::string& relative) const { return dir.Path() / "c" / relative; }
    std::filesystem::path WriteC(const std::string& relative, const std::string& bytes) const
    {
        return dir.Write("c/" + relative, bytes);
    }

    host::Drives&            Drives() { return *m_drives; }
    host::MemoryRegistry&    Registry() { return *m_registry; }
    host::RecordingLauncher& Launcher() { return *m_launcher; }
    host::FixedMachine&      Machine() { return *m_machine; }

    testsupport::TempDir    dir;
    testsupport::ScopedHost scoped;
    testsupport::FakeApp    app;

private:
    host::Drives*            m_drives;
    host::MemoryRegistry*    m_registry;
    host::RecordingLauncher* m_launcher;
    host::FixedMachine*      m_machine;
};

}  // namespace platformtest
