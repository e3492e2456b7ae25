#!/bin/sh
# Builds every fuzz target (tests/fuzz/fuzz_<reader>.cpp) with libFuzzer and AddressSanitizer
# together with the base library, then runs each on a copy of its seeds (tests/fuzz/seeds/<reader>/)
# for a while. Not part of CI: the test run only replays the seeds.
#
#   scripts/fuzz.sh              every target, 60 seconds each
#   scripts/fuzz.sh ini csv      only these readers
#   FUZZ_SECONDS=600 scripts/fuzz.sh ini
#
# Needs clang (CXX overrides the compiler, clang++-14 or clang++ by default). Builds in fuzz-build/;
# inputs that crash are kept in fuzz-build/artifacts/<reader>/, new corpus entries in
# fuzz-build/corpus/<reader>/ (fresh for every run). Exits non-zero when any target failed.
set -eu
cd "$(dirname "$0")/.."

SECONDS_PER_TARGET="${FUZZ_SECONDS:-60}"
BUILD_DIR=fuzz-build
if [ -z "${CXX:-}" ]; then
  if command -v clang++-14 >/dev/null 2>&1; then CXX=clang++-14; else CXX=clang++; fi
fi
FLAGS="-std=c++20 -O1 -g -fno-omit-frame-pointer -I."

mkdir -p "$BUILD_DIR/obj"

# The base library once, instrumented for coverage but without libFuzzer's main.
echo "Building the base library with $CXX ..."
export CXX FLAGS BUILD_DIR
ls base/*.cpp | xargs -P "$(nproc)" -I{} sh -c '
  object="$BUILD_DIR/obj/$(basename {} .cpp).o"
  if [ ! -f "$object" ] || [ {} -nt "$object" ] || [ -n "$(find base -name "*.h" -newer "$object")" ]; then
    $CXX $FLAGS -fsanitize=fuzzer-no-link,address -c {} -o "$object"
  fi'

if [ "$#" -gt 0 ]; then
  readers="$*"
else
  readers=$(ls tests/fuzz/fuzz_*.cpp | sed 's|.*/fuzz_||; s|\.cpp$||')
fi

failed=""
for reader in $readers; do
  source="tests/fuzz/fuzz_$reader.cpp"
  if [ ! -f "$source" ]; then
    echo "No fuzz target $source" >&2
    failed="$failed $reader"
    continue
  fi
  target="$BUILD_DIR/fuzz_$reader"
  echo "Building $target ..."
  $CXX $FLAGS -fsanitize=fuzzer,address "$source" "$BUILD_DIR"/obj/*.o -o "$target"

  corpus="$BUILD_DIR/corpus/$reader"
  artifacts="$BUILD_DIR/artifacts/$reader/"
  rm -rf "$corpus"
  mkdir -p "$corpus" "$artifacts"
  if [ -d "tests/fuzz/seeds/$reader" ]; then
    cp -R "tests/fuzz/seeds/$reader/." "$corpus/"
  fi

  echo "Fuzzing $reader for $SECONDS_PER_TARGET seconds ..."
  if ! "$target" "$corpus" -max_total_time="$SECONDS_PER_TARGET" -artifact_prefix="$artifacts" \
       -print_final_stats=1; then
    failed="$failed $reader"
  fi
done

if [ -n "$failed" ]; then
  echo "Fuzzing failed for:$failed (crashing inputs in $BUILD_DIR/artifacts/)" >&2
  exit 1
fi
echo "Fuzzing passed:" $readers
