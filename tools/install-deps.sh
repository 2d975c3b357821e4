#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs, when any is missing.
# Sourced by ./run, ./test and bench/run.
velomo_packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev clang-format
  qt6-base-dev qt6-multimedia-dev qt6-webengine-dev qt6-svg-dev qt6-tools-dev
  qt6-image-formats-plugins
  gstreamer1.0-libav gstreamer1.0-plugins-good gstreamer1.0-plugins-bad
  ffmpeg libjs-leaflet libbenchmark-dev
  xvfb xauth xdotool x11-utils fonts-urw-base35 locales-all poppler-utils gpsbabel
  desktop-file-utils dbus-daemon python3
  dpkg-dev file lintian appstream man-db bash-completion
)

velomo_install_deps() {
  local missing=() p
  for p in "${velomo_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}
