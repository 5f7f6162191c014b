#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmarks in Release (./build-rel) and runs them on Qt's offscreen platform,
# then the start-up and typing ones again under a private Xvfb display when Xvfb is there.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${DACILO_BENCH_DIR:-$root/build-rel}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDACILO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build"

for b in bench_keystroke bench_startup bench_survey bench_removal; do
  QT_QPA_PLATFORM=offscreen "$build/bench/$b"
done

if command -v Xvfb >/dev/null; then
  display=":$((100 + RANDOM % 800))"
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill "$xvfb"' EXIT
  sleep 1
  for b in bench_keystroke bench_startup; do
    DISPLAY="$display" QT_QPA_PLATFORM=xcb "$build/bench/$b"
  done
fi
