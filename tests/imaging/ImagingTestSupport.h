#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host/ByteWriter.h"
#include "host/raster/Gdi.h"
#include "host/raster/PixelMap.h"
#include "lib/core/Types.h"
#include "lib/imaging/DibBytes.h"
#include "lib/imaging/PixelLockCLASS.h"

namespace imagingtest {

// A fresh drawing stand-in for the scope, at a screen format.
class GdiScope {
public:
    explicit GdiScope(host::raster::PixelFormat screen = host::raster::PixelFormat::BGRA_32)
    {
        host::raster::ResetGdi();
        host::raster::GetGdi().SetScreenFormat(screen);
    }
    ~GdiScope() { host::raster::ResetGdi(); }
    GdiScope(const GdiScope&) = delete;
    GdiScope& operator=(const GdiScope&) = delete;
};

// A lock over bytes the test owns: rows of rowBytes, in memory order.
class BytesLock final : public PixelLockCLASS {
public:
    BytesLock(std::vector<BYTE>& bytes, ULONG ulWidth, ULONG ulHeight, ULONG ulRowBytes, PixelFormatCLASS pf,
              Boolean bBottomUp)
        : m_bytes(bytes), m_ulWidth(ulWidth), m_ulHeight(ulHeight), m_ulRowBytes(ulRowBytes), m_pf(pf), m_bBottomUp(bBottomUp)
    {
    }
    Boolean          IsAccessible() override { return TRUE; }
    BYTE*            GetPixelBase() override { return m_bytes.empty() ? nullptr : m_bytes.data(); }
    const BYTE*      GetConstPixelBase() override { return GetPixelBase(); }
    PixelFormatCLASS GetPixelFormat() override { return m_pf; }
    ULONG            GetRowBytes() override { return m_ulRowBytes; }
    ULONG            GetHeight() override { return m_ulHeight; }
    ULONG            GetWidth() override { return m_ulWidth; }
    ULONG            GetBytesPerPixel() override { return host::raster::BytesPerPixel(m_pf.GetRasterFormat()); }
    Boolean          IsBottomUp() override { return m_bBottomUp; }

private:
    std::vector<BYTE>& m_bytes;
    ULONG              m_ulWidth;
    ULONG              m_ulHeight;
    ULONG              m_ulRowBytes;
    PixelFormatCLASS   m_pf;
    Boolean            m_bBottomUp;
};

}  // namespace imagingtest

namespace imgtest {

// A little-endian field the test expects the bytes to hold; 0 after a
// failed expectation when they do not.
inline WORD LE16(std::span<const BYTE> bytes, std::size_t at)
{
    WORD value = 0;
    EXPECT_TRUE(qfGetLE16(bytes, at, value)) << "16-bit field at " << at << " of " << bytes.size();
    return value;
}

inline DWORD LE32(std::span<const BYTE> bytes, std::size_t at)
{
    DWORD value = 0;
    EXPECT_TRUE(qfGetLE32(bytes, at, value)) << "32-bit field at " << at << " of " << bytes.size();
    return value;
}

// A BMP file made field by field. The colours are (red, green, blue); masks
// are written after a 40-byte header or inside a longer one; the pixels are
// the stored rows as given. bfSize and bfOffBits follow from the parts
// unless set.
struct BmpLayout {
    std::uint32_t                    headerSize = 40;
    std::int32_t                     width = 2;
    std::int32_t                     height = 2;
    std::uint16_t                    planes = 1;
    std::uint16_t                    bits = 24;
    std::uint32_t                    compression = 0;
    std::uint32_t                    sizeImage = 0;
    std::uint32_t                    used = 0;
    std::vector<std::uint32_t>       masks;   // red, green, blue
    std::vector<std::array<BYTE, 3>> colors;  // red, green, blue
    std::string                      pixels;
    std::optional<std::uint32_t>     size;     // bfSize
    std::optional<std::uint32_t>     offBits;  // bfOffBits

