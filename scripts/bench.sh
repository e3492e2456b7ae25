#!/bin/sh
# Runs the benchmarks on a tmpfs, so the disk does not decide the file figures.
# Needs a build from scripts/test.sh.
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
dir=$(mktemp -d /dev/shm/zorvel-bench.XXXXXX)
trap 'rm -rf "$dir"' EXIT
ZORVEL_BENCH_DIR="$dir" "$BUILD_DIR/bench/zorvel_bench" "$@"
