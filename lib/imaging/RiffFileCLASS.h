#pragma once

#include <span>
#include <string>
#include <vector>

#include "lib/core/RootCLASS.h"
#include "lib/platform/FileCLASS.h"

// The description of one RIFF chunk, as Descend fills it.
struct MMCKINFO {
    DWORD ckid = 0;          // chunk id
    DWORD cksize = 0;        // data bytes (a RIFF or LIST form counts its type)
    DWORD fccType = 0;       // form type of a RIFF or LIST chunk
    DWORD dwDataOffset = 0;  // file offset of the data
    DWORD dwFlags = 0;
};

// The state of the I/O buffer, for reading and writing it directly: the
// buffer holds the file's bytes from lBufOffset on; the caller reads up to
// pchEndRead and writes up to pchEndWrite at pchNext, and sets MMIO_DIRTY
// once it has written. The pointers stay valid until the next call other
// than Advance.
struct MMIOINFO {
    DWORD dwFlags = 0;
    LONG  cchBuffer = 0;  // buffer bytes; 0 unbuffered
    BYTE* pchBuffer = nullptr;
    BYTE* pchNext = nullptr;      // the next byte to read or write
    BYTE* pchEndRead = nullptr;   // one past the last byte read from the file
    BYTE* pchEndWrite = nullptr;  // one past the buffer's last byte
    LONG  lBufOffset = 0;         // file offset of pchBuffer
    LONG  lDiskOffset = 0;        // file offset after the last transfer
};

inline constexpr ULONG MMIO_READ = 0x0000;
inline constexpr ULONG MMIO_WRITE = 0x0001;
inline constexpr ULONG MMIO_READWRITE = 0x0002;
inline constexpr ULONG MMIO_CREATE = 0x1000;        // create, or empty an existing file
inline constexpr ULONG MMIO_FINDCHUNK = 0x0010;     // search for a chunk id
inline constexpr ULONG MMIO_FINDRIFF = 0x0020;      // search for a RIFF form of a type
inline constexpr ULONG MMIO_FINDLIST = 0x0040;      // search for a LIST form of a type
inline constexpr ULONG MMIO_CREATERIFF = 0x0020;    // write a RIFF form header
inline constexpr ULONG MMIO_CREATELIST = 0x0040;    // write a LIST form header
inline constexpr ULONG MMIO_EMPTYBUF = 0x0010;      // flush: also forget the buffer's bytes
inline constexpr ULONG MMIO_ALLOCBUF = 0x00010000;  // open with a buffer of MMIO_DEFAULTBUFFER bytes
inline constexpr DWORD MMIO_DIRTY = 0x10000000;     // the buffer holds bytes to write
inline constexpr LONG  MMIO_DEFAULTBUFFER = 8192;

// A reader and writer of RIFF files: chunks of a 4-byte id, a little-endian
// 32-bit size and the data, padded to an even length; RIFF and LIST chunks
// begin their data with a 4-byte form type and hold chunks. Works on an
// open file it borrows (which must outlive it) or one it opens itself. Every
// chunk found is checked to lie inside its parent and the file. Bytes are
// written through the I/O buffer (GetInfo, Advance, SetInfo), chunk headers
// by CreateChunk with the size the caller gives. One thread.
class RiffFileCLASS : public RootCLASS {
public:
    RiffFileCLASS();
    explicit RiffFileCLASS(FileCLASS& file);
    explicit RiffFileCLASS(const FileSpecCLASS& fs);
    RiffFileCLASS(const RiffFileCLASS&) = delete;
    RiffFileCLASS& operator=(const RiffFileCLASS&) = delete;

    Boolean Test() override;
    virtual ~RiffFileCLASS();

    // Works on the open file (borrowed); TRUE when it is open. Writing
    // needs a file open for writing. MMIO_ALLOCBUF gives a buffer.
    Boolean Open(FileCLASS& file, ULONG ulFlags);
    // Opens the named file: for reading, for reading and writing
    // (MMIO_WRITE, MMIO_READWRITE) or created empty (MMIO_CREATE).
    // MMIO_ALLOCBUF gives a buffer.
    Boolean Open(const FileSpecCLASS& fs, ULONG ulFlags);
    // Writes what the buffer holds to write; a borrowed file stays open for
    // its owner.
    void    Close();
    void    Detach() { Close(); }
    Boolean IsOpen() const;

