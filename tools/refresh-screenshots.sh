#!/usr/bin/env bash
# tools/refresh-screenshots.sh: runs the end-to-end test on the demo card and
# turns its pictures of the four skins into the small PNGs the README shows
# (docs/skin-01.png .. docs/skin-04.png).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/install-deps.sh
velomo_install_deps
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target e2e_inputs
ctest --test-dir build -L e2e --output-on-failure
mkdir -p docs
for n in 1 2 3 4; do
  shot=$(ls build/screenshots/*-skin_0$n.png 2>/dev/null | head -n 1)
  if [ -z "$shot" ]; then
    echo "refresh-screenshots: the end-to-end run made no picture of skin $n" >&2
    exit 1
  fi
  # 720 pixels wide, at most 192 colours: a few tens of kilobytes each.
  ffmpeg -hide_banner -loglevel error -y -i "$shot" \
    -vf "scale=720:-1:flags=lanczos,split[a][b];[a]palettegen=max_colors=192:stats_mode=full[p];[b][p]paletteuse=dither=none" \
    "docs/skin-0$n.png"
  echo "docs/skin-0$n.png from $shot"
done
