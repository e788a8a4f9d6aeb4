#pragma once

#include <string>

#include "lib/containers/tDynArray.h"
#include "lib/core/MilliSecCLASS.h"
#include "lib/core/RootCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/display/BitSurfaceCLASS.h"
#include "lib/display/PicFlicCLASS.h"
#include "lib/imaging/PictCLASS.h"
#include "lib/platform/FileCLASS.h"

// A picture-flic file: numbered pictures, each with a display duration, behind
// a small index. All numbers little-endian ULONGs; n = picture count:
//
//   offset       size         field
//   0            4            signature "PFF "
//   4            4            n
//   8            4 (n + 1)    offsets: offset[0] = 12 + 8n, then the end of
//                             each picture; 0 marks a slot not yet filled
//   12 + 4n      4n           durations, milliseconds
//   12 + 8n      ...          pictures back to back, each a picture handle's
//                             bytes (no 512-byte file header)
//
// Picture i is the bytes offset[i] up to offset[i + 1]. The index is read
// whole and checked before anything is allocated or used: the signature,
// n at most ulMAX_PICTURES, 12 + 8n within the file (in 64 bits),
// offset[0] = 12 + 8n, filled offsets
// not decreasing and inside the file, no filled slot after an empty one. A
// file that breaks a rule has no index (count 0) and says why in GetError.
//
// Writers call WriteHeader, then AddPicture once per slot in order. Owns its
// file; main thread only.
class PicFlicFileCLASS : public RootCLASS {
public:
    static constexpr ULONG ulDATAFILESTARTS_BYTES = 4;  // where the index reading starts: the count
    // Pictures one file may hold. Each becomes a frame of an animation or a
    // photo held in memory; 65,536 is hours of animation, so that a crafted
    // index of tiny pictures cannot make a load run for seconds.
    static constexpr ULONG ulMAX_PICTURES = 65536;

    PicFlicFileCLASS();
    PicFlicFileCLASS(const PicFlicFileCLASS&) = delete;
    PicFlicFileCLASS& operator=(const PicFlicFileCLASS&) = delete;

    Boolean Test() override;
    virtual ~PicFlicFileCLASS();

    // Closes any file and empties the object, then opens the file with the
    // mode. Mode_Read also reads the index and answers whether it is sound;
    // the other modes answer the open (a header is written next).
    Boolean Open(const FileSpecCLASS& fs, ULONG eMode);
    void    Close();
    Boolean IsOpen() const { return m_fhPicFlic.IsOpen(); }

    // The picture count, reading the index first; 0 when closed or refused.
    ULONG GetCount();
    // Duration i; 0 ms when i is not below the count.
    MilliSecCLASS GetDuration(ULONG ulIndex);
    // Picture i as a bit surface holding a new picture; an empty surface when
    // closed, i is not below the count, the slot is empty or unreadable.
    BitSurfaceCLASS ReadPicture(ULONG ulIndex);
    // Appends pictures first … last (0xFFFFFFFF: the last one) with their
    // durations; an unreadable picture comes as an empty surface. TRUE with
    // nothing added when first > last; FALSE, the table untouched, when the
    // file is closed, its index refused or first or last not below the count.
    Boolean Read(PicFlicCLASS& pflic, ULONG ulFirst = 0, ULONG ulLast = 0xFFFFFFFF);

    // Writes an empty index for n pictures from the start of the file and
    // leaves the position at offset[0]. FALSE when closed, when n is over
    // ulMAX_PICTURES, or a write fails.
    Boolean WriteHeader(ULONG ulNumPicts);
    // Writes the picture where the first empty slot starts and fills that
    // slot with its end and the duration. FALSE, writing nothing, when the
    // file is closed, the index is refused, no slot is empty, the picture has
    // no bytes or its end does not fit a file offset.
    Boolean AddPicture(const PictCLASS& pict, const MilliSecCLASS& msDuration);
    // Rewrites duration i; FALSE when i is not below the count.
    Boolean SetDuration(ULONG ulIndex, const MilliSecCLASS& msDuration);
    // WriteHeader for the table's frames, then AddPicture of each frame (its
    // buffer must be a picture) with its duration; FALSE at the first failure.
    Boolean Write(const PicFlicCLASS& pflic);

    // The bytes past the index held (file length − (12 + 8 · count)); 0 when
    // closed or when the file is not larger than that.
    ULONG           GetPictureBytes() const;
    static ULONG    GetHeaderBytes(ULONG ulNumPicts) { return 12 + 8 * ulNumPicts; }
    static ULONG    GetIndexStart() { return ulDATAFILESTARTS_BYTES; }
    static StrCLASS GetSignature() { return StrCLASS("PFF "); }
    // Count, index flag and mode 0; the tables and the file stay.
    void Reset();

    // Why the index was last refused; empty when it was read.
    const std::string& GetError() const { return m_error; }

private:
    // Reads and checks the index unless it is loaded; FALSE when the file is
    // closed or the index is refused.
    Boolean m_ReadIndexData();
    void    m_EmptyTables();

    FileCLASS        m_fhPicFlic;
    ULONG            m_ulNumPicts = 0;
    Boolean          m_bIndexLoaded = FALSE;
    ULONG            m_eMode = 0;
    tDynArray<ULONG> m_daOffsets;    // offset[0] … offset[n]
    tDynArray<ULONG> m_daDurations;  // duration[0] … duration[n − 1]
    std::string      m_error;
};
