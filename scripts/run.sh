#!/bin/sh
# Installs what is missing, builds the program and starts it in a working directory of its own
# (default: ~/Zorvel-Kelvo; the settings file "Zorvel.cfg" and the company data live there).
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
BUILD_DIR="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVEL_TESTS=OFF -DZORVEL_BENCH=OFF
cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target Zorvel-Kelvo
program="$(cd "$BUILD_DIR" && pwd)/Zorvel-Kelvo"
workdir="${ZORVEL_WORKDIR:-$HOME/Zorvel-Kelvo}"
mkdir -p "$workdir"
cd "$workdir"
exec "$program" "$@"
