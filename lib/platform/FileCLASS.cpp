/*
 * Reads, writes, copies and recognizes host files through numeric handles. Opening resolves the
 * path, opens the host file and enters it with its position in a handle table; the object keeps
 * the number, and reads, writes and seeks look the entry up again and move its position. A handle
 * missing from the table makes them fail. Whole-file operations go by path, and the object forms
 * of delete and rename close the handle first. Content recognition borrows the position and puts
 * it back.
 */
#include "lib/platform/FileCLASS.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/Host.h"
#include "lib/core/AssertFailed.h"
#include "lib/platform/FileAttrCLASS.h"
#include "lib/platform/FileFindCLASS.h"
#include "lib/platform/PlatformText.h"

namespace {

constexpr HandleValue kClosed = ~HandleValue{0};
constexpr ULONG       kCopyBlock = 1024;
// Must stay at 532 or more, or the PICT test in m_FormatFromContent can never match.
constexpr ULONG       kSniffBytes = 640;

// An open host file behind a handle, with its file position.
struct OpenHandle {
    std::unique_ptr<host::OpenFile> file;
    std::filesystem::path           hostPath;
    // Kept with the handle and not in FileCLASS, so two objects made from one handle move the same
    // position.
    std::int64_t                    position = 0;
};

// The process's open files by handle. Main thread only.
std::map<HandleValue, OpenHandle>& Handles()
{
    static std::map<HandleValue, OpenHandle> handles;
    return handles;
}

// The pointer stays good while other handles come and go, since map entries do not move, but it
// dangles once this handle is erased.
OpenHandle* Lookup(HandleValue h)
{
    auto& handles = Handles();
    auto  it = handles.find(h);
    return it == handles.end() ? nullptr : &it->second;
}

HandleValue OpenHost(const FileSpecCLASS& fs, ULONG eMode)
{
    std::filesystem::path hostPath;
    if (!host::GetDrives().Resolve(qfToStd(fs.GetFullPath()), hostPath))
        return kClosed;
    // Read is the fallback: an eMode outside ModeType also opens an existing file for reading.
    host::OpenMode mode = host::OpenMode::Read;
    if (eMode == FileCLASS::Mode_Write)
        mode = host::OpenMode::ReadWrite;
    else if (eMode == FileCLASS::Mode_Create)
        mode = host::OpenMode::Create;
    std::error_code ec;
    if (std::filesystem::is_directory(hostPath, ec))
        return kClosed;
    int  error = 0;
    // CreateNew has its own host call because OpenMode is not used for it; mode is ignored on that
    // branch.
    auto file = eMode == FileCLASS::Mode_CreateNew ? host::GetFileSystem().CreateAnew(hostPath, error)
                                                   : host::GetFileSystem().Open(hostPath, mode, error);
    if (!file)
        return kClosed;
    // Numbers count up from 0x100 and are not handed out again after a close, so a stale handle
    // finds no entry instead of somebody else's file.
    static HandleValue next = 0x100;
    HandleValue        h = next++;
    Handles().emplace(h, OpenHandle{std::move(file), hostPath, 0});
    return h;
}

// Returned by reference so that SetExtensionTable can replace the pointer in place.
AssetFormatFromExtensionFn& ExtensionTable()
{
    static AssetFormatFromExtensionFn table = &AssetFormatCLASS::GetFormatOfExtension;
    return table;
}

ULONG FromExtension(const FileSpecCLASS& fs)
{
    return ExtensionTable()(fs.GetExtension());
}

// The length is checked before the compare, so a short buffer is a plain mismatch. "AIFF" at
// offset 8 needs at least 12 bytes.
bool At(const std::vector<BYTE>& b, std::size_t offset, const char* text)
{
    const std::size_t n = std::strlen(text);
    return b.size() >= offset + n && std::memcmp(b.data() + offset, text, n) == 0;
}

unsigned U16(const std::vector<BYTE>& b, std::size_t offset)
{
    // 0x10000 lies above every 16-bit value, so a field beyond the end of the buffer cannot equal
    // a constant it is tested against.
    return b.size() >= offset + 2 ? unsigned{b[offset]} | (unsigned{b[offset + 1]} << 8) : 0x10000u;
}

unsigned long U32(const std::vector<BYTE>& b, std::size_t offset)
{
    return b.size() >= offset + 4 ? (U16(b, offset) | (static_cast<unsigned long>(U16(b, offset + 2)) << 16))
                                  : 0x100000000ul;
}

// Printable ASCII, space, and tab through carriage return. One zero byte or one byte from 0x80 up
// makes a file binary, so UTF-8 text with accented letters is not text here.
bool IsTextByte(BYTE c)
{
    return (c >= 0x21 && c <= 0x7E) || (c >= 0x09 && c <= 0x0D) || c == 0x20;
}

}  // namespace

