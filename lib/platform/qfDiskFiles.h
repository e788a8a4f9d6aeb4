#pragma once

#include "lib/core/StrCLASS.h"

// Whole-file copy, move and delete; the source may end in a wildcard
// pattern ("C:\Dir\*.*"). With include folders FALSE a pattern matches files
// only. The host has no progress or confirmation display: the operations
// always run silently, and one asked to confirm proceeds as confirmed. TRUE
// when everything matched was handled; FALSE when nothing matched or a step
// failed.
Boolean qfCopyDiskFiles(const StrCLASS& scSource, const StrCLASS& scTarget, Boolean fIncludeFolders,
                        Boolean fShowProgress, Boolean fConfirm);
Boolean qfMoveDiskFiles(const StrCLASS& scSource, const StrCLASS& scTarget, Boolean fIncludeFolders,
                        Boolean fShowProgress, Boolean fConfirm);
Boolean qfDeleteDiskFiles(const StrCLASS& scSource, Boolean fIncludeFolders, Boolean fShowProgress,
                          Boolean fConfirm);

// The shell's operation flags the three Booleans stand for (copy 2, move 1,
// delete 3); kept as the record of what each request asks.
WORD qfDiskFilesFlags(ULONG ulOperation, Boolean fIncludeFolders, Boolean fShowProgress, Boolean fConfirm);
