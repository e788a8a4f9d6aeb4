#pragma once

#include <span>
#include <string>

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

inline constexpr ULONG MMIO_FINDCHUNK = 0x0010;  // search for a chunk id
inline constexpr ULONG MMIO_FINDRIFF = 0x0020;   // search for a RIFF form of a type
inline constexpr ULONG MMIO_FINDLIST = 0x0040;   // search for a LIST form of a type
inline constexpr ULONG MMIO_ALLOCBUF = 0x00010000;

// A reader of RIFF files: chunks of a 4-byte id, a little-endian 32-bit size
// and the data, padded to an even length; RIFF and LIST chunks begin their
// data with a 4-byte form type and hold chunks. Reads an open file it
// borrows (which must outlive it) or one it opens itself. Every chunk found
// is checked to lie inside its parent and the file. One thread.
class RiffFileCLASS : public RootCLASS {
public:
    RiffFileCLASS();
    explicit RiffFileCLASS(FileCLASS& file);
    explicit RiffFileCLASS(const FileSpecCLASS& fs);
    RiffFileCLASS(const RiffFileCLASS&) = delete;
    RiffFileCLASS& operator=(const RiffFileCLASS&) = delete;

    Boolean Test() override;
    virtual ~RiffFileCLASS();

    // Reads the open file (borrowed); TRUE when it is open.
    Boolean Open(FileCLASS& file, ULONG ulFlags);
    // Opens the named file for reading.
    Boolean Open(const FileSpecCLASS& fs, ULONG ulFlags);
    // A borrowed file stays open for its owner.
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

    const std::string& GetError() const { return m_error; }

    // Four characters, padded with blanks, as a little-endian code.
    static DWORD StringToFourCC(const char* pszCode);

private:
    Boolean m_Fail(const char* field, ULONG ulOffset, LLONG value, const char* rule);

    FileCLASS   m_fileOwn;
    FileCLASS*  m_pFile = nullptr;  // m_fileOwn or the borrowed file
    ULONG       m_ulPos = 0;
    ULONG       m_ulLength = 0;
    std::string m_error;
};
