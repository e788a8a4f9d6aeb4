#include "host/movie/MovieErrors.h"

#include <cerrno>

#include <gtest/gtest.h>
#include <netdb.h>

#include "host/movie/UrlPolicy.h"

extern "C" {
#include <libavutil/error.h>
}

namespace {

using host::movie::ErrorPhase;
namespace err = host::movie::err;

TEST(MovieErrorsTest, LibraryErrorsMapToTheirCodes)
{
    struct Case {
        int          av;
        ErrorPhase   phase;
        std::int32_t code;
    };
    const Case cases[] = {
        {0, ErrorPhase::Connect, 0},
        {AVERROR_HTTP_NOT_FOUND, ErrorPhase::Connect, 404},
        {AVERROR_HTTP_FORBIDDEN, ErrorPhase::Connect, 403},
        {AVERROR_HTTP_UNAUTHORIZED, ErrorPhase::Connect, 401},
        {AVERROR_HTTP_BAD_REQUEST, ErrorPhase::Connect, 400},
        {AVERROR_HTTP_SERVER_ERROR, ErrorPhase::Connect, 500},
        {AVERROR(ETIMEDOUT), ErrorPhase::Connect, 10060},
        {AVERROR(ETIMEDOUT), ErrorPhase::Read, -5408},
        {AVERROR_EXIT, ErrorPhase::Connect, 10060},
        {AVERROR_EXIT, ErrorPhase::Read, -5408},
        {AVERROR(ECONNREFUSED), ErrorPhase::Connect, 10061},
        {AVERROR(EHOSTUNREACH), ErrorPhase::Connect, 10065},
        {AVERROR(ENETUNREACH), ErrorPhase::Connect, 10065},
        {AVERROR_INVALIDDATA, ErrorPhase::Connect, -2002},
        {AVERROR_DECODER_NOT_FOUND, ErrorPhase::Connect, -2003},
        {AVERROR_EOF, ErrorPhase::Read, -3285},
        {AVERROR(EIO), ErrorPhase::Read, -3285},
        {AVERROR(EIO), ErrorPhase::Connect, -2048},
        {AVERROR(ENOMEM), ErrorPhase::Connect, -2048},
        {AVERROR_PROTOCOL_NOT_FOUND, ErrorPhase::Connect, err::kUnsupported},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::movie::MapAvError(c.av, c.phase), c.code) << c.av;
    }
    EXPECT_FALSE(host::movie::AvErrorText(AVERROR_INVALIDDATA).empty());
    EXPECT_TRUE(host::movie::AvErrorText(0).empty());
}

TEST(MovieErrorsTest, FailedNameLookUpsAreHostNotFound)
{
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
        if (c.host != nullptr) {
            EXPECT_EQ(host, c.host) << c.url;
        }
    }
}

}  // namespace