FileCLASS::FileCLASS() = default;

FileCLASS::FileCLASS(const FileSpecCLASS& fs, ULONG eMode)
{
    m_hFile = OpenHost(fs, eMode);
    // The name is taken only on success, so an object whose opening failed here has an empty name
    // and answers 0 for its length.
    if (m_hFile != kClosed)
        m_fsName = fs;
}

FileCLASS::FileCLASS(HandleValue hFile, Boolean fOwns) : m_hFile(hFile), m_fOwns(fOwns) {}

FileCLASS::~FileCLASS()
{
    Close();
}

Boolean FileCLASS::Open(const FileSpecCLASS& fs, ULONG eMode)
{
    Close();
    // Close leaves a handle the object does not own in place, so it has to be dropped here.
    // Otherwise a failed open would still look open.
    m_hFile = kClosed;
    HandleValue h = OpenHost(fs, eMode);
    if (h == kClosed)
        return FALSE;
    m_hFile = h;
    // The object may have been made around a borrowed handle; the one opened here is its own and
    // must be closed by it.
    m_fOwns = TRUE;
    m_fsName = fs;
    return TRUE;
}

void FileCLASS::Close()
{
    // A borrowed handle is left alone: the file stays open and IsOpen still answers TRUE after
    // Close.
    if (m_hFile != kClosed && m_fOwns) {
        // Erasing the entry destroys its OpenFile with it. Nothing erased means that the handle
        // was unknown or already closed elsewhere.
        if (Handles().erase(m_hFile) == 0)
            AssertFailed("CloseHandle(m_hFile)", __FILE__, __LINE__);
        m_hFile = kClosed;
    }
}

Boolean FileCLASS::IsOpen() const
{
    return m_hFile != kClosed;
}

void FileCLASS::Flush()
{
    OpenHandle* open = Lookup(m_hFile);
    if (open && !open->file->Sync())
        AssertFailed("FlushFileBuffers(m_hFile)", __FILE__, __LINE__);
}

Boolean FileCLASS::Read(void* pBuffer, ULONG ulCount, ULONG* pulRead)
{
    // Zeroed before the checks, so that a caller who looks only at the count sees 0 on every
    // failure.
    if (pulRead)
        *pulRead = 0;
    OpenHandle* open = Lookup(m_hFile);
    if (!open || !pBuffer || ulCount == 0)
        return FALSE;
    std::size_t got = 0;
    if (!open->file->ReadAt(open->position, pBuffer, ulCount, got)) {
        AssertFailed("ReadFile(m_hFile)", __FILE__, __LINE__);
        return FALSE;
    }
    // Moves by what arrived, not by what was asked. With 10 bytes left and ulCount 16, the buffer
    // gets 10, the position moves by 10 and the answer is FALSE.
    open->position += static_cast<std::int64_t>(got);
    if (pulRead)
        *pulRead = static_cast<ULONG>(got);
    return got == ulCount;
}

