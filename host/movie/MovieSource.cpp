#include "host/movie/MovieSource.h"

#include "host/movie/MovieErrors.h"
#include "host/movie/UrlPolicy.h"

namespace host::movie {

struct MovieSource::Impl {};

MovieSource::MovieSource() = default;
MovieSource::~MovieSource() = default;

std::unique_ptr<MovieSource> MovieSource::OpenFile(const std::filesystem::path& /*path*/, std::int32_t& code)
{
    code = err::kNoMovie;
    return nullptr;
}

std::unique_ptr<MovieSource> MovieSource::OpenUrl(std::string_view /*url*/, const UrlPolicy& /*policy*/, std::int32_t& code)
{
    code = err::kNoMovie;
    return nullptr;
}

std::int64_t MovieSource::SampleTimeAt(std::size_t /*track*/, std::int64_t /*time*/) const { return -1; }

std::int32_t MovieSource::DrawFrame(std::size_t /*track*/, std::int64_t /*time*/, raster::PixelMap& /*out*/, std::int64_t* /*frameTime*/)
{
    return err::kNoMovie;
}

std::int32_t MovieSource::SeekSound(std::size_t /*track*/, std::int64_t /*time*/) { return err::kNoMovie; }

std::int32_t MovieSource::ReadSound(std::size_t /*track*/, const AudioFormat& /*format*/, std::size_t /*maxFrames*/,
                                    std::vector<std::int16_t>& /*out*/, std::size_t& frames)
{
    frames = 0;
    return err::kNoMovie;
}

std::int32_t MovieSource::ReadText(std::size_t /*track*/, std::vector<TextSample>& samples)
{
    samples.clear();
    return err::kNoMovie;
}

std::int64_t MovieSource::TrackDataSize(std::size_t /*track*/, std::int64_t /*start*/, std::int64_t /*duration*/) const { return 0; }
std::int64_t MovieSource::DataSize(std::int64_t /*start*/, std::int64_t /*duration*/) const { return 0; }

}  // namespace host::movie
