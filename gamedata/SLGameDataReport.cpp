/*
 * Sends a value that breaks a rule of the game data either to an installed handler or, as one
 * line, to the standard error stream. The handler pointer is shared by the whole program and read
 * without a lock. While it is set, no file is looked up and nothing is printed.
 */
#include "gamedata/SLGameDataReport.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "gamedata/SLGameDataCLASS.h"
#include "host/Host.h"
#include "lib/platform/FileSpecCLASS.h"

namespace {

GameDataReportFn g_pfnHandler = nullptr;

// The file that keeps the holder's class in the game data, as the player
// finds it (its host path); empty without game data or a file.
std::string FileOf(LONG lHolderClass, SLGameDataCLASS* pgd)
{
    SLGameDataCLASS* pData = pgd != nullptr ? pgd : SLGameDataCLASS::GetCurrent();
    if (pData == nullptr)
        return {};
    FileSpecCLASS fs;
    // The holder's class alone picks the file; the object itself is not needed.
    if (SLGameDataCLASS::IsDynamicClass(lHolderClass))
        pData->GetDynamicDbSpec(fs);
    else
        pData->GetStaticDbSpec(fs);
    const StrCLASS        scPath = fs.GetFullPath();
    const CHAR*           psz = scPath;
    const std::string     path = psz != nullptr ? psz : "";
    std::filesystem::path host;
    // A path that the drives cannot resolve is shown as the game data gave it.
    return !path.empty() && host::GetDrives().Resolve(path, host) ? host.string() : path;
}

}  // namespace

void qfReportBadGameData(LONG lHolderClass, const CHAR* pszField, LLONG llValue, const CHAR* pszRule,
                         SLGameDataCLASS* pgd)
{
    if (g_pfnHandler != nullptr) {
        g_pfnHandler(pszField, llValue, pszRule);
        return;
    }
    std::string file = FileOf(lHolderClass, pgd);
    // One line whatever the path holds.
    for (char& c : file) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and the
        // letters of a UTF-8 path would turn into question marks.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    }
    const std::string where = file.empty() ? std::string("game data") : "game data '" + file + "'";
    std::fprintf(stderr, "skyloom: %s: %s %lld, expected %s\n", where.c_str(), pszField,
                 static_cast<long long>(llValue), pszRule);
}

void qfReportBadGameData(const CHAR* pszField, LLONG llValue, const CHAR* pszRule)
{
    qfReportBadGameData(0, pszField, llValue, pszRule);
}

GameDataReportFn qfSetGameDataReportHandler(GameDataReportFn pfnHandler)
{
    const GameDataReportFn pfnOld = g_pfnHandler;
    g_pfnHandler = pfnHandler;
    return pfnOld;
}