Boolean FileCLASS::Read(void* pBuffer, ULONG ulCount, ULONG ulPos, ULONG* pulRead)
{
    if (pulRead)
        *pulRead = 0;
    // The position is moved for good: it ends behind the bytes read, and callers who need the old
    // one must save it, as m_FormatFromContent does.
    if (!IsOpen() || !pBuffer || ulCount == 0 || !Seek(ulPos))
        return FALSE;
    return Read(pBuffer, ulCount, pulRead);
}

Boolean FileCLASS::Write(const void* pBuffer, ULONG ulCount, ULONG* pulWritten)
{
    if (pulWritten)
        *pulWritten = 0;
    OpenHandle* open = Lookup(m_hFile);
    if (!open || !pBuffer || ulCount == 0)
        return FALSE;
    std::size_t put = 0;
    const bool  ok = open->file->WriteAt(open->position, pBuffer, ulCount, put);
    // Advanced even when the write failed, so the position stands behind the bytes that did reach
    // the file.
    open->position += static_cast<std::int64_t>(put);
    if (pulWritten)
        *pulWritten = static_cast<ULONG>(put);
    return ok && put == ulCount;
}

Boolean FileCLASS::Write(const StrCLASS& str)
{
    if (str.IsEmpty())
        return FALSE;
    // No zero is written, so ReadStr would run on into whatever follows; a caller who wants to
    // read the string back that way has to write the terminator separately.
    return Write(static_cast<const CHAR*>(str), str.GetByteLength());
}

// Reads blocks of 256 bytes until one holds a zero or comes up short, then steps back over what
// was read past the zero. The next call thus starts on the following string.
StrNullCLASS FileCLASS::ReadStr()
{
    std::string result;
    // One byte more than a read brings, for the zero that keeps strlen inside the buffer.
    CHAR        buffer[257];
    ULONG       ulRead = 0;
    std::size_t textLength = 0;
    do {
        ulRead = 0;
        Read(buffer, 256, &ulRead);
        buffer[ulRead] = '\0';
        textLength = std::strlen(buffer);
        result.append(buffer, textLength);
    } while (textLength == 256);
    // For the bytes "AB", zero, "CDE", ulRead is 6 and textLength 2. The step back is 6 - 2 - 1 =
    // 3, from position 6 to 3, where "C" stands. Without a zero in the last block there is nothing
    // to give back.
    if (ulRead > textLength + 1) {
        const LONG lBack = static_cast<LONG>(ulRead - textLength - 1);
        const LONG lPos = static_cast<LONG>(GetPos());
        if (!Seek(-std::min(lBack, lPos), Pos_Curr))
            AssertFailed("Seek(-lExtra, Pos_Curr)", __FILE__, __LINE__);
    }
    return StrNullCLASS(result.c_str());
}

// Offsets are held to the file's start for Pos_Begin and Pos_Curr: from position 10, an offset of
// -25 lands on 0. Pos_End takes a positive offset as 0 and refuses one that reaches before the
// start, leaving the position unchanged. The first two may go past the end.
Boolean FileCLASS::Seek(LONG lOffset, ULONG ePos)
{
    OpenHandle* open = Lookup(m_hFile);
    if (!open)
        return FALSE;
    std::int64_t base = 0;
    switch (ePos) {
    case Pos_Begin:
        lOffset = std::max<LONG>(lOffset, 0);
        break;
    case Pos_Curr:
        base = open->position;
        if (base + lOffset < 0)
            lOffset = static_cast<LONG>(-base);
        break;
    case Pos_End: {
        std::int64_t size = 0;
        if (!open->file->Size(size))
            return FALSE;
        base = size;
        lOffset = std::min<LONG>(lOffset, 0);
        if (base + lOffset < 0)
            return FALSE;
        break;
    }
    default:
        return FALSE;
    }
    open->position = base + lOffset;
    return TRUE;
}

// Takes the position unsigned, so values from 2^31 up are not mistaken for negative offsets. The
// file's size is not checked.
Boolean FileCLASS::Seek(ULONG ulPos)
{
    OpenHandle* open = Lookup(m_hFile);
    if (!open)
        return FALSE;
    open->position = ulPos;
    return TRUE;
}

