/*
 * Checks the numbers under which movie failures are reported. A table fixes what MapAvError
 * answers for a libav error, which depends on the phase it came in and on whether the movie is a
 * file or an address. Damaged copies of two fixtures then go through opening, drawing, sound and
 * text, to see that the rule for files holds when real data is decoded. The last tests cover
 * failed name look-ups and the host part of an address.
 */
#include "host/movie/MovieErrors.h"

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <netdb.h>

#include "host/movie/MovieSource.h"
#include "host/movie/UrlPolicy.h"
#include "tests/support/MovieFixtures.h"
#include "tests/support/TestSupport.h"

extern "C" {
#include <libavutil/error.h>
}

namespace {

using host::movie::ErrorPhase;
using host::movie::ErrorSource;
namespace err = host::movie::err;

TEST(MovieErrorsTest, LibraryErrorsMapToTheirCodes)
{
    struct Case {
        int          av;
        ErrorPhase   phase;
        ErrorSource  source;
        std::int32_t code;
    };
    constexpr ErrorSource kAddress = ErrorSource::Address;
    constexpr ErrorSource kFile = ErrorSource::File;
    // The same error can have several answers. A time-out is 10060 while connecting and -5408
    // while reading, and AVERROR_EXIT, which libav gives when a call is interrupted, counts as a
    // time-out in both. EIO is -2048 while connecting but -3285, like the end of the data, while
    // reading. For a file the phase makes no difference in these rows: errors become kCorrupt,
    // except a missing decoder, which is kNoHandler.
    const Case            cases[] = {
                   {0, ErrorPhase::Connect, kAddress, 0},
                   {AVERROR_HTTP_NOT_FOUND, ErrorPhase::Connect, kAddress, 404},
                   {AVERROR_HTTP_FORBIDDEN, ErrorPhase::Connect, kAddress, 403},
                   {AVERROR_HTTP_UNAUTHORIZED, ErrorPhase::Connect, kAddress, 401},
                   {AVERROR_HTTP_BAD_REQUEST, ErrorPhase::Connect, kAddress, 400},
                   {AVERROR_HTTP_SERVER_ERROR, ErrorPhase::Connect, kAddress, 500},
                   {AVERROR(ETIMEDOUT), ErrorPhase::Connect, kAddress, 10060},
                   {AVERROR(ETIMEDOUT), ErrorPhase::Read, kAddress, -5408},
                   {AVERROR_EXIT, ErrorPhase::Connect, kAddress, 10060},
                   {AVERROR_EXIT, ErrorPhase::Read, kAddress, -5408},
                   {AVERROR(ECONNREFUSED), ErrorPhase::Connect, kAddress, 10061},
                   {AVERROR(EHOSTUNREACH), ErrorPhase::Connect, kAddress, 10065},
                   {AVERROR(ENETUNREACH), ErrorPhase::Connect, kAddress, 10065},
                   {AVERROR_INVALIDDATA, ErrorPhase::Connect, kAddress, -2002},
                   {AVERROR_DECODER_NOT_FOUND, ErrorPhase::Connect, kAddress, -2003},
                   {AVERROR_EOF, ErrorPhase::Read, kAddress, -3285},
                   {AVERROR(EIO), ErrorPhase::Read, kAddress, -3285},
                   {AVERROR(EIO), ErrorPhase::Connect, kAddress, -2048},
                   {AVERROR(ENOMEM), ErrorPhase::Connect, kAddress, -2048},
                   {AVERROR_PROTOCOL_NOT_FOUND, ErrorPhase::Connect, kAddress, err::kUnsupported},
                   // A file's failures are a damaged movie's, never the network's.
                   {0, ErrorPhase::Read, kFile, 0},
                   {AVERROR_INVALIDDATA, ErrorPhase::Connect, kFile, err::kCorrupt},
                   {AVERROR_INVALIDDATA, ErrorPhase::Read, kFile, err::kCorrupt},
                   {AVERROR_EOF, ErrorPhase::Read, kFile, err::kCorrupt},
                   {AVERROR(EIO), ErrorPhase::Read, kFile, err::kCorrupt},
                   {AVERROR(EIO), ErrorPhase::Connect, kFile, err::kCorrupt},
                   {AVERROR(ENOMEM), ErrorPhase::Connect, kFile, err::kCorrupt},
                   {AVERROR(EINVAL), ErrorPhase::Read, kFile, err::kCorrupt},
                   {AVERROR_PATCHWELCOME, ErrorPhase::Read, kFile, err::kCorrupt},
                   {AVERROR(ETIMEDOUT), ErrorPhase::Read, kFile, err::kCorrupt},
                   {AVERROR_DECODER_NOT_FOUND, ErrorPhase::Connect, kFile, err::kNoHandler},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::movie::MapAvError(c.av, c.phase, c.source), c.code)
            << c.av << (c.source == kFile ? " (file)" : " (address)");
    }
    // A real error has some text; 0, which is success, has none.
    EXPECT_FALSE(host::movie::AvErrorText(AVERROR_INVALIDDATA).empty());
    EXPECT_TRUE(host::movie::AvErrorText(0).empty());
}

