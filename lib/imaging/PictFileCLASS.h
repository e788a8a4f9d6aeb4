#pragma once

#include "lib/core/Memory.h"
#include "lib/core/RootCLASS.h"
#include "lib/platform/FileCLASS.h"

class FileSpecCLASS;

// A picture file:
//
//   offset  size            field    rule
//   0       512             header   written as zeros unless given; never read
//   512     length − 512    picture  big-endian picture data; its length is
//                                    the file's, not the picture's size word
//
// Reading moves the stored frame to the origin. Owns its open file; main
// thread only.
class PictFileCLASS : public RootCLASS {
public:
    static constexpr ULONG ulFILEHEADER_BYTES = 512;
    // The shortest picture: the size word and the frame.
    static constexpr ULONG ulMIN_PICTURE_BYTES = 10;

    PictFileCLASS() = default;
    virtual ~PictFileCLASS();
    PictFileCLASS(const PictFileCLASS&) = delete;
    PictFileCLASS& operator=(const PictFileCLASS&) = delete;

    Boolean Test() override;

    Boolean Open(const FileSpecCLASS& fs, ULONG eMode);
    void    Close() { m_fhPict.Close(); }
    Boolean IsOpen() const { return m_fhPict.IsOpen(); }

    ULONG GetFileHeaderBytes() const { return ulFILEHEADER_BYTES; }
    // The file's length minus the header; 0 when closed or shorter than the
    // header and a picture's frame.
    ULONG   GetPictureBytes() const;
    Boolean ReadFileHeader(BYTE* pbyFileHeader);
    // The picture as a new handle with its frame at the origin, owned by
    // the caller; null when closed, too short or not wholly read.
    MemHandle ReadPicture();
    // The picture bytes as stored (frame unmoved) into a buffer of
    // GetPictureBytes bytes.
    Boolean ReadPicture(void* pPicture);

    // Writes at the current position the header (the given 512 bytes, or
    // zeros) and then every byte of the handle; FALSE when the file is not
    // open, the handle is null or a write falls short.
    static Boolean Write(FileCLASS& file, MemHandle hPict, const BYTE* pbyFileHeader);
    Boolean        Write(MemHandle hPict, const BYTE* pbyFileHeader) { return Write(m_fhPict, hPict, pbyFileHeader); }
    // The same without the header.
    static Boolean WritePicture(FileCLASS& file, MemHandle hPict);
    Boolean        WritePicture(MemHandle hPict) { return WritePicture(m_fhPict, hPict); }

private:
    FileCLASS m_fhPict;
};