void FileCLASS::SeekToBegin()
{
    Seek(0L, Pos_Begin);
}

void FileCLASS::SeekToEnd()
{
    Seek(0L, Pos_End);
}

ULONG FileCLASS::GetPos() const
{
    const OpenHandle* open = Lookup(m_hFile);
    // Only the low 32 bits are returned: position 0x100000005 reads as 5.
    return open ? static_cast<ULONG>(open->position & 0xFFFFFFFF) : 0;
}

ULONG FileCLASS::GetLength() const
{
    // An open file is asked directly; a closed one is looked up by the name it was last opened
    // with. Sizes keep their low 32 bits in both cases.
    if (const OpenHandle* open = Lookup(m_hFile)) {
        std::int64_t size = 0;
        return open->file->Size(size) ? static_cast<ULONG>(size & 0xFFFFFFFF) : 0;
    }
    return m_fsName.IsEmpty() ? 0 : GetLength(m_fsName);
}

Boolean FileCLASS::DoesExist() const
{
    return IsOpen() || DoesExist(m_fsName);
}

Boolean FileCLASS::DoesExist(const FileSpecCLASS& fs)
{
    FileFindCLASS find;
    // The empty check matters because FindFirst takes an empty spec as "*.*" and would find some
    // unrelated entry. A folder counts as existing too.
    return !fs.IsEmpty() && find.FindFirst(fs);
}

ULONG FileCLASS::GetLength(const FileSpecCLASS& fs)
{
    FileFindCLASS find;
    return (!fs.IsEmpty() && find.FindFirst(fs)) ? find.GetSize() : 0;
}

Boolean FileCLASS::Delete()
{
    // m_fsName outlives Close, which is what lets the file be deleted by path afterwards.
    Close();
    return Delete(m_fsName);
}

Boolean FileCLASS::Delete(const FileSpecCLASS& fs)
{
    return host::GetDrives().DeleteFile(qfToStd(fs.GetFullPath()));
}

Boolean FileCLASS::Rename(const FileSpecCLASS& fsNewName)
{
    Close();
    // Passes m_fsName by reference, so after a successful move the object carries the new name. It
    // stays closed.
    return Rename(m_fsName, fsNewName);
}

Boolean FileCLASS::Rename(FileSpecCLASS& fs, const FileSpecCLASS& fsNewName)
{
    if (!host::GetDrives().MoveFile(qfToStd(fs.GetFullPath()), qfToStd(fsNewName.GetFullPath())))
        return FALSE;
    fs = fsNewName;
    return TRUE;
}

Boolean FileCLASS::FileCopy(const FileSpecCLASS& fsDest, const FileSpecCLASS& fsSource, CopyKind eKind)
{
    FileCLASS source;
    if (!source.Open(fsSource, Mode_Read))
        return FALSE;
    return source.m_CopyTo(fsDest, eKind);
}

Boolean FileCLASS::FileCopyTo(const FileSpecCLASS& fsDest)
{
    if (!IsOpen())
        return FALSE;
    // m_CopyTo reads from the start through this same handle, so the caller's position is saved
    // and restored, also when the copy fails.
    const ULONG   ulPos = GetPos();
    const Boolean fOk = m_CopyTo(fsDest, CopyKind::Kept);
    Seek(ulPos);
    return fOk;
}

