/*
 * Decides how a movie address is opened, and takes addresses apart for that. Decide reads the
 * scheme with ParseUrlScheme, then looks the whole address up among injected errors and mapped
 * files before it considers streaming. UrlHost and the two whitelists stand apart from that path
 * and keep no state.
 */
#include "host/movie/UrlPolicy.h"

#include <cctype>

#include "host/movie/MovieErrors.h"

namespace host::movie {

bool ParseUrlScheme(std::string_view url, UrlScheme& scheme)
{
    // The text before the first "://" must equal a known scheme in full. On failure scheme is left
    // as the caller set it.
    const std::size_t colon = url.find("://");
    if (colon == std::string_view::npos) {
        return false;
    }
    std::string lower;
    for (const char c : url.substr(0, colon)) {
        // The cast matters: tolower is undefined for negative char values.
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    if (lower == "http") {
        scheme = UrlScheme::Http;
    } else if (lower == "https") {
        scheme = UrlScheme::Https;
    } else if (lower == "rtsp") {
        scheme = UrlScheme::Rtsp;
    } else if (lower == "ftp") {
        scheme = UrlScheme::Ftp;
    } else {
        return false;
    }
    return true;
}

bool UrlHost(std::string_view url, std::string& host)
{
    const std::size_t colon = url.find("://");
    if (colon == std::string_view::npos) {
        return false;
    }
    std::string_view rest = url.substr(colon + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const std::size_t at = rest.rfind('@'); at != std::string_view::npos) {
        rest = rest.substr(at + 1);
    }
    if (rest.starts_with('[')) {
        const std::size_t close = rest.find(']');
        if (close == std::string_view::npos) {
            return false;
        }
        rest = rest.substr(1, close - 1);
    } else {
        rest = rest.substr(0, rest.find(':'));
    }
    host.assign(rest);
    return !host.empty();
}

const char* ProtocolWhitelist(UrlScheme scheme)
{
    switch (scheme) {
    case UrlScheme::Http: return "http,tcp";
    case UrlScheme::Https: return "https,tls,tcp";
    case UrlScheme::Rtsp: return "rtsp,rtp,udp,tcp";
    case UrlScheme::Ftp: return "ftp,tcp";
    }
    return "";
}

const char* FormatWhitelist()
{
    // The movie container under its demuxer's name; the sound-only and
    // video-file devices play wave and video-interleave files.
    return "mov,wav,avi";
}

void UrlPolicy::MapToFile(std::string url, std::filesystem::path file)
{
    m_files[std::move(url)] = std::move(file);
}

void UrlPolicy::InjectError(std::string url, std::int32_t code)
{
    m_errors[std::move(url)] = code;
}

UrlPolicy::Decision UrlPolicy::Decide(std::string_view url) const
{
    Decision decision;
    if (!ParseUrlScheme(url, decision.scheme)) {
        decision.code = err::kUnsupported;
        return decision;
    }
    // The maps are searched by std::string, and the match is exact, letter case included.
    const std::string key(url);
    // Injected errors come first, so an address that is also mapped still fails.
    if (const auto injected = m_errors.find(key); injected != m_errors.end()) {
        decision.action = Action::Fail;
        decision.code = injected->second;
        return decision;
    }
    if (const auto mapped = m_files.find(key); mapped != m_files.end()) {
        decision.action = Action::LocalFile;
        decision.file = mapped->second;
        return decision;
    }
    if (!m_streaming) {
        decision.code = err::kUnsupported;
        return decision;
    }
    decision.action = Action::Stream;
    return decision;
}

}  // namespace host::movie
