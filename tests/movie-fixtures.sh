#!/usr/bin/env bash
# Makes the movie fixtures of the movie tests with the ffmpeg tool, into the
# folder given (the build tree). Each movie is small and made from generated
# pictures and tones; see tests/support/MovieFixtures.h for what each holds.
set -euo pipefail
out=$1
mkdir -p "$out"
cd "$out"
ff() { ffmpeg -hide_banner -loglevel error -nostdin -y "$@"; }
qt=(-movie_timescale 600 -video_track_timescale 600)
# Frame N: red 2N, green 255 - 2N, blue 128, exact under the lossless codec.
indexed() { echo "nullsrc=s=64x48:r=10:d=$1,format=rgb24,geq=r='mod(N*2\,256)':g='255-mod(N*2\,256)':b=128"; }

ff -f lavfi -i "$(indexed 10)" -f lavfi -i "sine=f=1000:sample_rate=22050:d=10" \
   -c:v qtrle -c:a pcm_s16be -ac 1 "${qt[@]}" frames10.mov

printf '1\n00:00:00,000 --> 00:00:02,000\nfirst caption\n\n2\n00:00:02,000 --> 00:00:04,500\nsecond caption\n' > captions-a.srt
printf '1\n00:00:01,000 --> 00:00:03,000\nother track\n' > captions-b.srt
ff -f lavfi -i "$(indexed 5)" -f lavfi -i "color=c=0x204060:s=32x24:r=5:d=5" \
   -f lavfi -i "sine=f=500:sample_rate=22050:d=5" -i captions-a.srt -i captions-b.srt \
   -map 0:v -map 1:v -map 2:a -map 3:s -map 4:s \
   -c:v:0 qtrle -c:v:1 qtrle -c:a pcm_s16be -ac 1 -c:s mov_text "${qt[@]}" multitrack.mov
# The muxer writes every track at layer 0; put the second video track in
# front (layer -1 = 0xFFFF) by patching its track header: the layer is 32
# bytes after the 'tkhd' type of a version 0 header.
tkhd=$(grep -obUaP 'tkhd' multitrack.mov | sed -n 2p | cut -d: -f1)
printf '\xff\xff' | dd of=multitrack.mov bs=1 seek=$((tkhd + 36)) conv=notrunc status=none

ff -f lavfi -i "testsrc=s=64x48:r=10:d=1" -c:v cinepak "${qt[@]}" cinepak.mov
ff -f lavfi -i "testsrc=s=64x48:r=10:d=1" -c:v svq1 "${qt[@]}" svq1.mov
ff -f lavfi -i "sine=f=700:sample_rate=22050:d=1" -c:a adpcm_ima_qt adpcm.mov
# Four solid quadrants split at x = 32 and y = 24, 68 wide so that rows end
# part-way through a vector: red, green / blue, grey; through a codec of
# 4 x 4 chroma blocks at video range and one of 2 x 2 blocks at full range.
quadrants="nullsrc=s=68x48:r=10:d=1,format=rgb24,geq=r='if(lt(Y\,24)\,if(lt(X\,32)\,200\,40)\,if(lt(X\,32)\,40\,128))'"
quadrants+=":g='if(lt(Y\,24)\,if(lt(X\,32)\,40\,200)\,if(lt(X\,32)\,60\,128))'"
quadrants+=":b='if(lt(Y\,24)\,if(lt(X\,32)\,40\,60)\,if(lt(X\,32)\,200\,128))'"
ff -f lavfi -i "$quadrants" -c:v svq1 "${qt[@]}" quadrants-svq1.mov
ff -f lavfi -i "$quadrants" -c:v mjpeg -pix_fmt yuvj420p -q:v 2 "${qt[@]}" quadrants-mjpeg.mov
ff -f lavfi -i "testsrc2=s=640x480:r=30:d=3" -c:v svq1 "${qt[@]}" bench640.mov
ff -f lavfi -i "testsrc2=s=600x240:r=30:d=4" -c:v svq1 "${qt[@]}" bench600.mov
# A view movie of the letterbox's size, exact under the lossless codec: blue
# (40, 90, 160) with a 4-pixel yellow (240, 192, 32) border and a grey
# (230, 230, 230) block at x 200-399, y 80-159.
view="nullsrc=s=600x240:r=10:d=1,format=rgb24"
edge="lt(X\,4)+gte(X\,596)+lt(Y\,4)+gte(Y\,236)"
block="between(X\,200\,399)*between(Y\,80\,159)"
view+=",geq=r='if($edge\,240\,if($block\,230\,40))':g='if($edge\,192\,if($block\,230\,90))'"
view+=":b='if($edge\,32\,if($block\,230\,160))'"
ff -f lavfi -i "$view" -c:v qtrle "${qt[@]}" view600.mov
# An 8-bit movie with its colour table in the sample description, and the
# tool's own decode of frame 13 (after the second key frame) as raw RGB.
ff -f lavfi -i "testsrc=s=64x48:r=10:d=2" -c:v smc "${qt[@]}" colours8.mov
ff -i colours8.mov -vf "select=eq(n\\,13)" -frames:v 1 -f rawvideo -pix_fmt rgb24 colours8-13.rgb
ff -i colours8.mov -frames:v 1 -f rawvideo -pix_fmt rgb24 colours8-0.rgb
# An 8-bit movie at 320x240 of many colours with a caption track beside the
# video, and the tool's decode of every frame of the video as raw RGB.
printf '1\n00:00:00,000 --> 00:00:01,000\nfirst line\n\n2\n00:00:01,000 --> 00:00:02,000\nsecond line\n' > captions-8.srt
ff -f lavfi -i "testsrc2=s=320x240:r=10:d=2" -i captions-8.srt -map 0:v -map 1:s -c:v smc -c:s mov_text "${qt[@]}" \
   colours8-text.mov
