/*
 * Checks that integers are stored with the chosen byte order, either at an offset into a fixed
 * buffer or at the end of a growing container. A store answers whether the value fitted, and one
 * that does not fit must leave the buffer as it was.
 */
#include "host/ByteWriter.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(ByteWriterTest, StoresEachWidthInEitherOrder)
{
    std::array<std::uint8_t, 8> le{};
    std::array<std::uint8_t, 8> be{};
    EXPECT_TRUE(host::PutLE(le, 1, std::uint16_t{0x1234}));
    EXPECT_TRUE(host::PutBE(be, 1, std::uint16_t{0x1234}));
    EXPECT_EQ(le, (std::array<std::uint8_t, 8>{0, 0x34, 0x12, 0, 0, 0, 0, 0}));
    EXPECT_EQ(be, (std::array<std::uint8_t, 8>{0, 0x12, 0x34, 0, 0, 0, 0, 0}));
    // Offset 4 plus four bytes ends exactly at the buffer's end of 8, which still fits.
    EXPECT_TRUE(host::PutLE(le, 4, std::uint32_t{0xA1B2C3D4}));
    EXPECT_TRUE(host::PutBE(be, 4, std::uint32_t{0xA1B2C3D4}));
    EXPECT_EQ(le, (std::array<std::uint8_t, 8>{0, 0x34, 0x12, 0, 0xD4, 0xC3, 0xB2, 0xA1}));
    EXPECT_EQ(be, (std::array<std::uint8_t, 8>{0, 0x12, 0x34, 0, 0xA1, 0xB2, 0xC3, 0xD4}));
    EXPECT_TRUE(host::PutBE(be, 0, std::uint64_t{0x0102030405060708}));
    EXPECT_EQ(be, (std::array<std::uint8_t, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(ByteWriterTest, AStoreThatDoesNotFitWritesNothing)
{
    const struct {
        // Four bytes go into six, so 2 is the last offset that fits. For SIZE_MAX - 1, adding 4
        // wraps round to 2, so a plain sum would seem to fit.
        std::size_t at;
        bool        fits;
    } cases[] = {{0, true}, {2, true}, {3, false}, {6, false}, {SIZE_MAX - 1, false}};
    for (const auto& c : cases) {
        // The filler differs from the zeros being stored, so a partial write would show.
        std::vector<std::byte> bytes(6, std::byte{0xEE});
        EXPECT_EQ(host::PutLE(bytes, c.at, std::uint32_t{0}), c.fits) << c.at;
        EXPECT_EQ(host::PutBE(bytes, c.at, std::uint32_t{0}), c.fits) << c.at;
        if (!c.fits) {
            EXPECT_EQ(bytes, std::vector<std::byte>(6, std::byte{0xEE})) << c.at;
        }
    }
}

TEST(ByteWriterTest, AppendsGrowStringsAndVectors)
{
    std::string text = "ab";
    host::AppendLE(text, std::uint16_t{0x4443});
    host::AppendBE(text, std::uint16_t{0x4546});
    EXPECT_EQ(text, "abCDEF");
    std::vector<std::byte> bytes;
    host::AppendBE(bytes, std::uint32_t{0x01020304});
    EXPECT_EQ(bytes, (std::vector<std::byte>{std::byte{1}, std::byte{2}, std::byte{3}, std::byte{4}}));
}

}  // namespace
