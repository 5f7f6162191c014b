#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up and builds Dacilo 2.0 for release and makes the Debian package dist/dacilo2_*.deb
# (CPack's DEB generator over the project's install rules).
# Install it with: sudo apt-get install ./dist/dacilo2_2.0.0_amd64.deb
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export DACILO_BUILD_DIR="${DACILO_BUILD_DIR:-$root/build-deb}"
export DACILO_BUILD_TYPE="${DACILO_BUILD_TYPE:-Release}"
export DACILO_CMAKE_ARGS="${DACILO_CMAKE_ARGS:--DDACILO_BUILD_TESTS=OFF -DDACILO_BUILD_BENCH=OFF}"
# dpkg-shlibdeps (dpkg-dev) finds the run-time libraries the package depends on; CPack
# picks the files it hands to it with `file`, which a minimal Debian 13 lacks.
export DACILO_EXTRA_PACKAGES="dpkg-dev file"
# Debian's hardening flags, with fortify level 3 (GCC 12 and later), which checks more calls
# than level 2; a fresh configure so that they take effect.
export CXXFLAGS="-g -O2 -fstack-protector-strong -D_FORTIFY_SOURCE=3 -Wformat -Werror=format-security"
export LDFLAGS="-Wl,-z,relro -Wl,-z,now"
rm -f "$DACILO_BUILD_DIR/CMakeCache.txt"
"$root/scripts/setup.sh"

mkdir -p "$root/dist"
rm -f "$root"/dist/dacilo2_*.deb
(cd "$DACILO_BUILD_DIR" && cpack -G DEB -B "$root/dist" >/dev/null)
rm -rf "$root/dist/_CPack_Packages"
ls "$root"/dist/dacilo2_*.deb
