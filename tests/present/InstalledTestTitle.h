#pragma once

#include <filesystem>
#include <memory>

#include "host/Host.h"
#include "tests/support/TestSupport.h"

// A copy of the built test title on drive G: (the game opens its static
// file for writing) and an empty data folder on S:.
class InstalledTestTitle {
public:
    InstalledTestTitle()
    {
        std::filesystem::copy(SKYLOOM_TEST_TITLE, Folder(), std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(m_dir.Path() / "data");
        auto drives = std::make_unique<host::Drives>();
        drives->MapDrive('G', Folder());
        drives->MapDrive('S', m_dir.Path() / "data");
        host::InstallDrives(std::move(drives));
    }
    std::filesystem::path Folder() const { return m_dir.Path() / "title"; }

private:
    testsupport::TempDir m_dir;
};