    // The bytes read (0 when closed or at the end).
    LONG Read(std::span<BYTE> buffer);
    // The new offset from Pos_Begin, Pos_Curr or Pos_End; -1 outside the file.
    LONG Seek(LONG lOffset, ULONG ePos);
    // Reads the chunk header at the position, or searches the chunks from
    // there up to the parent's end for the id (MMIO_FINDCHUNK) or a RIFF or
    // LIST form of chunk's type; on success the position is the chunk's data
    // (after the form type). FALSE, with the reason in GetError, when none
    // is found or a chunk runs past its parent or the file.
    Boolean Descend(MMCKINFO& chunk, const MMCKINFO* pParent, ULONG ulFlags);
    // Writes a chunk header at the position: chunk's id (a RIFF form with
    // MMIO_CREATERIFF, a LIST form with MMIO_CREATELIST, both followed by
    // chunk's type) and chunk's size as given, which must be what the caller
    // then writes (a form counts its type). On success chunk's data offset
    // is set, flagged MMIO_DIRTY, and the position is after the header.
    Boolean CreateChunk(MMCKINFO& chunk, ULONG ulFlags);

    // The buffer: the caller's (which must outlive its use), one of lBytes
    // made here when pchBuffer is null, none for lBytes 0. What the old one
    // held to write is written first; FALSE, unchanged, when that fails or
    // for a size below 0 or over kMaxBufferBytes.
    Boolean SetBuffer(BYTE* pchBuffer, LONG lBytes);
    // The buffer's state for direct access; at first it is empty at the
    // position. FALSE when closed.
    Boolean GetInfo(MMIOINFO& info);
    // Takes back the state after direct access: pchNext, pchEndRead and
    // MMIO_DIRTY. FALSE, nothing taken, when the pointers are not inside
    // the buffer GetInfo gave.
    Boolean SetInfo(const MMIOINFO& info);
    // Takes info back as SetInfo, writes what the buffer holds to write and
    // moves the buffer on to pchNext's file offset: empty for MMIO_WRITE,
    // filled from the file for MMIO_READ (pchEndRead == pchNext at the end).
    // info then holds the new state. FALSE without a buffer, for pointers
    // outside it, or when the write fails.
    Boolean Advance(MMIOINFO& info, ULONG ulFlags);
    // Writes what the buffer holds to write; the buffer is then empty at
    // the position. FALSE when the write fails.
    Boolean Flush(ULONG ulFlags);

    const std::string& GetError() const { return m_error; }

    // Four characters, padded with blanks, as a little-endian code.
    static DWORD StringToFourCC(const char* pszCode);

    static constexpr LONG kMaxBufferBytes = 1 << 24;

private:
    Boolean m_Fail(const char* field, ULONG ulOffset, LLONG value, const char* rule);
    // Writes the bytes at the file offset, growing the length.
    Boolean m_WriteAt(ULONG ulOffset, std::span<const BYTE> bytes);
    // Writes what the buffer holds to write and empties it at the position.
    Boolean m_Commit();
    // Takes back the caller's pointers into the buffer.
    Boolean         m_TakeInfo(const MMIOINFO& info);
    void            m_FillInfo(MMIOINFO& info) const;
    std::span<BYTE> m_Buffer() const { return {m_pchBuffer, static_cast<std::size_t>(m_lBufBytes)}; }

    FileCLASS         m_fileOwn;
    FileCLASS*        m_pFile = nullptr;  // m_fileOwn or the borrowed file
    ULONG             m_ulPos = 0;        // the file offset of the buffer's first byte
    ULONG             m_ulLength = 0;
    std::string       m_error;
    std::vector<BYTE> m_bufOwn;               // the buffer made here
    BYTE*             m_pchBuffer = nullptr;  // m_bufOwn's bytes or the caller's
    LONG              m_lBufBytes = 0;
    ULONG             m_ulNext = 0;     // the position is m_ulPos + m_ulNext
    ULONG             m_ulEndRead = 0;  // bytes of the file the buffer holds
    Boolean           m_bDirty = FALSE;
};
