#!/usr/bin/env bash
# Makes the assets of the test title and the sample title with the ffmpeg
# tool and netpbm, into the folder given (the build tree). Movies are 10
# frames/s, lossless 'rle '.
#   test title: solid colours, 1 s, no sound; each view movie has a white
#     40x40 square at x 280-319, y 100-139; captioned conversation clips
#     (tools/titlewriter/TestTitleIds.h names the files and colours).
#   sample title: captioned test patterns and colours (1 s; the desk's note
#     1.5 s), the start movie with a 440 Hz tone; a PICT picture and a text
#     for its interface layout; PICT pictures of its five cursors
#     (tools/titlewriter/SampleTitleIds.h names the files).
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

# The captions are drawn with the standard sans face.
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
caption() { # text
  echo "drawtext=fontfile=$font:text='$1':x=(w-text_w)/2:y=h-40:fontsize=24:fontcolor=white:box=1:boxcolor=black@1:boxborderw=6"
}
scene() { # file source caption
  ff -f lavfi -i "$2,$(caption "$3"),format=rgb24" -c:v qtrle "${qt[@]}" "$1"
}
ff -f lavfi -i "testsrc2=s=320x240:r=10:d=2,$(caption 'Skyloom Sample'),format=rgb24" \
   -f lavfi -i "sine=f=440:d=2:sample_rate=22050" \
   -c:v qtrle -c:a pcm_s16le "${qt[@]}" -shortest sample-start.mov
scene hall-left.mov "smptebars=s=600x240:r=10:d=1" "Hall - west wall"
scene hall-centre.mov "color=c=0x2E4A62:s=600x240:r=10:d=1,drawgrid=w=60:h=60:t=2:c=0x8FB3D0" "Hall"
scene hall-right.mov "color=c=0x5A3A22:s=600x240:r=10:d=1,drawbox=x=240:y=40:w=120:h=160:c=0xC8A060:t=fill" \
  "Hall - east door"
# The caretaker stands on the stairs at x 140-229, y 60-189.
scene stairs.mov "testsrc=s=600x240:r=10:d=1,drawbox=x=140:y=60:w=90:h=130:c=0x303030:t=fill" "Stairs"
scene desk.mov "color=c=0x3C5A2E:s=600x240:r=10:d=1,drawbox=x=100:y=120:w=400:h=60:c=0x806040:t=fill" "Study - desk"
scene desk-note.mov "color=c=0xE8E0C8:s=600x240:r=10:d=1.5,drawbox=x=150:y=40:w=300:h=160:c=0xFFFFF0:t=fill" \
  "A note on the desk"
scene window.mov "color=c=0x9CC8E8:s=600x240:r=10:d=1,drawgrid=w=150:h=120:t=8:c=0xFFFFFF" "Study - window"
# The test title's conversation clips.
scene talk-opening.mov "color=c=0x402848:s=600x240:r=10:d=1" "Opening"
scene talk-answer.mov "color=c=0x284840:s=600x240:r=10:d=1" "Answer"
scene talk-other.mov "color=c=0x484028:s=600x240:r=10:d=1" "Other answer"
scene caretaker-opening.mov "color=c=0x303848:s=600x240:r=10:d=1" "The caretaker turns to you."
scene caretaker-who.mov "color=c=0x383048:s=600x240:r=10:d=1" "I keep this house."
scene caretaker-study.mov "color=c=0x304838:s=600x240:r=10:d=1" "Only once you have seen the stairs."
scene caretaker-key.mov "color=c=0x483830:s=600x240:r=10:d=1" "The study. Keep it safe."
ppmmake rgb:EC/E4/CC 560 60 | ppmtopict > panel.pct 2> /dev/null
printf 'Notebook: the study opens once the stairs are seen.' > label.txt
# The sample's cursors, 32x32: white shapes edged in black on pure blue,
# the colour a cursor picture leaves out. The arrows' tips and the lens's
# centre are the points SampleTitleIds.h gives.
cursor() { # file shape
  awk -v shape="$2" '
    function arrow(a, c) { # along the arrow towards its tip at 29, across
      d = c - 15.5; if (d < 0) d = -d
      return (a >= 16 && a <= 29 && d <= (29.5 - a) * 0.9) || (a >= 3 && a < 16 && d <= 3.5)
    }
    function inside(x, y) {
      if (shape == "right") return arrow(x, y)
      if (shape == "left") return arrow(31 - x, y)
      if (shape == "forward") return arrow(31 - y, x)
      if (shape == "talk") { # a speech balloon whose tail ends at 4,27
        if (((x - 17) / 12) ^ 2 + ((y - 11) / 8) ^ 2 <= 1) return 1
        t = (y - 17) / 10; if (t < 0 || t > 1) return 0
        d = x - (10 - 6 * t); if (d < 0) d = -d
        return d <= 1.5 * (1 - t) + 0.5
      }
      r = sqrt((x - 12) ^ 2 + (y - 12) ^ 2); d = x - y; if (d < 0) d = -d
      return (r >= 6 && r <= 9.5) || (d <= 2 && x + y >= 38 && x + y <= 58)
    }
    BEGIN {
      print "P3"; print 32, 32; print 255
      for (y = 0; y < 32; y++) for (x = 0; x < 32; x++) {
        if (inside(x, y)) { print "255 255 255"; continue }
        edge = 0
        for (dy = -1; dy <= 1; dy++) for (dx = -1; dx <= 1; dx++) if (inside(x + dx, y + dy)) edge = 1
        print edge ? "0 0 0" : "0 0 255"
      }
    }' | ppmtopict > "$1" 2> /dev/null
}
cursor cursor-left.pct left
cursor cursor-right.pct right
cursor cursor-forward.pct forward
cursor cursor-explore.pct explore
cursor cursor-talk.pct talk
touch stamp
