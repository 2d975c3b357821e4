#!/usr/bin/env bash
# Generates a 70-second front/rear pair into the folder given as the first
# argument: the front with sound, the rear without, as two-lens cameras
# record them.
set -euo pipefail
out=${1:?usage: make-pair-videos.sh OUTDIR}
mkdir -p "$out"
ff() { ffmpeg -hide_banner -loglevel error -y "$@"; }
ff -f lavfi -i "testsrc2=size=640x360:rate=30:duration=70" -f lavfi -i "sine=frequency=440:sample_rate=44100:duration=70" \
   -map 0:v -map 1:a -c:v libx264 -pix_fmt yuv420p -preset ultrafast -c:a aac -shortest "$out/FILE0001F.MP4"
ff -f lavfi -i "smptebars=size=640x360:rate=30:duration=70" \
   -c:v libx264 -pix_fmt yuv420p -preset ultrafast "$out/FILE0001R.MP4"
