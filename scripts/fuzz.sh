#!/bin/sh
# Builds every fuzz target (tests/fuzz/fuzz_<reader>.cpp) with libFuzzer and AddressSanitizer
# together with the base library (and, for the readers above it, the program's libraries with
# wxWidgets), then runs each on a copy of its seeds (tests/fuzz/seeds/<reader>/) for a while. Not
# part of CI: the test run only replays the seeds.
#
#   scripts/fuzz.sh              every target, 60 seconds each
#   scripts/fuzz.sh ini csv      only these readers
#   FUZZ_SECONDS=600 scripts/fuzz.sh ini
#
# Builds with clang 14, installed with its libFuzzer and sanitizer libraries when missing (CXX
# overrides the compiler and installs nothing; FUZZ_JOBS the number of parallel compiles, all
# processors by default). Builds in fuzz-build/;
# inputs that crash are kept in fuzz-build/artifacts/<reader>/, new corpus entries in
# fuzz-build/corpus/<reader>/ (fresh for every run). Exits non-zero when any target failed.
set -eu
cd "$(dirname "$0")/.."

SECONDS_PER_TARGET="${FUZZ_SECONDS:-60}"
BUILD_DIR=fuzz-build
if [ -z "${CXX:-}" ]; then
  # The runtimes are only a recommendation of clang-14, which a plain install leaves out.
  sh scripts/install-deps.sh clang-14 libclang-rt-14-dev
  CXX=clang++-14
fi
FLAGS="-std=c++20 -O1 -g -fno-omit-frame-pointer -I."
JOBS="${FUZZ_JOBS:-$(nproc)}"
# Readers above the base library: they link the program's libraries (keep in step with
# tests/fuzz/CMakeLists.txt).
PROGRAM_READERS="order"
PROGRAM_FOLDERS="data orders print guilib app dialogs"
WX_COMPONENTS="core,base,propgrid,qa,xml"

if [ "$#" -gt 0 ]; then
  readers="$*"
else
  readers=$(ls tests/fuzz/fuzz_*.cpp | sed 's|.*/fuzz_||; s|\.cpp$||')
fi

# Compiles every source named on standard input into $1/ (folder/Name.cpp gives folder_Name.o, as
# names repeat across folders), instrumented for coverage but without libFuzzer's main; a source is
# compiled again when it or a header of the folders $2 is newer.
compile_objects() {
  mkdir -p "$1"
  OBJECTS="$1" HEADERS="$2" EXTRA="$3" xargs -P "$JOBS" -I{} sh -c '
    object="$OBJECTS/$(echo {} | sed "s|/|_|g; s|\.cpp\$||").o"
    if [ ! -f "$object" ] || [ {} -nt "$object" ] || [ -n "$(find $HEADERS -name "*.h" -newer "$object")" ]; then
      $CXX $FLAGS $EXTRA -fsanitize=fuzzer-no-link,address -c {} -o "$object"
    fi'
}
export CXX FLAGS JOBS

echo "Building the base library with $CXX ..."
ls base/*.cpp | compile_objects "$BUILD_DIR/obj" base ""

needs_program=""
for reader in $readers; do
  case " $PROGRAM_READERS " in *" $reader "*) needs_program=yes ;; esac
done
if [ -n "$needs_program" ]; then
  # Every library above the base library (they call each other), without the program's main.
  echo "Building the program's libraries with $CXX ..."
  # The application icon's images as the CMake build embeds them (resources/CMakeLists.txt).
  mkdir -p "$BUILD_DIR"
  cmake -DOUTPUT="$BUILD_DIR/AppIconImages.cpp" -DNAMESPACE=Zorvel::Resources -DTABLE=appIconImages \
    "-DINPUTS=$(ls resources/icon/app-*.png | paste -sd';')" -P cmake/EmbedFiles.cmake
  { find $PROGRAM_FOLDERS -maxdepth 1 -name '*.cpp' ! -path app/ProgramEntry.cpp | sort
    echo "$BUILD_DIR/AppIconImages.cpp"; } |
    compile_objects "$BUILD_DIR/obj-program" "base $PROGRAM_FOLDERS" "$(wx-config --cxxflags)"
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
  case " $PROGRAM_READERS " in
    *" $reader "*)
      $CXX $FLAGS $(wx-config --cxxflags) -fsanitize=fuzzer,address "$source" "$BUILD_DIR"/obj-program/*.o \
        "$BUILD_DIR"/obj/*.o $(wx-config --libs "$WX_COMPONENTS") -o "$target" ;;
    *)
      $CXX $FLAGS -fsanitize=fuzzer,address "$source" "$BUILD_DIR"/obj/*.o -o "$target" ;;
  esac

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
