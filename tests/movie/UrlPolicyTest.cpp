/*
 * Checks how a movie address is classified and what is then done with it: which schemes are
 * recognised, which protocols each one may use, and whether an address is played from a file,
 * failed, refused or streamed. The decisions are read from one policy object whose settings build
 * up through the test, so the order of its steps matters.
 */
#include "host/movie/UrlPolicy.h"

#include <gtest/gtest.h>

#include "host/movie/MovieErrors.h"

namespace {

using host::movie::UrlPolicy;
using host::movie::UrlScheme;

TEST(UrlPolicyTest, SchemesAreOnlyTheFourNamed)
{
    struct Case {
        const char* url;
        bool        known;
        UrlScheme   scheme;
    };
    const Case cases[] = {
        {"http://host/a.mov", true, UrlScheme::Http},
        {"HTTPS://host/a.mov", true, UrlScheme::Https},
        {"rtsp://host/a.mov", true, UrlScheme::Rtsp},
        {"ftp://host/a.mov", true, UrlScheme::Ftp},
        {"file:///etc/passwd", false, UrlScheme::Http},
        {"concat:a.mov|b.mov", false, UrlScheme::Http},
        {"pipe:0", false, UrlScheme::Http},
        {"subfile,,start,0,end,0,,:a.mov", false, UrlScheme::Http},
        {"a.mov", false, UrlScheme::Http},
    };
    for (const Case& c : cases) {
        // The starting value has no bearing on unknown addresses: their scheme is not compared,
        // and the Http in those rows only fills the column.
        UrlScheme scheme = UrlScheme::Http;
        EXPECT_EQ(host::movie::ParseUrlScheme(c.url, scheme), c.known) << c.url;
        if (c.known) {
            EXPECT_EQ(scheme, c.scheme) << c.url;
        }
    }
}

TEST(UrlPolicyTest, WhitelistsHoldTheSchemeAndItsTransportsOnly)
{
    // The comparison is of whole strings, so the order of names counts too. Secure HTTP lists tls
    // as well as tcp because TLS itself runs over TCP.
    EXPECT_STREQ(host::movie::ProtocolWhitelist(UrlScheme::Http), "http,tcp");
    EXPECT_STREQ(host::movie::ProtocolWhitelist(UrlScheme::Https), "https,tls,tcp");
    EXPECT_STREQ(host::movie::ProtocolWhitelist(UrlScheme::Rtsp), "rtsp,rtp,udp,tcp");
    EXPECT_STREQ(host::movie::ProtocolWhitelist(UrlScheme::Ftp), "ftp,tcp");
}

TEST(UrlPolicyTest, DecisionsFollowMapsInjectionsAndTheStreamingSwitch)
{
    UrlPolicy policy;
    policy.MapToFile("rtsp://test/x.mov", "/movies/x.mov");
    policy.InjectError("http://test/gone.mov", 404);
    using Action = UrlPolicy::Action;
    // Streaming is still off here, yet the mapped and the injected address get their own answers;
    // only the unlisted one is refused.
    EXPECT_EQ(policy.Decide("rtsp://test/x.mov").action, Action::LocalFile);
    EXPECT_EQ(policy.Decide("rtsp://test/x.mov").file, "/movies/x.mov");
    EXPECT_EQ(policy.Decide("http://test/gone.mov").action, Action::Fail);
    EXPECT_EQ(policy.Decide("http://test/gone.mov").code, 404);
    EXPECT_EQ(policy.Decide("http://elsewhere/a.mov").action, Action::Refuse);
    EXPECT_EQ(policy.Decide("http://elsewhere/a.mov").code, host::movie::err::kUnsupported);
    EXPECT_EQ(policy.Decide("file:///etc/passwd").action, Action::Refuse);
    // The switch opens the unlisted http address but not the file address, whose scheme is
    // unknown.
    policy.SetStreamingEnabled(true);
    EXPECT_EQ(policy.Decide("http://elsewhere/a.mov").action, Action::Stream);
    EXPECT_EQ(policy.Decide("file:///etc/passwd").action, Action::Refuse);
}

}  // namespace
