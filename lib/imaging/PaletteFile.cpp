/*
 * Reads a palette file into a palette record, choosing the form by the file's first two bytes. A
 * file that begins with "BM" is closed and opened again through the bitmap reader, which delivers
 * the header and colour table as one block; the others go to the RIFF reader on the file already
 * open. Both paths fill a fresh local record and assign it to the caller's as their last step, so
 * a refusal at an earlier step leaves the caller's record as it was.
 */
#include "lib/imaging/PaletteFile.h"

#include <array>
#include <vector>

#include "host/ByteReader.h"
#include "lib/imaging/BmpFileCLASS.h"
#include "lib/imaging/DibHeaderCLASS.h"
#include "lib/imaging/LogPaletteCLASS.h"
#include "lib/imaging/RiffFileCLASS.h"
#include "lib/platform/FileCLASS.h"

namespace {

// The largest "data" chunk a palette can need: the record's head and 65535
// entries. A larger size is refused before anything is allocated.
constexpr ULONG kMaxDataBytes = 4 + 4 * LogPaletteCLASS::kMaxEntries;

Boolean ReadBmpPalette(const FileSpecCLASS& fs, LogPaletteCLASS& lpal, std::string& error)
{
    BmpFileCLASS bmp;
    if (bmp.Open(fs, FileCLASS::Mode_Read) == FALSE) {
        error = bmp.GetError();
        return FALSE;
    }
    // Asked before the block is read, so that a BMP without a table gets its own message.
    if (bmp.GetColorTableBytes() == 0) {
        error = "BMP palette: the file has no colour table";
        return FALSE;
    }
    std::vector<BYTE> info(bmp.GetInfoBytes());
    if (bmp.ReadInfo(info) == FALSE) {
        error = "BMP palette: the header and colour table cannot be read";
        return FALSE;
    }
    DibHeaderCLASS dhdr(DibHeaderCLASS::NoBlockTag{});
    // dhdr is not used again: this load decides whether the block is accepted before masks and
    // colours are counted from the same bytes.
    if (dhdr.Load(info, error) == FALSE)
        return FALSE;
    // The colours as the file counts them; masks are no colours.
    const ULONG ulCount = DibHeaderCLASS::GetMaskBytes(info) != 0 ? 0 : DibHeaderCLASS::GetColorCount(info);
    if (ulCount == 0) {
        error = "BMP palette: the colour table holds colour masks, not colours";
        return FALSE;
    }
    LogPaletteCLASS lpalNew;
    // The colours are taken to begin kInfoBytes into the block, directly behind the header.
    if (lpalNew.Load(std::span<const BYTE>(info).subspan(DibHeaderCLASS::kInfoBytes), ulCount) == FALSE) {
        error = "BMP palette: the colour table cannot be converted";
        return FALSE;
    }
    lpal = lpalNew;
    return TRUE;
}

}  // namespace

Boolean qfReadRiffPalette(FileCLASS& file, LogPaletteCLASS& lpal, std::string& error)
{
    RiffFileCLASS riff;
    if (riff.Open(file, MMIO_ALLOCBUF) == FALSE) {
        error = "RIFF palette: the file is not open";
        return FALSE;
    }
    MMCKINFO form;
    form.fccType = RiffFileCLASS::StringToFourCC("PAL");
    if (riff.Descend(form, nullptr, MMIO_FINDRIFF) == FALSE) {
        error = riff.GetError() + " (a RIFF \"PAL \" form)";
        return FALSE;
    }
    MMCKINFO data;
    data.ckid = RiffFileCLASS::StringToFourCC("data");
    // The form is passed as the parent, so it must have been descended into first.
    if (riff.Descend(data, &form, MMIO_FINDCHUNK) == FALSE) {
        error = riff.GetError() + " (the \"data\" chunk)";
        return FALSE;
    }
    // Base of the offsets in the messages. With "data" as the first chunk its id is at 12, its
    // size at 16 and ulAt is 20, so ulAt - 4 names the size and ulAt + 2 the entry count.
    const ULONG ulAt = data.dwDataOffset;
    if (data.cksize > kMaxDataBytes) {
        error = host::FormatError("RIFF palette", "data size", ulAt - 4, data.cksize, "over 4 + 4 x 65535 bytes");
        return FALSE;
    }
    if (data.cksize < 4) {
        error = host::FormatError("RIFF palette", "data size", ulAt - 4, data.cksize, "shorter than the record head");
        return FALSE;
    }
    std::array<BYTE, 4> head{};
    if (riff.Read(head) != 4) {
        error = host::FormatError("RIFF palette", "record", ulAt, 0, "cannot be read");
        return FALSE;
    }
    // Low byte first: the bytes 00 01 give 256 entries.
    const ULONG ulCount = static_cast<ULONG>(head[2] | (head[3] << 8));
    if (ulCount == 0) {
        error = host::FormatError("RIFF palette", "entry count", ulAt + 2, 0, "0");
        return FALSE;
    }
    // 256 entries need 4 + 1024 = 1028 bytes; a longer chunk is accepted and the rest of it is not
    // read.
    if (4 + 4ull * ulCount > data.cksize) {
        error = host::FormatError("RIFF palette", "entry count", ulAt + 2, ulCount, "more entries than the chunk holds");
        return FALSE;
    }
    std::vector<BYTE> record(4 + 4 * static_cast<std::size_t>(ulCount));
    std::copy(head.begin(), head.end(), record.begin());
    // At most 4 x 65535 = 262140 bytes, so the cast to LONG keeps the value.
    if (riff.Read(std::span<BYTE>(record).subspan(4)) != static_cast<LONG>(4 * ulCount)) {
        error = host::FormatError("RIFF palette", "entries", ulAt + 4, ulCount, "cannot be read");
        return FALSE;
    }
    LogPaletteCLASS lpalNew;
    if (lpalNew.LoadRecord(record) == FALSE) {
        error = host::FormatError("RIFF palette", "record", ulAt, ulCount, "cannot be converted");
        return FALSE;
    }
    lpal = lpalNew;
    return TRUE;
}

Boolean qfReadPaletteFile(const FileSpecCLASS& fs, LogPaletteCLASS& lpal, std::string& error)
{
    FileCLASS           file;
    std::array<BYTE, 2> magic{};
    if (file.Open(fs, FileCLASS::Mode_Read) == FALSE) {
        error = "palette: the file does not open";
        return FALSE;
    }
    if (file.Read(magic.data(), 2, 0, nullptr) == FALSE) {
        error = "palette: the file is shorter than 2 bytes";
        return FALSE;
    }
    if (magic[0] == 'B' && magic[1] == 'M') {
        // Closed first because ReadBmpPalette opens the same file anew from its spec.
        file.Close();
        return ReadBmpPalette(fs, lpal, error);
    }
    return qfReadRiffPalette(file, lpal, error);
}
