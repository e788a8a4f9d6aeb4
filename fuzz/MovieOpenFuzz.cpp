// Opens arbitrary bytes as a movie file, reads its headers and steps through
// a bounded number of frames, sound and text of every track. Every failure
// must be a clean error code.
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "host/movie/MovieBoxes.h"
#include "host/movie/MovieSource.h"

namespace {

constexpr std::size_t kMaxSamplesPerTrack = 64;
constexpr std::size_t kMaxSoundFrames = 1 << 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = "/tmp/skyloom-fuzz-" + std::to_string(getpid()) + ".mov";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    host::movie::MovieBoxes boxes;
    std::string             error;
    (void)host::movie::ReadMovieBoxes(std::as_bytes(std::span(data, size)), boxes, error);

    std::int32_t code = 0;
    const auto   source = host::movie::MovieSource::OpenFile(path, code);
    if (!source) {
        return 0;
    }
    host::raster::PixelMap frame;
    if (!frame.Create(32, 24, host::raster::PixelFormat::BGRA_32)) {
        return 0;
    }
    for (std::size_t t = 0; t < source->TrackCount(); ++t) {
        const auto& track = source->Track(t);
        switch (track.kind) {
        case host::movie::TrackKind::Video: {
            std::size_t visited = 0;
            for (const auto& sample : track.samples) {
                if (++visited > kMaxSamplesPerTrack) {
                    break;
                }
                (void)source->DrawFrame(t, sample.time, frame);
            }
            (void)source->DrawFrame(t, 0, frame);  // and back to the start
            break;
        }
        case host::movie::TrackKind::Sound: {
            std::vector<std::int16_t> sound;
            std::size_t               frames = 0;
            (void)source->SeekSound(t, source->Duration() / 2);
            (void)source->ReadSound(t, {22050, 2}, kMaxSoundFrames, sound, frames);
            break;
        }
        case host::movie::TrackKind::Text: {
            std::vector<host::movie::TextSample> text;
            (void)source->ReadText(t, text);
            break;
        }
        default: break;
        }
    }
    (void)source->DataSize(0, source->Duration());
    return 0;
}
