/*
 * Copies, moves and deletes files by handing the converted paths and the drives to the host's
 * shell functions, while a separate table lookup gives the flags that describe such a request.
 */
#include "lib/platform/qfDiskFiles.h"

#include "host/Host.h"
#include "host/ShellFiles.h"
#include "lib/platform/PlatformText.h"

namespace {

constexpr WORD kFilesOnly = 0x0080;

}  // namespace

WORD qfDiskFilesFlags(ULONG ulOperation, Boolean fIncludeFolders, Boolean fShowProgress, Boolean fConfirm)
{
    // Rows: move 1, copy 2, delete 3; columns: silent, progress without
    // confirmation, progress with confirmation.
    static constexpr WORD kFlags[3][3] = {
        {0x0604, 0x0010, 0x0000},
        {0x0C04, 0x0A10, 0x0800},
        {0x0414, 0x0010, 0x0000},
    };
    // Guards the table index below; an unknown operation gives 0, which is also the entry for a
    // move with progress and confirmation.
    if (ulOperation < 1 || ulOperation > 3)
        return 0;
    // Without progress, fConfirm makes no difference. A confirmed copy with progress reads 0x0800,
    // and leaving out folders makes it 0x0880.
    const int column = !fShowProgress ? 0 : (fConfirm ? 2 : 1);
    WORD      flags = kFlags[ulOperation - 1][column];
    if (!fIncludeFolders)
        flags |= kFilesOnly;
    return flags;
}

Boolean qfCopyDiskFiles(const StrCLASS& scSource, const StrCLASS& scTarget, Boolean fIncludeFolders,
                        Boolean /*fShowProgress*/, Boolean /*fConfirm*/)
{
    // The host's last argument means files only, hence the negation.
    return host::ShellCopy(host::GetDrives(), qfToStd(scSource), qfToStd(scTarget), !fIncludeFolders);
}

Boolean qfMoveDiskFiles(const StrCLASS& scSource, const StrCLASS& scTarget, Boolean fIncludeFolders,
                        Boolean /*fShowProgress*/, Boolean /*fConfirm*/)
{
    return host::ShellMove(host::GetDrives(), qfToStd(scSource), qfToStd(scTarget), !fIncludeFolders);
}

Boolean qfDeleteDiskFiles(const StrCLASS& scSource, Boolean fIncludeFolders, Boolean /*fShowProgress*/,
                          Boolean /*fConfirm*/)
{
    return host::ShellDelete(host::GetDrives(), qfToStd(scSource), !fIncludeFolders);
}
