#!/usr/bin/env bash
# Makes the movies of the test title with the ffmpeg tool, into the folder
# given (the build tree): solid colours, 10 frames/s, 1 s, lossless 'rle ',
# no sound. Each view movie has a white 40x40 square at x 280-319, y 100-139.
# tools/titlewriter/TestTitleIds.h names the files and colours.
set -euo pipefail
out=$1
mkdir -p "$out"
cd "$out"
ff() { ffmpeg -hide_banner -loglevel error -nostdin -y "$@"; }
qt=(-movie_timescale 600 -video_track_timescale 600)
solid() { # file size colour
  ff -f lavfi -i "color=c=$3:s=$2:r=10:d=1,format=rgb24" -c:v qtrle "${qt[@]}" "$1"
}
view() { # file colour
  ff -f lavfi -i "color=c=$2:s=600x240:r=10:d=1,format=rgb24,drawbox=x=280:y=100:w=40:h=40:c=0xFFFFFF:t=fill" \
     -c:v qtrle "${qt[@]}" "$1"
}
solid start.mov 320x240 0x963CAA
view vp1-left.mov 0xC82828
view vp1-centre.mov 0x28A03C
view vp1-right.mov 0x283CC8
view vp2-forward.mov 0xDCC828
touch stamp
