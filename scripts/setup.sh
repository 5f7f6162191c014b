#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the build needs (when missing), then configures and
# builds Dacilo 2.0 into build/. Sourced by run.sh and test.sh; safe to run again.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${DACILO_BUILD_DIR:-$root/build}"

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-charts-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fonts-dejavu-core
  # the Brazilian locale the suite also runs under, and Qt's own Portuguese texts
  locales qt6-translations-l10n
  # window tests on a real X server
  xvfb xauth xdotool
  # the validators of the menu entry and the AppStream data, used by the suite
  desktop-file-utils appstream
  # the screen-reader test: AT-SPI registry and bus, a session bus, AT-SPI from Python
  at-spi2-core dbus-daemon python3-pyatspi
  # the teacher's password: Argon2id hashing
  libsodium-dev
  # two FUSE mounts of one folder stand for two lab machines in the shared-folder test
  bindfs
  # the Brazilian word list the Reforço exercises are drawn from (also a run-time dependency)
  wbrazilian
  # the lesson's voice: eSpeak NG's library and its voices (Brazilian Portuguese among them)
  libespeak-ng-dev espeak-ng-data
  # the sound output the voice plays on (PulseAudio or ALSA)
  libpcaudio-dev
  # the key sounds (QSoundEffect)
  qt6-multimedia-dev
)

# Callers may ask for more (package.sh: the tools that make the Debian package).
read -r -a extra <<<"${DACILO_EXTRA_PACKAGES:-}"
packages+=("${extra[@]}")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then
    sudo=""
  elif command -v sudo >/dev/null 2>&1; then
    sudo="sudo"
  else
    echo "These Debian packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    exit 1
  fi
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -q
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
fi

# The suite runs under pt_BR.UTF-8 as well as C.UTF-8: generate the Brazilian locale once.
if ! locale -a 2>/dev/null | grep -qi '^pt_BR\.utf-\?8$'; then
  echo "Generating the pt_BR.UTF-8 locale"
  if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
  $sudo sed -i 's/^# *\(pt_BR\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^pt_BR\.UTF-8 UTF-8' /etc/locale.gen || echo 'pt_BR.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen
fi

cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${DACILO_BUILD_TYPE:-RelWithDebInfo}" \
  ${DACILO_CMAKE_ARGS:-}
cmake --build "$build_dir" --parallel