    // Setters for tables of cases: Bmp().Bits(8).Pixels(16).
    template <auto Member, class Value>
    BmpLayout With(Value v) const
    {
        auto c = *this;
        c.*Member = std::move(v);
        return c;
    }
    BmpLayout Header(std::uint32_t v) const { return With<&BmpLayout::headerSize>(v); }
    BmpLayout Width(std::int32_t v) const { return With<&BmpLayout::width>(v); }
    BmpLayout Height(std::int32_t v) const { return With<&BmpLayout::height>(v); }
    BmpLayout Bits(std::uint16_t v) const { return With<&BmpLayout::bits>(v); }
    BmpLayout Compression(std::uint32_t v) const { return With<&BmpLayout::compression>(v); }
    BmpLayout Used(std::uint32_t v) const { return With<&BmpLayout::used>(v); }
    BmpLayout Masks(std::vector<std::uint32_t> v) const { return With<&BmpLayout::masks>(std::move(v)); }
    BmpLayout Colors(std::vector<std::array<BYTE, 3>> v) const { return With<&BmpLayout::colors>(std::move(v)); }
    BmpLayout Pixels(std::string v) const { return With<&BmpLayout::pixels>(std::move(v)); }
    BmpLayout Pixels(std::size_t n) const { return Pixels(std::string(n, '\0')); }
    BmpLayout Size(std::uint32_t v) const { return With<&BmpLayout::size>(v); }
    BmpLayout OffBits(std::uint32_t v) const { return With<&BmpLayout::offBits>(v); }
};

inline BmpLayout Bmp()
{
    return BmpLayout();
}

inline std::string MakeBmp(const BmpLayout& layout)
{
    std::string header;
    if (layout.headerSize == 12) {
        host::AppendLE<std::uint32_t>(header, 12);                                         // size
        host::AppendLE<std::uint16_t>(header, static_cast<std::uint32_t>(layout.width));   // width
        host::AppendLE<std::uint16_t>(header, static_cast<std::uint32_t>(layout.height));  // height
        host::AppendLE<std::uint16_t>(header, layout.planes);                              // planes
        host::AppendLE<std::uint16_t>(header, layout.bits);                                // bit count
    } else {
        host::AppendLE<std::uint32_t>(header, layout.headerSize);                          // size
        host::AppendLE<std::uint32_t>(header, static_cast<std::uint32_t>(layout.width));   // width
        host::AppendLE<std::uint32_t>(header, static_cast<std::uint32_t>(layout.height));  // height (negative: top-down)
        host::AppendLE<std::uint16_t>(header, layout.planes);                              // planes
        host::AppendLE<std::uint16_t>(header, layout.bits);                                // bit count
        host::AppendLE<std::uint32_t>(header, layout.compression);                         // compression
        host::AppendLE<std::uint32_t>(header, layout.sizeImage);                           // image size
        host::AppendLE<std::uint32_t>(header, 2835);                                       // pixels per metre across
        host::AppendLE<std::uint32_t>(header, 2835);                                       // pixels per metre down
        host::AppendLE<std::uint32_t>(header, layout.used);                                // used colours
        host::AppendLE<std::uint32_t>(header, 0);                                          // important colours
        std::string masks;
        for (std::uint32_t m : layout.masks)
            host::AppendLE<std::uint32_t>(masks, m);
        if (layout.headerSize == 40) {
            header += masks;
        } else {
            std::string rest = masks;
            rest.resize(layout.headerSize - 40, '\0');
            header += rest;
        }
    }
    for (const auto& c : layout.colors) {
        header.push_back(static_cast<char>(c[2]));
        header.push_back(static_cast<char>(c[1]));
        header.push_back(static_cast<char>(c[0]));
        if (layout.headerSize != 12)
            header.push_back('\0');
    }
    std::string file(14, '\0');
    file[0] = 'B';
    file[1] = 'M';
    const std::uint32_t offBits = layout.offBits.value_or(static_cast<std::uint32_t>(14 + header.size()));
    file += header;
    file.resize(std::max<std::size_t>(file.size(), offBits), '\0');
    file += layout.pixels;
    host::PutLE<std::uint32_t>(file, 2, layout.size.value_or(static_cast<std::uint32_t>(file.size())));
    host::PutLE<std::uint32_t>(file, 10, offBits);
    return file;
}

// A RIFF palette file: a "PAL " form with the given chunks before "data",
// a data chunk of version 0x300, the count and the entries.
inline std::string MakeRiffPalette(const std::vector<std::array<BYTE, 4>>& entries,
                                   std::optional<std::uint16_t>            count = std::nullopt,
                                   const std::string&                      before = std::string())
{
    std::string data;
    host::AppendLE<std::uint16_t>(data, 0x300);                                                       // version
    host::AppendLE<std::uint16_t>(data, count.value_or(static_cast<std::uint16_t>(entries.size())));  // count
    for (const auto& e : entries)
        data.append(reinterpret_cast<const char*>(e.data()), 4);  // red, green, blue, flags
    std::string body = "PAL ";
    body += before;
    body += "data";
    host::AppendLE<std::uint32_t>(body, static_cast<std::uint32_t>(data.size()));
    body += data;
    std::string file = "RIFF";
    host::AppendLE<std::uint32_t>(file, static_cast<std::uint32_t>(body.size()));
    return file + body;
}

// One chunk of a RIFF file, padded to an even length.
inline std::string RiffChunk(const std::string& id, const std::string& data)
{
    std::string chunk = id;
    host::AppendLE<std::uint32_t>(chunk, static_cast<std::uint32_t>(data.size()));
    chunk += data;
    if (data.size() % 2)
        chunk.push_back('\0');
    return chunk;
}

}  // namespace imgtest