ff -i colours8-text.mov -map 0:v -f rawvideo -pix_fmt rgb24 colours8-text.rgb
# The movie header first, as streamed movies have it; then cut short so that
# the header promises samples the file no longer holds.
ff -i frames10.mov -c copy -movflags +faststart "${qt[@]}" faststart.mov
head -c 300000 faststart.mov > truncated.mov
# The video track's codec renamed to one nobody decodes: the first 'rle '
# after the movie header's start is the sample description's format.
cp frames10.mov unknowncodec.mov
moov=$(grep -obUaP 'moov' unknowncodec.mov | tail -1 | cut -d: -f1)
rle=$(tail -c +$((moov + 1)) unknowncodec.mov | grep -obUaP 'rle ' | head -1 | cut -d: -f1)
printf 'zzzz' | dd of=unknowncodec.mov bs=1 seek=$((moov + rle)) conv=notrunc status=none
# The video track's handler renamed to an interactive kind, which is listed
# but never played.
cp frames10.mov sprite.mov
vide=$(tail -c +$((moov + 1)) sprite.mov | grep -obUaP 'vide' | head -1 | cut -d: -f1)
printf 'sprt' | dd of=sprite.mov bs=1 seek=$((moov + vide)) conv=notrunc status=none
# The sound described at 200 samples a second, below any real rate: the
# integer part of the 16.16 rate is 28 bytes after the 'twos' format code.
cp frames10.mov lowrate.mov
twos=$(tail -c +$((moov + 1)) lowrate.mov | grep -obUaP 'twos' | head -1 | cut -d: -f1)
printf '\x00\xc8' | dd of=lowrate.mov bs=1 seek=$((moov + twos + 28)) conv=notrunc status=none
# Frames 40000 pixels wide, inside the pixel area limit but wider than a
# track's 16.16 size holds; one solid frame, so the file stays small.
ff -f lavfi -i "color=c=0x336699:s=40000x400:r=10" -frames:v 1 -pix_fmt pal8 -c:v png "${qt[@]}" wide.mov
# frames10.mov with its video track header saying 40000 pixels wide: the
# 16.16 width is 80 bytes after the 'tkhd' type of a version 0 header.
cp frames10.mov widetrack.mov
tkhd=$(grep -obUaP 'tkhd' widetrack.mov | head -1 | cut -d: -f1)
printf '\x9c\x40' | dd of=widetrack.mov bs=1 seek=$((tkhd + 80)) conv=notrunc status=none
# One 16x16 frame: the track the tests copy into movies of many tracks.
ff -f lavfi -i "color=c=0x336699:s=16x16:r=1:d=1" -c:v qtrle "${qt[@]}" tiny.mov
# tiny.mov with its sample description saying 16000x16000: the 16-bit width
# and height are 28 bytes after the format code.
cp tiny.mov hugeheader.mov
rle=$(grep -obUaP 'rle ' hugeheader.mov | head -1 | cut -d: -f1)
printf '\x3e\x80\x3e\x80' | dd of=hugeheader.mov bs=1 seek=$((rle + 28)) conv=notrunc status=none
# A 4200x4200 grey frame, beyond the pixel limit, whose sample description
# says 64x48.
ff -f lavfi -i "color=c=0x808080:s=4200x4200:r=10" -frames:v 1 -pix_fmt gray -c:v png "${qt[@]}" hiddenframe.mov
png=$(grep -obUaP 'png ' hiddenframe.mov | tail -1 | cut -d: -f1)
printf '\x00\x40\x00\x30' | dd of=hiddenframe.mov bs=1 seek=$((png + 28)) conv=notrunc status=none
# A wave file and a video-interleave file, for the media-control devices.
ff -f lavfi -i "sine=f=440:sample_rate=22050:d=2" -c:a pcm_s16le mcitest.wav
ff -f lavfi -i "$(indexed 2)" -c:v rawvideo -pix_fmt bgr24 mcitest.avi
# mcitest.avi with 16000x16000 in its stream format: the 32-bit
# little-endian width and height are 12 and 16 bytes after 'strf'.
cp mcitest.avi hugeheader.avi
strf=$(grep -obUaP 'strf' hugeheader.avi | head -1 | cut -d: -f1)
printf '\x80\x3e\x00\x00\x80\x3e\x00\x00' | dd of=hugeheader.avi bs=1 seek=$((strf + 12)) conv=notrunc status=none
# A second frame-indexed movie told apart by its blue, for editing between
# movies: 3 s, key frames every 12 frames as frames10.mov has them.
ff -f lavfi -i "nullsrc=s=64x48:r=10:d=3,format=rgb24,geq=r='mod(N*2\,256)':g='255-mod(N*2\,256)':b=32" \
   -f lavfi -i "sine=f=500:sample_rate=22050:d=3" -c:v qtrle -c:a pcm_s16be -ac 1 "${qt[@]}" other.mov
