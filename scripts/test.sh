#!/bin/sh
# Installs what is missing, builds everything (program, tests, benchmarks) and runs every test.
# Without a display the tests run under a virtual X server.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
export BUILD_DIR="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVEL_TESTS=ON -DZORVEL_BENCH=ON
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
if [ -n "${DISPLAY:-}" ]; then
  sh scripts/run-ctest.sh
else
  # -noreset: the server stays up between test programs, so none starts while it restarts.
  xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" sh scripts/run-ctest.sh
fi
