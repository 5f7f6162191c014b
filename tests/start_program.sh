#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program starts in a fresh data directory on an X display of its own: its splash
# "Dacilo 2.0" shows, then its main window "DACILO 2.0" in the splash's place, and it is
# still running then; it is stopped from outside, not by a failure of its own. Starting
# changes no data file and adds none.
#
# Usage: start_program.sh PROGRAM INSTALL_DATA_DIR
# DACILO_WINDOW_WAIT (seconds, 60 by default) bounds the wait for each window, generous for
# a loaded machine; the test fails at once when the program ends before its windows show.
set -u
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
install_data="$2"
wait_s="${DACILO_WINDOW_WAIT:-60}"

work="$(mktemp -d)"
program_pid=""
xvfb_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill -KILL "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill -TERM "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "$*" >&2
  for log in program xvfb; do
    if [ -s "$work/$log.log" ]; then
      echo "--- $log's output:" >&2
      cat "$work/$log.log" >&2
    fi
  done
  exit 1
}

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh installs it)"
done

# A display of our own: Xvfb picks a free number and writes it once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
deadline=$((SECONDS + wait_s))
until [ -s "$work/display" ]; do
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start"
  [ "$SECONDS" -lt "$deadline" ] || fail "Xvfb gave no display within $wait_s s"
  sleep 0.1
done
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
unset WAYLAND_DISPLAY

mkdir "$work/data"
cp "$install_data"/* "$work/data"/
(cd "$work/data" && exec env QT_QPA_PLATFORM=xcb "$program") >"$work/program.log" 2>&1 &
program_pid=$!

running() {
  local state
  state="$(ps -o stat= -p "$program_pid" 2>/dev/null)" && [[ "$state" != Z* ]]
}

# The id of a visible window whose title is exactly $1. xdotool's --name matches without
# regard to case, so that "DACILO 2.0" also finds the splash: the title is compared again.
visible_window() {
  local pattern id
  pattern="^$(printf '%s' "$1" | sed 's/[.]/\\./g')\$"
  for id in $(xdotool search --onlyvisible --name "$pattern" 2>/dev/null); do
    if [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ]; then
      echo "$id"
      return 0
    fi
  done
  return 1
}

# Waits for the window titled $1 while the program runs; its id goes into $found.
found=""
await_window() {
  local deadline=$((SECONDS + wait_s))
  until found="$(visible_window "$1")"; do
    if ! running; then
      wait "$program_pid"
      local rc=$?
      program_pid=""
      fail "the program ended with status $rc before its window \"$1\" showed"
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      local shown="" w
      for w in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
        shown+=" \"$(xdotool getwindowname "$w" 2>/dev/null)\""
      done
      fail "no window \"$1\" showed within $wait_s s; visible windows:${shown:- none}"
    fi
    sleep 0.1
  done
}

await_window "Dacilo 2.0"
splash="$found"
await_window "DACILO 2.0"
main="$found"
if xdotool search --onlyvisible --name '.' 2>/dev/null | grep -qx "$splash"; then
  fail "the main window showed while the splash was still open"
fi
running || fail "the program ended by itself once its main window showed"

kill -TERM "$program_pid"
deadline=$((SECONDS + wait_s))
while running && [ "$SECONDS" -lt "$deadline" ]; do
  sleep 0.1
done
running && fail "the program did not end on SIGTERM within $wait_s s"
wait "$program_pid"
rc=$?
program_pid=""
[ "$rc" -eq 143 ] || [ "$rc" -eq 0 ] || fail "the program ended with status $rc on SIGTERM"

# Starting reads the data files it needs and writes none.
changes="$(diff -rq "$install_data" "$work/data")" ||
  fail "starting changed the data directory: $changes"
echo "splash $splash, then main window $main"