// Damaged copies of a movie: 120 with one byte changed, spread over the
// file, 30 cut short, and for every box of the kinds listed its size, and
// the four bytes after its type, at their largest.
std::vector<std::string> DamagedCopies(const std::string& whole)
{
    // None of these masks is 0, so the XOR below really changes its byte.
    static constexpr unsigned char kChanges[] = {0x5A, 0xFF, 0x01, 0x80};
    std::vector<std::string>       copies;
    for (std::size_t n = 0; n < 120; ++n) {
        std::string bytes = whole;
        // The n % 7 moves the place off an even grid. For 1200 bytes, n = 10 changes byte 100 + 3
        // with mask 0x01. The file must be large enough for the offset to stay inside it near the
        // end; the caller asserts more than 1000 bytes, and at 1001 the highest place is 984 + 6 =
        // 990.
        bytes[(whole.size() * n) / 120 + n % 7] ^= static_cast<char>(kChanges[n % 4]);
        copies.push_back(std::move(bytes));
    }
    // Dividing by 31 keeps the lengths strictly between nothing and the whole: 3100 bytes give
    // copies of 100, 200 and so on up to 3000.
    for (std::size_t n = 1; n <= 30; ++n)
        copies.push_back(whole.substr(0, (whole.size() * n) / 31));
    for (const char* pszBox : {"moov", "mvhd", "trak", "tkhd", "mdia", "mdhd", "hdlr", "minf", "stbl", "stsd", "stts",
                               "stss", "stsc", "stsz", "stco", "mdat"}) {
        // This is a plain search for the four letters, so a chance match inside the media data is
        // damaged too. A box's size stands in the four bytes before its type; the test for at >= 4
        // keeps at - 4 from wrapping below zero.
        for (std::size_t at = whole.find(pszBox); at != std::string::npos && at >= 4; at = whole.find(pszBox, at + 1)) {
            for (const std::size_t field : {at - 4, at + 4}) {
                // Near the end of the file the field may not fit, and replace would then lengthen
                // the copy or throw instead of overwriting four bytes.
                if (field + 4 > whole.size())
                    continue;
                std::string bytes = whole;
                bytes.replace(field, 4, 4, '\xFF');
                copies.push_back(std::move(bytes));
            }
        }
    }
    return copies;
}

