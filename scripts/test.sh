#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up and builds Dacilo 2.0 with its tests, then runs the whole suite through ctest.
# The window tests run on Qt's offscreen platform, so no display is needed.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export DACILO_CMAKE_ARGS="${DACILO_CMAKE_ARGS:--DDACILO_BUILD_TESTS=ON -DDACILO_BUILD_BENCH=ON}"
"$root/scripts/setup.sh"
build_dir="${DACILO_BUILD_DIR:-$root/build}"

export QT_QPA_PLATFORM=offscreen
# Once under the C locale and once under the Brazilian one our users run.
for lang in C.UTF-8 pt_BR.UTF-8; do
  echo "== the suite under LANG=$lang"
  env -u LC_ALL -u LANGUAGE LANG="$lang" ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)" --timeout 300
done
