#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

class Drives;

// Opens a checked document or web address with the user's desktop program
// for it. Main thread only.
class Launcher {
public:
    virtual ~Launcher() = default;
    // target is an http or https address, or the host path of an existing
    // non-executable file (see CheckLaunchTarget); false when nothing opened.
    virtual bool Launch(const std::string& target) = 0;
};

// Runs xdg-open with the target as its one argument (posix_spawn, never a
// shell) and waits for it; false when it is missing or reports failure.
class XdgLauncher final : public Launcher {
public:
    bool Launch(const std::string& target) override;
};

// Records what it was asked to open and answers as told, for tests.
class RecordingLauncher final : public Launcher {
public:
    bool Launch(const std::string& target) override;

    std::vector<std::string> launched;
    bool                     answer = true;
};

// What may be opened: an http or https address without blanks or control
// characters (kept as it is), or a drive-letter path of an existing regular
// file that is not executable (no execute permission, no program or script
// extension), turned into its host path. False for anything else.
bool CheckLaunchTarget(const Drives& drives, std::string_view pathOrUrl, std::string& target);

}  // namespace host