Boolean FileCLASS::m_CopyTo(const FileSpecCLASS& fsDest, CopyKind eKind)
{
    OpenHandle* open = Lookup(m_hFile);
    if (!open)
        return FALSE;
    std::filesystem::path target;
    if (!host::GetDrives().Resolve(qfToStd(fsDest.GetFullPath()), target))
        return FALSE;
    std::error_code ec;
    // Compares the files themselves, so two spellings of one path are recognized. A target that
    // does not exist yet sets ec and yields false, and the copy goes on.
    if (std::filesystem::equivalent(open->hostPath, target, ec))
        return TRUE;  // a copy onto itself: nothing to do, nothing lost
    if (std::filesystem::is_directory(target, ec))
        return FALSE;

    // Into a temporary file beside the target, renamed over it at the end.
    auto&                       files = host::GetFileSystem();
    const std::filesystem::path temporary = host::FileSystem::CopyBeside(target);
    int                         error = 0;
    auto                        out = files.CreateAnew(temporary, error);
    if (!out)
        return FALSE;
    SeekToBegin();
    BYTE         block[kCopyBlock];
    std::int64_t written = 0;
    bool         ok = true;
    // A short block ends the loop: 2500 bytes come as 1024, 1024 and 452, while 2048 bytes need a
    // third read that brings 0.
    for (;;) {
        std::size_t got = 0;
        if (!open->file->ReadAt(open->position, block, kCopyBlock, got)) {
            ok = false;  // a failed read is no end of file
            break;
        }
        open->position += static_cast<std::int64_t>(got);
        std::size_t put = 0;
        if (got > 0 && (!out->WriteAt(written, block, got, put) || put != got)) {
            ok = false;
            break;
        }
        written += static_cast<std::int64_t>(got);
        if (got < kCopyBlock)
            break;
    }
    // A read that came up short before the end is a failure, not the end.
    std::int64_t size = 0;
    const bool   kept = eKind == CopyKind::Kept;
    // Size is asked after the loop and must equal the bytes written. The sync comes before the
    // rename, so that the new name never points at data still waiting to be stored.
    ok = ok && open->file->Size(size) && written == size && (!kept || out->Sync());
    // Closes the temporary file first, since Windows can refuse to rename a file that is open.
    out.reset();
    // With ok false no rename is tried, so the old target stays as it was and only the temporary
    // file is removed.
    if (!ok || !files.Rename(temporary, target)) {
        files.Remove(temporary);
        return FALSE;
    }
    // A kept copy's new name must outlast a power cut before it counts as
    // made.
    return !kept || files.SyncFolder(host::FileSystem::FolderOf(target));
}

// Builds the path one segment at a time and creates each folder that is missing. For "d:\a\b" it
// skips "d:", then handles "d:\a" and "d:\a\b". On failure it stops, and folders already made
// remain.
Boolean FileCLASS::CreateDirectoryA(const StrCLASS& scPath)
{
    std::string path = qfToStd(scPath);
    std::size_t start = path.find_first_not_of('\\');
    // An empty path, or one of backslashes alone, asks for no folder and counts as done.
    if (start == std::string::npos)
        return TRUE;
    path.erase(0, start);
    std::string built;
    std::size_t at = 0;
    while (at < path.size()) {
        std::size_t end = path.find('\\', at);
        if (end == std::string::npos)
            end = path.size();
        built += path.substr(at, end - at);
        at = end + 1;
        const bool isDrive = built.size() == 2 && built[1] == ':';
        // A drive is not a folder to create, and a doubled backslash gives an empty segment that
        // leaves built ending in a backslash; both are passed over.
        if (!isDrive && !built.empty() && built.back() != '\\') {
            FileAttrCLASS attr(FileSpecCLASS(built.c_str()));
            if (!attr.IsDirectory() && !host::GetDrives().CreateDirectory(built))
                return FALSE;
        }
        built += '\\';
    }
    return TRUE;
}

Boolean FileCLASS::CreateDirectoryA(const FileSpecCLASS& fs)
{
    // The file name is left out, so this prepares the folder for a file about to be written.
    return CreateDirectoryA(fs.GetVolume() + fs.GetDirectory());
}

