#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

#include "host/Host.h"
#include "host/sdl/SdlServices.h"
#include "tests/support/TestSupport.h"

namespace {

// The window's Save dialog asks the desktop's chooser (here a stand-in
// zenity first on PATH that picks "game1") and answers the file in
// drive-letter form, with the saves' extension.
TEST(SdlDialogs, SaveAsksTheDesktopChooser)
{
    testsupport::ScopedHost host;
    testsupport::TempDir    dir;
    const auto              saves = dir.Path() / "saves";
    std::filesystem::create_directories(saves);
    const auto program = dir.Write("bin/zenity", "#!/bin/sh\necho '" + (saves / "game1").string() + "'\n");
    ::chmod(program.c_str(), 0755);
    const char*       oldPath = std::getenv("PATH");
    const std::string keep = oldPath != nullptr ? oldPath : "";
    ::setenv("PATH", (dir.Path() / "bin").c_str(), 1);
    host::InstallDrives(std::make_unique<host::Drives>());
    host::GetDrives().MapDrive('S', saves);

    host::FileDialogRequest request;
    request.save = true;
    request.title = "Save";
    request.patterns = {"*.sl"};
    request.defaultExtension = "sl";
    request.folder = "S:\\";
    std::string path;
    EXPECT_TRUE(host::sdl::OpenDialogs()->ChooseFile(request, path));
    EXPECT_EQ(path, "S:\\game1.sl");

    ::setenv("PATH", keep.c_str(), 1);
    host::ResetServices();
}

}  // namespace
