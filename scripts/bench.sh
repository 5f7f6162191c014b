#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmarks in Release (./build-rel) and runs them on Qt's offscreen platform,
# then, under a private Xvfb display when Xvfb and xdotool are there, the start-up and
# typing ones again and the benchmarks of what the user gets (the real program driven by
# real X events). Ends with each goal beside its floor and their ratio, from this run.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${DACILO_BENCH_DIR:-$root/build-rel}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDACILO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build"

out="$(mktemp -d)"
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$out"
}
trap cleanup EXIT

for b in bench_keystroke bench_startup bench_survey bench_removal; do
  QT_QPA_PLATFORM=offscreen "$build/bench/$b" --benchmark_out="$out/$b.offscreen.json" \
    --benchmark_out_format=json
done

if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  # A display of our own: Xvfb picks a free number and writes it once it accepts clients.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$out/display" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 300); do
    [ -s "$out/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
    sleep 0.1
  done
  export DISPLAY=":$(tr -d '[:space:]' <"$out/display")"
  unset WAYLAND_DISPLAY
  for b in bench_keystroke bench_startup bench_user; do
    QT_QPA_PLATFORM=xcb "$build/bench/$b" --benchmark_out="$out/$b.xcb.json" \
      --benchmark_out_format=json
  done
else
  echo "Xvfb or xdotool missing: the benchmarks of what the user gets are left out" >&2
fi

python3 - "$out" <<'PY'
import json, pathlib, sys

runs = {}
for f in pathlib.Path(sys.argv[1]).glob("*.json"):
    for b in json.loads(f.read_text())["benchmarks"]:
        runs[(f.stem.split(".")[1], b["name"].split("/")[0])] = b

def row(goal, platform, name, program, floor, limit, unit):
    b = runs.get((platform, name))
    if b is None or "error_message" in b or "ratio" not in b:
        print(f"{goal:<40} {'(not measured)':>12}")
        return
    met = "met" if b["ratio"] <= limit else f"NOT met, {b['ratio'] / limit:.2f}x the goal"
    print(f"{goal:<40} {b[program]:>10.3f} {b[floor]:>10.3f} {unit:<4} {b['ratio']:>6.3f}x"
          f"  <= {limit}x: {met}")

print()
print(f"{'goal (platform)':<40} {'program':>10} {'floor':>10} {'':<4} {'ratio':>7}")
row("key at human pace, CPU (Xvfb)", "xcb", "BM_KeysAtHumanPace", "dacilo_ms", "bare_ms",
    1.5, "ms")
row("removal, Return to files (Xvfb, wall)", "xcb", "BM_RemovalFromReturn", "dacilo_ms",
    "bare_ms", 2.0, "ms")
row("RSS with a lesson (Xvfb)", "xcb", "BM_ResidentWithLesson", "dacilo_MiB", "bare_MiB",
    1.15, "MiB")
row("survey, click to grid, CPU (Xvfb)", "xcb", "BM_SurveyClickToGrid", "dacilo_ms",
    "floor_ms", 6.0, "ms")
row("start to first window (Xvfb)", "xcb", "BM_StartToFirstWindow", "dacilo_ms", "bare_ms",
    1.2, "ms")
keys = runs.get(("xcb", "BM_KeysAtHumanPace"))
if keys and "lost" in keys:
    print(f"keys lost or misjudged at human pace (Xvfb): {keys['lost']:.0f}")
for platform in ("offscreen", "xcb"):
    burst = runs.get((platform, "BM_WholeLessonBurst"))
    if burst:
        state = "failed: " + burst["error_message"] if "error_message" in burst else "no key lost"
        print(f"whole lesson in one burst ({platform}): {state}")
PY