ULONG FileCLASS::GetAssetFormat(ULONG ulMode) const
{
    if (!IsOpen())
        return AssetFormatCLASS::AForm_Unknown;
    if (ulMode == 0)
        return FromExtension(m_fsName);
    if (ulMode == 1) {
        const ULONG ulFormat = FromExtension(m_fsName);
        if (ulFormat != AssetFormatCLASS::AForm_Unknown)
            return ulFormat;
    }
    // Reading the content moves the file position, which m_FormatFromContent restores, so the
    // caller sees no change and the cast keeps this method const.
    return const_cast<FileCLASS*>(this)->m_FormatFromContent();
}

ULONG FileCLASS::GetAssetFormat(const FileSpecCLASS& fs, ULONG ulMode)
{
    if (ulMode == 0)
        return FromExtension(fs);
    if (ulMode == 1) {
        const ULONG ulFormat = FromExtension(fs);
        if (ulFormat != AssetFormatCLASS::AForm_Unknown)
            return ulFormat;
    }
    // Only content recognition needs the file opened; the extension answers above work for a path
    // that does not exist.
    FileCLASS file;
    if (!file.Open(fs, Mode_Read))
        return AssetFormatCLASS::AForm_Unknown;
    return file.m_FormatFromContent();
}

ULONG FileCLASS::GetSurfaceType(const FileSpecCLASS& fs, ULONG ulMode)
{
    ULONG ulFormat = AssetFormatCLASS::AForm_PICT;
    if (ulMode == 0)
        ulFormat = FromExtension(fs);
    else if (ulMode == 1)
        ulFormat = GetAssetFormat(fs, 2);
    else if (ulMode == 3)
        ulFormat = AssetFormatCLASS::AForm_BMP;
    return ulFormat == AssetFormatCLASS::AForm_BMP ? 3 : 1;
}

void FileCLASS::SetExtensionTable(AssetFormatFromExtensionFn pfnTable)
{
    ExtensionTable() = pfnTable != nullptr ? pfnTable : &AssetFormatCLASS::GetFormatOfExtension;
}

