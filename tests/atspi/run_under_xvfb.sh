#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program on a real X server with a session bus and Qt's AT-SPI bridge on,
# so that its screen-reader test can read the windows through AT-SPI as Orca would.
# usage: run_under_xvfb.sh TEST-PROGRAM GTEST-FILTER
set -u
program="$1"
filter="$2"
for tool in Xvfb dbus-run-session /usr/bin/python3; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "missing $tool (scripts/setup.sh installs it)" >&2
    exit 1
  fi
done
# Xvfb picks a free display number itself and writes it once it accepts clients, so that
# several suites on one machine never share a server.
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
display=":$(tr -d '[:space:]' <"$work/display")"
[ "$display" != ":" ] || { echo "Xvfb gave no display" >&2; exit 1; }
export DISPLAY="$display"
export QT_QPA_PLATFORM=xcb
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export NO_AT_BRIDGE=0
export DACILO_ATSPI_NAMES="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/atspi_names.py"
timeout 120 dbus-run-session -- "$program" --gtest_filter="$filter"
