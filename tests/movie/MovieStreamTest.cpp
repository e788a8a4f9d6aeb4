/*
 * Opens movies by address through MovieSource::OpenUrl against a server on the local machine, and
 * checks the source or the error code that comes back. The tests pass a UrlPolicy with each call;
 * Streaming builds one that lets network addresses through, and the last test builds its own with
 * streaming left off. Each server is held in a local pointer declared before the source, so it
 * goes on answering for as long as the source may read from it.
 */
#include <string>

#include <gtest/gtest.h>

#include "host/movie/MovieErrors.h"
#include "host/movie/MovieSource.h"
#include "host/movie/UrlPolicy.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/MovieFixtures.h"

namespace {

using host::movie::MovieSource;
using host::movie::UrlPolicy;
using testsupport::LoopbackHttpServer;
namespace err = host::movie::err;

// Streaming is off in a new policy, so it has to be switched on here. The timeout bounds how long
// a test can hang on a server that does not answer.
UrlPolicy Streaming(std::uint32_t timeoutMs = 5000)
{
    UrlPolicy policy;
    policy.SetStreamingEnabled(true);
    policy.SetTimeoutMs(timeoutMs);
    return policy;
}

TEST(MovieStreamTest, ServedMovieOpensAndDrawsAFrame)
{
    const auto server = LoopbackHttpServer::ServeFile(testsupport::MovieFixture("faststart.mov"));
    ASSERT_TRUE(server);
    std::int32_t code = -1;
    const auto   source = MovieSource::OpenUrl(server->Url(), Streaming(), code);
    ASSERT_TRUE(source) << code;
    EXPECT_TRUE(source->IsStream());
    EXPECT_EQ(source->TimeScale(), 600u);
    EXPECT_EQ(source->Duration(), 6000);
    ASSERT_EQ(source->TrackCount(), 2u);
    host::raster::PixelMap out;
    ASSERT_TRUE(out.Create(64, 48, host::raster::PixelFormat::BGRA_32));
    std::int64_t shown = -1;
    // 630 / 60 = 10, so frame 10 is shown, which starts at 600.
    ASSERT_EQ(source->DrawFrame(0, 630, out, &shown), err::kNone);
    EXPECT_EQ(shown, 600);
    host::raster::Argb colour = 0;
    ASSERT_TRUE(out.GetPixel(5, 5, colour));
    EXPECT_EQ(testsupport::FrameIndexOf(colour), 10);
}

TEST(MovieStreamTest, RefusingAndUnreachableAddressesGiveTheirCodes)
{
    struct Case {
        const char*  name;
        int          status;  // 0: a closed port
        std::int32_t code;
    };
    const Case cases[] = {
        {"not found", 404, err::kNotFound},
        {"forbidden", 403, err::kForbidden},
        {"unauthorized", 401, err::kUnauthorized},
        {"server error", 500, err::kServerError},
        {"connection refused", 0, err::kConnectionRefused},
    };
    for (const Case& c : cases) {
        // The server is declared outside the branch below so that it outlives it and still answers
        // when OpenUrl connects.
        std::unique_ptr<LoopbackHttpServer> server;
        std::string                         url;
        if (c.status == 0) {
            // With no server listening on that port the connection itself fails, so no HTTP status
            // is involved.
            url = "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()) + "/movie.mov";
        } else {
            server = LoopbackHttpServer::ServeStatus(c.status);
            ASSERT_TRUE(server);
            url = server->Url();
        }
        std::int32_t code = 0;
        EXPECT_FALSE(MovieSource::OpenUrl(url, Streaming(), code)) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
    }
}

TEST(MovieStreamTest, AddressWithoutAHostIsNotFound)
{
    std::int32_t code = 0;
    // Nothing stands between the double slash and the path, so the host is empty and the code is
    // the one for a host that cannot be found.
    EXPECT_FALSE(MovieSource::OpenUrl("http:///movie.mov", Streaming(), code));
    EXPECT_EQ(code, err::kHostNotFound);
}

TEST(MovieStreamTest, StalledServerEndsInATimeout)
{
    const auto server = LoopbackHttpServer::Stall();
    ASSERT_TRUE(server);
    std::int32_t code = 0;
    // The short limit of 300 ms keeps the test quick; the default would make it wait 5 seconds.
    EXPECT_FALSE(MovieSource::OpenUrl(server->Url(), Streaming(300), code));
    EXPECT_EQ(code, err::kConnectTimeout);
}

TEST(MovieStreamTest, PolicyDecidesBeforeAnyConnection)
{
    const auto server = LoopbackHttpServer::ServeFile(testsupport::MovieFixture("faststart.mov"));
    ASSERT_TRUE(server);
    UrlPolicy policy;  // streaming off
    // A mapped address opens its file even with streaming off, and an injected one returns the
    // given code unchanged.
    policy.MapToFile("rtsp://test/x.mov", testsupport::MovieFixture("frames10.mov"));
    policy.InjectError("rtsp://test/busy.mov", -5421);
    struct Case {
        std::string  url;
        std::int32_t code;
    };
    const Case cases[] = {
        {server->Url(), err::kUnsupported},
        {"file://" + testsupport::MovieFixture("frames10.mov").string(), err::kUnsupported},
        {"rtsp://test/busy.mov", -5421},
        {"rtsp://test/x.mov", err::kNone},
    };
    for (const Case& c : cases) {
        std::int32_t code = 1;
        const auto   source = MovieSource::OpenUrl(c.url, policy, code);
        EXPECT_EQ(code, c.code) << c.url;
        // A source must come back exactly when the code is kNone, never along with an error.
        EXPECT_EQ(source != nullptr, c.code == err::kNone) << c.url;
    }
    // The first row names this running server, so a count of 0 shows that the refusal came before
    // any request was sent.
    EXPECT_EQ(server->Requests(), 0u);
}

}  // namespace
