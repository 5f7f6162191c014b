#!/usr/bin/env bash
# The real program starts in a fresh data directory, shows its splash and its main window,
# and is still running after them: it is stopped from outside, not by a failure of its own.
set -u
program="$1"
install_data="$2"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cp "$install_data"/* "$dir"/
cd "$dir"
QT_QPA_PLATFORM=offscreen timeout -s TERM 8 "$program"
rc=$?
if [ "$rc" -ne 124 ]; then
  echo "the program ended by itself with status $rc" >&2
  exit 1
fi
# Starting reads no data file and writes none.
cmp -s "$install_data/dac002.dbx" dac002.dbx && cmp -s "$install_data/dac004.dbx" dac004.dbx