// Recognition by the first bytes, tested in this order (little-endian):
//   "FORM" @0 + "AIFF" @8                           AIFF
//   "RIFF" @0 + "AVI " / "PAL " / "WAVE" @8          AVI / Palette / WAV
//   0x4D42 @0 + 32-bit 40 or 12 @14                   BMP
//   00 00 02|01 00 02 00 20 20 (byte 2: 2 cursor, 1 icon)  Cursor / Icon
//   "GIF8" @0, '7' or '9' @4, 'a' @5                  GIF
//   "HFF " @0; FF D8 @0; "MThd" @0                    HFF; JPEG; MIDI
//   >= 532 bytes: 0x4F00 @512 + 0x0111 @522, or
//     0x1100 @522 + 0xFF02 @524 + 0x000C @526          PICT
//   "mdat" @4; "PFF " @0; "TFF " @0                   movie; PicFlic; HotFlic
//   all bytes text: "<HTML>"/"<html>" in the first 640 -> HTML, else Text
//   otherwise                                         Binary
ULONG FileCLASS::m_FormatFromContent()
{
    const ULONG       ulPos = GetPos();
    std::vector<BYTE> b(kSniffBytes);
    ULONG             ulRead = 0;
    // The result is ignored because files shorter than 640 bytes answer FALSE yet still deliver;
    // ulRead says how much came.
    Read(b.data(), kSniffBytes, 0, &ulRead);
    // Cut to the bytes really read, as the tests below rely on b.size() to reject short files.
    b.resize(ulRead);
    // Restored before the first test, so that every early return leaves the position as it was.
    Seek(ulPos);

    if (At(b, 0, "FORM") && At(b, 8, "AIFF"))
        return AssetFormatCLASS::AForm_AIFF;
    // A RIFF file of another kind is not rejected here; it falls through to the later tests.
    if (At(b, 0, "RIFF")) {
        if (At(b, 8, "AVI "))
            return AssetFormatCLASS::AForm_AVI;
        if (At(b, 8, "PAL "))
            return AssetFormatCLASS::AForm_Palette;
        if (At(b, 8, "WAVE"))
            return AssetFormatCLASS::AForm_WAV;
    }
    if (U16(b, 0) == 0x4D42 && (U32(b, 14) == 40 || U32(b, 14) == 12))
        return AssetFormatCLASS::AForm_BMP;
    if (b.size() >= 8 && b[0] == 0 && b[1] == 0 && b[3] == 0 && b[4] == 2 && b[5] == 0 && b[6] == 0x20 &&
        b[7] == 0x20) {
        if (b[2] == 2)
            return AssetFormatCLASS::AForm_Cursor;
        if (b[2] == 1)
            return AssetFormatCLASS::AForm_Icon;
    }
    if (At(b, 0, "GIF8") && b.size() >= 6 && (b[4] == '7' || b[4] == '9') && b[5] == 'a')
        return AssetFormatCLASS::AForm_GIF;
    if (At(b, 0, "HFF "))
        return AssetFormatCLASS::AForm_HFF;
    if (b.size() >= 2 && b[0] == 0xFF && b[1] == 0xD8)
        return AssetFormatCLASS::AForm_JPEG;
    if (At(b, 0, "MThd"))
        return AssetFormatCLASS::AForm_MIDI;
    if (b.size() >= 532 && ((U16(b, 512) == 0x4F00 && U16(b, 522) == 0x0111) ||
                            (U16(b, 522) == 0x1100 && U16(b, 524) == 0xFF02 && U16(b, 526) == 0x000C)))
        return AssetFormatCLASS::AForm_PICT;
    if (At(b, 4, "mdat"))
        return AssetFormatCLASS::AForm_QtMovie;
    if (At(b, 0, "PFF "))
        return AssetFormatCLASS::AForm_PicFlic;
    if (At(b, 0, "TFF "))
        return AssetFormatCLASS::AForm_HotFlic;

    const std::string head(b.begin(), b.end());
    const bool        tagged = head.find("<HTML>") != std::string::npos || head.find("<html>") != std::string::npos;
    // True for an empty file as well, which therefore ends up as Text.
    bool              text = std::all_of(b.begin(), b.end(), IsTextByte);
    if (text) {
        // The rest of the file, in steps, until a read brings nothing.
        ULONG             ulAt = ulRead;
        std::vector<BYTE> more(kSniffBytes);
        for (;;) {
            ULONG ulGot = 0;
            // A file of 1500 bytes is read at 640, 1280 and 1500, where the last read brings
            // nothing. Short reads are fine, as ulAt moves by the bytes received.
            Read(more.data(), kSniffBytes, ulAt, &ulGot);
            if (ulGot == 0)
                break;
            if (!std::all_of(more.begin(), more.begin() + ulGot, IsTextByte)) {
                text = false;
                break;
            }
            ulAt += ulGot;
        }
        // The loop moved the position again, so it is restored a second time.
        Seek(ulPos);
    }
    if (text)
        return tagged ? AssetFormatCLASS::AForm_HTML : AssetFormatCLASS::AForm_Text;
    return AssetFormatCLASS::AForm_Binary;
}

Boolean FileCLASS::Test()
{
    FileCLASS file;
    BYTE      b = 0;
    // Starts at 1 so that the check proves Read resets the count even on a closed file.
    ULONG     ulRead = 1;
    Boolean   fOk = !file.IsOpen() && !file.Read(&b, 1, &ulRead) && ulRead == 0 && !file.Write(&b, 1) &&
                  file.GetPos() == 0 && file.GetLength() == 0 && file.ReadStr().IsEmpty() && !file.Seek(LONG{0}) &&
                  file.GetAssetFormat(2) == AssetFormatCLASS::AForm_Unknown && GetSurfaceType(FileSpecCLASS("x"), 3) == 3 &&
                  GetSurfaceType(FileSpecCLASS("x"), 2) == 1;
    if (!fOk)
        AssertFailed("FileCLASS closed-file answers", __FILE__, __LINE__);
    return fOk;
}
