/*
 * Translates FFmpeg error codes and getaddrinfo results into the movie service's own result codes,
 * and fetches FFmpeg's wording for an error. The two mappings keep no state and end in a general
 * code for whatever they do not name.
 */
#include "host/movie/MovieErrors.h"

#include <cerrno>

#include <netdb.h>

extern "C" {
#include <libavutil/error.h>
}

#include "host/movie/AvLibrary.h"

namespace host::movie {

std::int32_t MapAvError(int avError, ErrorPhase phase, ErrorSource source)
{
    // Decided first, so that an I/O error on a file is a corrupted movie and never a lost
    // connection.
    if (source == ErrorSource::File) {
        switch (avError) {
        case 0: return err::kNone;
        case AVERROR_DECODER_NOT_FOUND: return err::kNoHandler;
        default: return err::kCorrupt;
        }
    }
    switch (avError) {
    case 0: return err::kNone;
    case AVERROR_HTTP_NOT_FOUND: return err::kNotFound;
    case AVERROR_HTTP_FORBIDDEN: return err::kForbidden;
    case AVERROR_HTTP_UNAUTHORIZED: return err::kUnauthorized;
    case AVERROR_HTTP_BAD_REQUEST: return err::kBadRequest;
    case AVERROR_HTTP_SERVER_ERROR: return err::kServerError;
    case AVERROR(ETIMEDOUT):
    case AVERROR_EXIT:  // the interrupt call-back gave up on a stalled stream
        return phase == ErrorPhase::Connect ? err::kConnectTimeout : err::kTimeout;
    case AVERROR(ECONNREFUSED): return err::kConnectionRefused;
    case AVERROR(EHOSTUNREACH):
    case AVERROR(ENETUNREACH): return err::kNoRoute;
    // During reading the stream has broken off; while connecting there was no movie yet.
    case AVERROR(EIO): return phase == ErrorPhase::Read ? err::kLostConnection : err::kNoMovie;
    // This holds in both phases, so a movie's normal end must be told apart before calling.
    case AVERROR_EOF: return err::kLostConnection;
    case AVERROR_INVALIDDATA: return err::kCorrupt;
    case AVERROR_DECODER_NOT_FOUND: return err::kNoHandler;
    case AVERROR_PROTOCOL_NOT_FOUND: return err::kUnsupported;
    default: break;
    }
    return err::kNoMovie;
}

std::int32_t MapResolveError(int gaiError)
{
    switch (gaiError) {
    case 0: return err::kNone;
    case EAI_NONAME:
    // A temporary resolver failure is reported like an unknown host.
    case EAI_AGAIN:
    case EAI_FAIL:
    case EAI_NODATA:
    case EAI_ADDRFAMILY: return err::kHostNotFound;
    default: return err::kNoMovie;
    }
}

std::string AvErrorText(int avError)
{
    char             text[AV_ERROR_MAX_STRING_SIZE] = {};
    const AvLibrary* av = LoadAv();
    // av_strerror returns nonzero for a code it does not know, though it still writes a generic
    // text; that text is dropped in favour of an empty string.
    if (avError == 0 || av == nullptr || av->av_strerror(avError, text, sizeof text) != 0) {
        return {};
    }
    return text;
}

}  // namespace host::movie
