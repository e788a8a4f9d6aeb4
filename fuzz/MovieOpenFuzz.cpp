// Opens arbitrary bytes as a movie file, reads its headers, steps through a
// bounded number of frames, sound and text of every track and draws the
// text; edits a short one with itself and writes it out; then opens it
// through the movie service, which builds its tracks and box. Every
// failure must be a clean error code.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/Host.h"
#include "host/movie/Movie.h"
#include "host/movie/MovieBoxes.h"
#include "host/movie/MovieEdit.h"
#include "host/movie/MovieSource.h"
#include "host/movie/MovieText.h"
#include "host/movie/MovieWriter.h"

namespace {

constexpr std::size_t  kMaxSamplesPerTrack = 64;
constexpr std::size_t  kMaxSoundFrames = 1 << 16;
constexpr std::int64_t kMaxEditSeconds = 10;

// Moves a third of the movie into its middle, takes a quarter off the front
// and writes the result, for short movies of few samples.
void EditAndWrite(const std::filesystem::path& path)
{
    std::int32_t code = 0;
    auto         source = host::movie::MovieSource::OpenFile(path, code);
    if (!source || source->TimeScale() == 0 || source->Duration() / source->TimeScale() > kMaxEditSeconds) {
        return;
    }
    for (std::size_t t = 0; t < source->TrackCount(); ++t) {
        if (source->Track(t).samples.size() > kMaxSamplesPerTrack) {
            return;
        }
    }
    host::movie::MovieEdit edit(std::move(source), path);
    const std::int64_t     duration = edit.Duration();
    (void)edit.Insert(edit, duration / 3, duration / 3, duration / 2);
    (void)edit.Remove(0, duration / 4);
    std::filesystem::path written = path;
    written += ".out.mov";
    std::string text;
    (void)host::movie::WriteMovieFile(edit, written, text);
    std::error_code ec;
    std::filesystem::remove(written, ec);
}

// The movie service's view of the same file: its tracks' sizes and its box.
void OpenThroughService(const std::filesystem::path& path)
{
    static const bool mapped = [&] {
        auto drives = std::make_unique<host::Drives>();
        drives->MapDrive('z', path.parent_path());
        host::InstallDrives(std::move(drives));
        return true;
    }();
    (void)mapped;
    std::int16_t ref = 0;
    if (host::OpenMovieFile("Z:\\" + path.filename().string(), &ref, host::fsRdPerm) != host::noErr) {
        return;
    }
    host::Movie movie = host::Movie::None;
    if (host::NewMovieFromFile(&movie, ref, 0) == host::noErr) {
        host::Rect box;
        host::GetMovieBox(movie, &box);
        for (std::int32_t i = 1; i <= host::GetMovieTrackCount(movie); ++i) {
            host::Fixed width = 0;
            host::Fixed height = 0;
            host::GetTrackDimensions(host::GetMovieIndTrack(movie, i), &width, &height);
        }
        host::DisposeMovie(movie);
    }
    host::CloseMovieFile(ref);
}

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
            // Each sample drawn over the frame in the track's own style.
            host::movie::TextPainter   painter;
            host::movie::TextPlacement at;
            at.box = frame.Bounds();
            at.smooth = t % 2 == 1;
            for (std::size_t i = 0; i < text.size() && i < kMaxSamplesPerTrack; ++i) {
                (void)painter.Draw(frame, host::movie::ToWesternText(text[i].text), track.boxes.text, at, std::nullopt);
            }
            break;
        }
        default: break;
        }
    }
    (void)source->DataSize(0, source->Duration());
    EditAndWrite(path);
    OpenThroughService(path);
    return 0;
}
