#!/usr/bin/env bash
# Our runtime against SDL's own sprite test, testsprite2 (Debian package
# libsdl2-tests): the same sprites (its icon.bmp, white made clear as its
# colour key does), 1,000 and 10,000 of them, one pixel a frame, 640x960,
# SDL's software renderer, no window (SDL's dummy video driver for
# testsprite2, our offscreen renderer). Prints frames per second for both and
# the ratio of our cost per frame to testsprite2's, with partial redraws on
# (the runtime as the game uses it) and off (every frame drawn whole).
#   bench/platform/render/testsprite_compare.sh [build dir] [seconds for each testsprite2 run]
set -euo pipefail
build=${1:-build}
seconds=${2:-6}
sdl_tests=/usr/libexec/installed-tests/SDL2
[ -x "$sdl_tests/testsprite2" ] || { echo "testsprite2 not found: apt-get install libsdl2-tests" >&2; exit 1; }
bench="$build/src/platform/render/bench_platform_render"
[ -x "$bench" ] || { echo "build $bench first (cmake --build $build --target bench_platform_render)" >&2; exit 1; }
png=$(mktemp --suffix .png)
json=$(mktemp --suffix .json)
trap 'rm -f "$png" "$json"' EXIT
convert "$sdl_tests/icon.bmp" -transparent "$(convert "$sdl_tests/icon.bmp" -format '%[pixel:p{0,0}]' info:)" "$png"
KANO_SPRITE_PNG="$png" "$bench" --benchmark_filter=BM_Sprites --benchmark_format=json > "$json"
for n in 1000 10000; do
  # testsprite2 runs until it is interrupted, then logs its frames per second over the whole run.
  theirs=$(cd "$sdl_tests" && SDL_VIDEODRIVER=dummy timeout -s INT "$seconds" ./testsprite2 --renderer software \
             --geometry 640x960 "$n" 2>&1 | grep "frames per second" | tail -1 | awk '{print $2}' || true)
  python3 - "$json" "$n" "$theirs" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
n, theirs = sys.argv[2], float(sys.argv[3])
for partial in ("1", "0"):
    name = f"BM_Sprites/sprites:{n}/partial:{partial}/min_time:3.000"
    ours = next(r["fps"] for r in runs if r["name"] == name)
    label = "partial redraws" if partial == "1" else "whole frames"
    print(f"{n:>6} sprites, {label:15}: ours {ours:8.1f} fps, testsprite2 {theirs:8.1f} fps, cost ratio {theirs / ours:5.2f}x")
PY
done
