#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace host::movie {

enum class UrlScheme { Http,
                       Https,
                       Rtsp,
                       Ftp };

// Splits the scheme off an address (case-insensitive); FALSE for any other
// scheme or no scheme.
[[nodiscard]] bool ParseUrlScheme(std::string_view url, UrlScheme& scheme);

// The host name of an address: after the scheme, without user, port or the
// brackets of an IPv6 literal. FALSE when there is none.
[[nodiscard]] bool UrlHost(std::string_view url, std::string& host);

// The protocols a stream of the scheme may use, as a comma list: the scheme
// and its transports only.
const char* ProtocolWhitelist(UrlScheme scheme);
// The container formats any movie may be read as.
const char* FormatWhitelist();

// What the movie service may do with an address. Streaming is off unless
// enabled; tests map addresses to local files or make them fail with a
// chosen code. Owned by the caller; main thread only.
class UrlPolicy {
public:
    // How an address is to be opened.
    enum class Action {
        Refuse,     // code holds the error
        Stream,     // open the address under the whitelists
        LocalFile,  // open file instead
        Fail,       // an injected error: code
    };
    struct Decision {
        Action                action = Action::Refuse;
        UrlScheme             scheme = UrlScheme::Http;
        std::filesystem::path file;
        std::int32_t          code = 0;
    };

    void SetStreamingEnabled(bool enabled) { m_streaming = enabled; }
    bool StreamingEnabled() const { return m_streaming; }
    // Read and connect timeout; a stalled stream fails after it.
    void          SetTimeoutMs(std::uint32_t ms) { m_timeoutMs = ms; }
    std::uint32_t TimeoutMs() const { return m_timeoutMs; }

    void MapToFile(std::string url, std::filesystem::path file);
    void InjectError(std::string url, std::int32_t code);

    // Refuses an unknown scheme (kUnsupported) and, unless mapped or
    // injected, any address while streaming is off (kUnsupported).
    Decision Decide(std::string_view url) const;

private:
    bool                                         m_streaming = false;
    std::uint32_t                                m_timeoutMs = 10000;
    std::map<std::string, std::filesystem::path> m_files;
    std::map<std::string, std::int32_t>          m_errors;
};

}  // namespace host::movie