printf 'This is plain text and not a movie at all.\n' > notmovie.mov
# The system box's pictures, one lossless frame each: a cream 400x150 box
# with a 4-pixel brown frame, a green and a red 60x24 button.
ff -f lavfi -i "color=c=0xE8DCB8:s=400x150:r=1:d=1,drawbox=x=0:y=0:w=400:h=150:color=0x604020:t=4" \
   -frames:v 1 -c:v qtrle "${qt[@]}" sysbox.mov
ff -f lavfi -i "color=c=0x30A040:s=60x24:r=1:d=1" -frames:v 1 -c:v qtrle "${qt[@]}" sysbutton-green.mov
ff -f lavfi -i "color=c=0xB03030:s=60x24:r=1:d=1" -frames:v 1 -c:v qtrle "${qt[@]}" sysbutton-red.mov
# A clip of the view's inner size for the letterbox, lossless: left half red,
# right half blue, the upper band darker, the green the frame index times 20.
ff -f lavfi -i "nullsrc=s=600x240:r=10:d=1,format=rgb24,geq=r='if(lt(X\,300)\,200\,40)':g='mod(N*20\,256)':b='if(lt(X\,300)\,40\,200)-if(lt(Y\,60)\,30\,0)'" \
   -c:v qtrle "${qt[@]}" clip600.mov
# A blue still with a yellow 12x10 square moving 4 right and 2 down each
# frame, lossless at 24, 16 and 32 bits: each frame changes part of a few
# lines. 10 frames/s, 2 s, key frames 0 and 12.
moving="color=c=0x336699:s=96x64:r=10:d=2[bg];color=c=0xE0C020:s=12x10:r=10[box];[bg][box]overlay=x=4+4*n:y=8+2*n:shortest=1"
ff -f lavfi -i "$moving,format=rgb24[out0]" -c:v qtrle "${qt[@]}" moving24.mov
ff -f lavfi -i "$moving,format=rgb555be[out0]" -c:v qtrle "${qt[@]}" moving16.mov
ff -f lavfi -i "$moving,format=argb[out0]" -c:v qtrle "${qt[@]}" moving32.mov
touch stamp