// A local movie damaged anywhere (a byte changed, cut short, a box's size
// or count at its largest) opens, or fails as a corrupted movie (or one
// without a decoder); opening, drawing, sound and text never answer a
// network's code.
TEST(MovieErrorsTest, ADamagedLocalMovieIsCorruptedNeverANetworkFailure)
{
    // These three codes are the only answers accepted, whichever call gives them.
    const auto allowed = [](std::int32_t code) {
        return code == err::kNone || code == err::kCorrupt || code == err::kNoHandler;
    };
    const testsupport::TempDir dir;
    for (const char* pszMovie : {"view600.mov", "multitrack.mov"}) {
        const std::string whole = testsupport::ReadFileBytes(testsupport::MovieFixture(pszMovie));
        // DamagedCopies needs this size for its offsets.
        ASSERT_GT(whole.size(), 1000u) << pszMovie;
        const std::vector<std::string> copies = DamagedCopies(whole);
        for (std::size_t n = 0; n < copies.size(); ++n) {
            SCOPED_TRACE(testing::Message() << pszMovie << " " << n);
            // Each copy takes the same name; the source of the round before has been destroyed by
            // then, as it lives inside the loop.
            const auto   path = dir.Write("damaged.mov", copies[n]);
            std::int32_t code = 0;
            const auto   source = host::movie::MovieSource::OpenFile(path, code);
            EXPECT_TRUE(allowed(code)) << code;
            // Refusing to open is a valid outcome, already checked by its code, and leaves nothing
            // to read.
            if (!source)
                continue;
            host::raster::PixelMap out;
            ASSERT_TRUE(out.Create(64, 48, host::raster::PixelFormat::BGRA_32));
            for (std::size_t t = 0; t < source->TrackCount(); ++t) {
                const auto kind = source->Track(t).kind;
                if (kind == host::movie::TrackKind::Video) {
                    // If the damage makes the duration 0, the last time is -1, so DrawFrame can be
                    // given a time before the start and must still answer with an allowed code.
                    // The assignment inside the call lets the message print that code.
                    for (const std::int64_t at : {std::int64_t{0}, source->Duration() / 2, source->Duration() - 1})
                        EXPECT_TRUE(allowed(code = source->DrawFrame(t, at, out))) << code;
                } else if (kind == host::movie::TrackKind::Sound) {
                    std::vector<std::int16_t> sound;
                    std::size_t               frames = 0;
                    EXPECT_TRUE(allowed(code = source->SeekSound(t, 0))) << code;
                    // At 22050 a second, 200000 frames are about 9 s of sound.
                    EXPECT_TRUE(allowed(code = source->ReadSound(t, {22050, 1}, 200000, sound, frames))) << code;
                } else if (kind == host::movie::TrackKind::Text) {
                    std::vector<host::movie::TextSample> samples;
                    EXPECT_TRUE(allowed(code = source->ReadText(t, samples))) << code;
                }
            }
        }
    }
}

TEST(MovieErrorsTest, FailedNameLookUpsAreHostNotFound)
{
    // These three look-up failures share one code, while running out of memory below gets -2048,
    // the code ENOMEM has while connecting.
    for (const int gai : {EAI_NONAME, EAI_AGAIN, EAI_FAIL}) {
        EXPECT_EQ(host::movie::MapResolveError(gai), 11001) << gai;
    }
    EXPECT_EQ(host::movie::MapResolveError(0), 0);
    EXPECT_EQ(host::movie::MapResolveError(EAI_MEMORY), -2048);
}

TEST(MovieErrorsTest, HostNamesComeOutOfAddresses)
{
    struct Case {
        const char* url;
        const char* host;  // null: none
    };
    // User, password, port and the brackets of an IPv6 address are left out of the host. An empty
    // host, a bracket that is never closed and text without a scheme give false.
    const Case cases[] = {
        {"http://example.test/a.mov", "example.test"},
        {"rtsp://user:pw@media.test:554/live", "media.test"},
        {"http://[::1]:8080/x", "::1"},
        {"ftp://127.0.0.1", "127.0.0.1"},
        {"http:///path", nullptr},
        {"http://[::1/x", nullptr},
        {"no scheme", nullptr},
    };
    for (const Case& c : cases) {
        std::string host;
        EXPECT_EQ(host::movie::UrlHost(c.url, host), c.host != nullptr) << c.url;
        // The string is compared only on success; what a failed call leaves in it is not part of
        // the check.
        if (c.host != nullptr) {
            EXPECT_EQ(host, c.host) << c.url;
        }
    }
}

}  // namespace
