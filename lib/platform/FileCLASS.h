#pragma once

#include "lib/core/AssetFormatCLASS.h"
#include "lib/core/RootCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/core/StrNullCLASS.h"
#include "lib/platform/FileSpecCLASS.h"

// The format an extension names ("Unknown" when none). The built-in table is
// AssetFormatCLASS's; tests may install another.
using AssetFormatFromExtensionFn = ULONG (*)(const StrCLASS& scExtension);

// An open host file with the path (FileSpecCLASS) it was opened with, read and
// written at a current position. Whole-file operations (existence, length,
// delete, rename, copy, folder chains) work on paths without an
// open file. Owns its handle unless made from one opened elsewhere. One
// thread at a time.
class FileCLASS : public RootCLASS {
public:
    enum ModeType : ULONG {
        Mode_Read = 0,    // existing file, read only
        Mode_Write = 1,   // existing file, read and write, not truncated
        Mode_Create = 2,  // created, or emptied when it exists
        // Made anew as the program's own: whatever has the name (a stale
        // file, a link) is removed, then the file is created exclusively.
        Mode_CreateNew = 3,
    };
    enum PosType : ULONG {
        Pos_Begin = 0,
        Pos_Curr = 1,
        Pos_End = 2,
    };

    FileCLASS();
    FileCLASS(const FileSpecCLASS& fs, ULONG eMode);
    FileCLASS(HandleValue hFile, Boolean fOwns);
    FileCLASS(const FileCLASS&) = delete;
    FileCLASS& operator=(const FileCLASS&) = delete;

    Boolean Test() override;
    virtual ~FileCLASS();

    // --- open and close ------------------------------------------------------------
    Boolean       Open(const FileSpecCLASS& fs, ULONG eMode);
    void          Close();
    Boolean       IsOpen() const;
    void          Flush();
    FileSpecCLASS GetName() const { return m_fsName; }
    HandleValue   GetHandle() const { return m_hFile; }

    // --- bytes and strings (FALSE at once when closed, null or count 0) -----------
    // TRUE only when exactly ulCount bytes came; a short read still delivers.
    Boolean Read(void* pBuffer, ULONG ulCount, ULONG* pulRead = nullptr);
    Boolean Read(void* pBuffer, ULONG ulCount, ULONG ulPos, ULONG* pulRead);
    Boolean Write(const void* pBuffer, ULONG ulCount, ULONG* pulWritten = nullptr);
    // The characters without a terminating zero; FALSE for an empty string.
    Boolean Write(const StrCLASS& str);
    // One zero-terminated string from the position; empty at the end.
    StrNullCLASS ReadStr();

    // --- position and size ---------------------------------------------------------
    Boolean Seek(LONG lOffset, ULONG ePos = Pos_Begin);
    Boolean Seek(ULONG ulPos);
    void    SeekToBegin();
    void    SeekToEnd();
    ULONG   GetPos() const;
    ULONG   GetLength() const;

    // --- whole files ---------------------------------------------------------------
    Boolean        DoesExist() const;
    static Boolean DoesExist(const FileSpecCLASS& fs);
    static ULONG   GetLength(const FileSpecCLASS& fs);
    Boolean        Delete();
    static Boolean Delete(const FileSpecCLASS& fs);
    // Fails when the new name exists; on success fs takes the new name.
    Boolean        Rename(const FileSpecCLASS& fsNewName);
    static Boolean Rename(FileSpecCLASS& fs, const FileSpecCLASS& fsNewName);
    // The destination is written to a temporary file and renamed over the old
    // one only when every byte was read and written, then its folder is
    // synced; a copy onto the source itself succeeds without touching it. A
    // folder that cannot be synced answers FALSE with the copy in place, as a
    // power cut may still undo it. A scratch copy (a file made anew at every
    // start, which nothing keeps across a power cut) is renamed into place
    // the same way but waits for no disk: neither it nor its folder is
    // synced.
    enum class CopyKind { Kept,
                          Scratch };
    static Boolean FileCopy(const FileSpecCLASS& fsDest, const FileSpecCLASS& fsSource,
                            CopyKind eKind = CopyKind::Kept);
    Boolean        FileCopyTo(const FileSpecCLASS& fsDest);
    // The folder and every missing folder above it; TRUE when all exist.
    static Boolean CreateDirectoryA(const StrCLASS& scPath);
    static Boolean CreateDirectoryA(const FileSpecCLASS& fs);

    // --- format recognition ------------------------------------------------------
    // 0: by extension; 1: by extension, then content; 2 (any other): content.
    ULONG        GetAssetFormat(ULONG ulMode) const;
    static ULONG GetAssetFormat(const FileSpecCLASS& fs, ULONG ulMode);
    // 3 (a device-independent bitmap) for BMP, else 1.
    static ULONG GetSurfaceType(const FileSpecCLASS& fs, ULONG ulMode);
    // Replaces the extension table; null puts the built-in one back.
    static void SetExtensionTable(AssetFormatFromExtensionFn pfnTable);

private:
    Boolean m_CopyTo(const FileSpecCLASS& fsDest, CopyKind eKind);
    ULONG   m_FormatFromContent();

    FileSpecCLASS m_fsName;
    HandleValue   m_hFile = ~HandleValue{0};  // all bits set: closed
    Boolean       m_fOwns = TRUE;
};
