/*
 * Runs EngineGameCLASS::CopyGameFiles on a PlatformHost and checks the Boolean it returns and the
 * files it leaves on drive C:. The call takes no arguments, so each test first sets its inputs:
 * the ProgramFilesDir registry value for the target and the current directory C:\Game for the
 * source. One test repeats the copy with a different part missing or blocked in each pass, the
 * other takes the registry value away.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/app/EngineGameCLASS.h"
#include "tests/engine/GameSessionSupport.h"
#include "tests/platform/PlatformHost.h"

// The copy of the game from the program's folder into the install folder
// below the program-files folder.
namespace {

namespace fs = std::filesystem;

TEST(GameFiles, CopyGameFilesCopiesBothTreesAndBothDatabasesOrSaysItFailed)
{
    // Each value but None spoils exactly one thing, so a FALSE result can be put down to that one.
    enum class Damage { None,
                        NoSharedTree,
                        NoInstallTree,
                        NoNewGameFile,
                        InstallFolderIsAFile };
    struct Case {
        Damage  damage;
        Boolean copied;
    };
    for (const Case& k : {Case{Damage::None, TRUE}, Case{Damage::NoSharedTree, FALSE},
                          Case{Damage::NoInstallTree, FALSE}, Case{Damage::NoNewGameFile, FALSE},
                          Case{Damage::InstallFolderIsAFile, FALSE}}) {
        SCOPED_TRACE(static_cast<int>(k.damage));
        // Made anew in each pass, so that no file or registry value of one case reaches the next.
        platformtest::PlatformHost host;
        host::RegValue             value{host::kRegString, std::string("C:\\Programs")};
        host.Registry().SetValue(host::Hive::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion",
                                 "ProgramFilesDir", value);
        fs::create_directories(host.C("Programs"));
        if (k.damage != Damage::NoSharedTree) {
            host.WriteC("Game/Core/Fonts/Dlg.ttr", "font");
            host.WriteC("Game/Core/readme.txt", "core");
        }
        if (k.damage != Damage::NoInstallTree)
            host.WriteC("Game/MinInst/Assets/a.mov", "movie");
        host.WriteC("Game/SL.hdb", "static");
        if (k.damage != Damage::NoNewGameFile)
            host.WriteC("Game/SL.gam", "new game");
        // An earlier install's file is overwritten.
        host.WriteC("Programs/SL/Core/readme.txt", "old");
        // A plain file takes the name the target folder needs; the sources are complete here, so
        // only the target can make the copy fail.
        if (k.damage == Damage::InstallFolderIsAFile)
            host.WriteC("Programs/SL/Skyloom", "in the way");
        ASSERT_TRUE(host.Drives().SetCurrentDir("C:\\Game"));

        EXPECT_EQ(EngineGameCLASS::CopyGameFiles(), k.copied);
        // After a failure only the result is checked; how much was copied by then is left open.
        if (k.damage != Damage::None)
            continue;
        EXPECT_EQ(sessiontest::ReadBytes(host.C("Programs/SL/Core/Fonts/Dlg.ttr")), "font");
        EXPECT_EQ(sessiontest::ReadBytes(host.C("Programs/SL/Core/readme.txt")), "core");
        // Core keeps its name below SL, but MinInst becomes Skyloom: MinInst/Assets/a.mov arrives
        // as Skyloom/Assets/a.mov.
        EXPECT_EQ(sessiontest::ReadBytes(host.C("Programs/SL/Skyloom/Assets/a.mov")), "movie");
        EXPECT_EQ(sessiontest::ReadBytes(host.C("Programs/SL/Skyloom/SL.hdb")), "static");
        EXPECT_EQ(sessiontest::ReadBytes(host.C("Programs/SL/Skyloom/SL.gam")), "new game");
        EXPECT_FALSE(fs::exists(host.C("Programs/SL/Skyloom/MinInst")));  // the tree's content, not the tree
    }
}

TEST(GameFiles, CopyGameFilesWithoutAProgramFilesFolderCopiesNothing)
{
    platformtest::PlatformHost host;
    ASSERT_TRUE(host.Registry().DeleteValue(host::Hive::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion",
                                            "ProgramFilesDir"));
    host.WriteC("Game/SL.hdb", "static");
    ASSERT_TRUE(host.Drives().SetCurrentDir("C:\\Game"));
    EXPECT_FALSE(EngineGameCLASS::CopyGameFiles());
    // An empty program-files path put before \SL would give C:\SL, the current drive's root.
    EXPECT_FALSE(fs::exists(host.C("SL")));
}

}  // namespace
