#!/bin/sh
# Runs the benchmarks on a tmpfs, so the disk does not decide the file figures.
# Needs a build from scripts/test.sh. The order-opening benchmark shows windows: without a
# display the benchmarks run under a virtual X server.
set -eu
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" sh "$0" "$@"
fi
BUILD_DIR="${BUILD_DIR:-build}"
dir=$(mktemp -d /dev/shm/zorvel-bench.XXXXXX)
trap 'rm -rf "$dir"' EXIT
ZORVEL_BENCH_DIR="$dir" "$BUILD_DIR/bench/zorvel_bench" "$@"
