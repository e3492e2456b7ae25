#!/bin/sh
# Installs what is missing, builds the program and starts it through scripts/start.sh, which
# says where it runs and what it is given.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
BUILD_DIR="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVEL_TESTS=OFF -DZORVEL_BENCH=OFF
cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target Zorvel-Kelvo
exec sh scripts/start.sh "$(cd "$BUILD_DIR" && pwd)/Zorvel-Kelvo" "$@"
