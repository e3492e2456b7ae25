#!/bin/sh
# Runs the built tests. Number texts and file contents must not depend on the user's locale:
# everything runs under LANG=C, and the headless tests once more under a German locale.
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 \
  ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)" -L headless
LANG=C LC_ALL=C ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)"
