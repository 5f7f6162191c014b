#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up and builds Dacilo 2.0, seeds the data directory on first use and starts the
# program with that directory as its current directory (packaging/dacilo2.sh, the
# launcher that an installation puts on the PATH). A user's data is never overwritten:
# the installation files are copied only into a directory that does not exist yet.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export DACILO_CMAKE_ARGS="${DACILO_CMAKE_ARGS:--DDACILO_BUILD_TESTS=OFF -DDACILO_BUILD_BENCH=OFF}"
"$root/scripts/setup.sh"
build_dir="${DACILO_BUILD_DIR:-$root/build}"

# The same launcher an installation puts on the PATH, pointed at the build tree.
export DACILO2_PROGRAM="$build_dir/dacilo2"
export DACILO2_INSTALL_DATA="$build_dir/installdata"
exec "$root/packaging/dacilo2.sh" "$@"
