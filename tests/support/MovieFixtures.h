#pragma once

#include <filesystem>
#include <string_view>

#include "host/raster/PixelFormat.h"

namespace testsupport {

// Movies the build makes with the ffmpeg tool (tests/movie-fixtures.sh):
//  frames10.mov    64x48, 10 frames/s, 10 s, lossless 'rle ', time scale 600,
//                  16-bit mono sound at 22050 Hz; frame N has the colour
//                  red 2N, green 255 - 2N, blue 128
//  multitrack.mov  5 s: video 64x48 frame-indexed as above (layer 0), video
//                  32x24 solid (layer -1, in front), sound, two text tracks
//  cinepak.mov, svq1.mov, adpcm.mov  1 s smoke files of those codecs
//  bench640.mov    640x480, 30 frames/s, 3 s, for the benchmark
//  view600.mov     600x240, 10 frames/s, 1 s, lossless 'rle ': blue (40, 90,
//                  160) with a 4-pixel yellow (240, 192, 32) border and a grey
//                  (230, 230, 230) block at x 200-399, y 80-159
//  quadrants-svq1.mov, quadrants-mjpeg.mov  68x48, 10 frames/s, 1 s: solid
//                  quadrants split at x 32 and y 24, red (200, 40, 40),
//                  green (40, 200, 60) / blue (40, 60, 200), grey (128,
//                  128, 128); planar YUV with 4 x 4 chroma blocks at video
//                  range, and with 2 x 2 blocks at full range
//  colours8.mov    64x48, 10 frames/s, 2 s, 8-bit 'smc ' with a colour table,
//                  key frames 0 and 12; colours8-0.rgb and colours8-13.rgb
//                  are the tool's decode of frames 0 and 13 (64x48 RGB bytes)
//  colours8-text.mov 320x240, 10 frames/s, 2 s, 8-bit 'smc ' of many colours;
//                  track 2 is text: "first line" for 0..1 s, "second line"
//                  for 1..2 s, white on an opaque black line box at the
//                  bottom; colours8-text.rgb is the tool's decode of its 20
//                  frames (320x240 RGB bytes each)
//  moving24.mov, moving16.mov, moving32.mov  96x64, 10 frames/s, 2 s,
//                  lossless 'rle ' at 24, 16 and 32 bits, key frames 0 and
//                  12: blue (0x336699) with a yellow (0xE0C020) 12x10 square
//                  at x 4 + 4N, y 8 + 2N in frame N
//  faststart.mov   frames10.mov with the movie header first (for streaming)
//  truncated.mov   faststart.mov cut after 300000 bytes
//  unknowncodec.mov frames10.mov with the video codec renamed 'zzzz'
//  sprite.mov      frames10.mov with the video handler renamed 'sprt'
//  lowrate.mov     frames10.mov with its sound described at 200 samples/s
//  wide.mov        one 40000x400 frame (8-bit PNG)
//  widetrack.mov   frames10.mov with its video track header 40000 wide
//  tiny.mov        one 16x16 frame, lossless 'rle ', time scale 600
//  hugeheader.mov  tiny.mov with its sample description 16000x16000
//  hiddenframe.mov one 4200x4200 grey PNG frame described as 64x48
//  hugeheader.avi  mcitest.avi with its stream format 16000x16000
//  mcitest.wav     2 s of 440 Hz, 16-bit mono at 22050 Hz
//  mcitest.avi     2 s, 10 frames/s, 64x48 raw, frame-indexed as frames10.mov
//  other.mov       64x48, 10 frames/s, 3 s, 'rle ' with key frames every 12
//                  frames as frames10.mov; frame N is red 2N, green 255 - 2N,
//                  blue 32; 500 Hz mono sound at 22050 Hz
//  notmovie.mov    text that is not a movie
//  sysbox.mov      one 400x150 frame: cream (232, 220, 184) framed 4 pixels
//                  wide in brown (96, 64, 32); lossless 'rle '
//  sysbutton-green.mov, sysbutton-red.mov  one 60x24 frame, green (48, 160,
//                  64) and red (176, 48, 48); lossless 'rle '
//  clip600.mov     600x240, 10 frames/s, 1 s, lossless 'rle ', no sound: the
//                  left half (200, 20N, 40), the right half (40, 20N, 200) in
//                  frame N, blue 30 less in the top 60 rows
std::filesystem::path MovieFixture(std::string_view name);

// The frame index a frame-indexed fixture's colour stands for.
constexpr int FrameIndexOf(host::raster::Argb colour) { return static_cast<int>((host::raster::RedOf(colour) + 1) / 2); }

}  // namespace testsupport
