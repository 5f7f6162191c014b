#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under a file-size limit: a write that crosses the limit must end as a
# short write ("Disk full"), so the program has to ignore the signal the limit sends.
set -u
program="$1"
install_data="$2"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cp "$install_data"/* "$dir"/
cd "$dir"
(ulimit -f 1 && QT_QPA_PLATFORM=offscreen exec "$program") &
pid=$!
sleep 2
if ! kill -0 "$pid" 2>/dev/null; then
  echo "the program did not start under the limit" >&2
  exit 1
fi
ignored="$(awk '/^SigIgn:/ {print $2}' "/proc/$pid/status")"
limit="$(awk '/^Max file size/ {print $4}' "/proc/$pid/limits")"
kill -TERM "$pid"
wait "$pid" 2>/dev/null
signal="$(kill -l XFSZ)"
echo "file size limit: $limit bytes; ignored signals: $ignored"
if [ "$limit" != "1024" ]; then
  echo "the limit did not reach the program" >&2
  exit 1
fi
if (( (16#$ignored >> (signal - 1)) & 1 )); then
  exit 0
fi
echo "SIGXFSZ is not ignored: a write past the limit would kill the program" >&2
exit 1
