#!/bin/sh
# Installs what is missing, builds the program and starts it in a working directory of its own
# (default: ~/Zorvel-Kelvo; the settings file "Zorvel.cfg" and the company data live there).
#
# A working directory without "Zorvel.cfg" gets the demo set-up of resources/demo: the company
# "Elektro Funkenflug GmbH" in ./Firma/Demo and the order "Meier-Altbau" in ./Auftraege.
# Without arguments the demo order is opened, when the working directory holds it.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
BUILD_DIR="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVEL_TESTS=OFF -DZORVEL_BENCH=OFF
cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target Zorvel-Kelvo
program="$(cd "$BUILD_DIR" && pwd)/Zorvel-Kelvo"
demo="$(pwd)/resources/demo"
workdir="${ZORVEL_WORKDIR:-$HOME/Zorvel-Kelvo}"
mkdir -p "$workdir"
cd "$workdir"
if [ ! -e Zorvel.cfg ]; then
  # No clobbering: a folder that already holds company or order files keeps them.
  cp -R -n "$demo/." .
  mkdir -p Archiv Intern
fi
if [ $# -eq 0 ] && [ -d Auftraege/Meier-Altbau ]; then
  set -- -p ./Auftraege -i Meier-Altbau -n 1
fi
exec "$program" "$@"
