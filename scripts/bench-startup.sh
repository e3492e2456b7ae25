#!/bin/sh
# Start-up of the program, side by side with two plain wx programs: one that only shows a frame,
# and one that builds the same widgets as the main window (bench/startup/WidgetReference.cpp), so
# what the program costs beyond the second is its own. Measured: the time from process start
# until the main window is mapped (for the program: mapped and titled with the order it opened
# from the command line, a 100-position order), and the peak resident memory once the window
# shows. Prints the medians and the ratios against both.
#
# With INSTRUCTIONS=1 each program also runs once under callgrind until it is idle after its
# window showed, and the instruction counts and their ratios are printed: unlike the times they
# do not depend on the load of the machine.
#
# Needs a build with the benchmarks (scripts/test.sh). Runs under a virtual X server when there
# is no display. RUNS (default 15) sets the number of starts of each program.
set -eu
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" sh "$0" "$@"
fi
BUILD_DIR="${BUILD_DIR:-build}"
RUNS="${RUNS:-15}"
program="$(cd "$BUILD_DIR" && pwd)/Zorvel-Kelvo"
minimal="$(cd "$BUILD_DIR" && pwd)/bench/zorvel_minimal_frame"
widgets="$(cd "$BUILD_DIR" && pwd)/bench/zorvel_widget_reference"
for binary in "$program" "$minimal" "$widgets"; do
  [ -x "$binary" ] || { echo "build first: sh scripts/test.sh" >&2; exit 1; }
done

work=$(mktemp -d /dev/shm/zorvel-startup.XXXXXX)
# A virtual X server starts afresh whenever its last client leaves, and a program starting at
# that moment cannot connect: one client stays connected throughout.
xprop -root -spy >/dev/null 2>&1 &
keeper=$!
trap 'kill "$keeper" 2>/dev/null; rm -rf "$work"' EXIT
cp -R resources/demo/. "$work"
order="$work/Auftraege/Bench-100"
mkdir -p "$order"
cp "$work/Auftraege/Meier-Altbau/Kunde.cfg" "$work/Auftraege/Meier-Altbau/AP.cfg" \
   "$work/Auftraege/Meier-Altbau/0000.txt" "$order/"
# 100 positions over the demo articles, with periods and technicians (ASCII only).
awk 'BEGIN {
  split("100 110 200 210 220 300", nr, " ")
  split("Arbeitszeit Techniker|Anfahrt Pauschale|Installationskabel NYM-J 3x1,5|Schalter Aufputz|Steckdose Aufputz|Fachbuch Elektroinstallation", text, "|")
  split("58,000000 35,000000 1,200000 6,900000 7,400000 29,900000", price, " ")
  printf "Aussteller=0\r\nBezahlmethode=Elektronisch\r\nLimit=5000,00\r\nTyp=Rechnung\r\n"
  for (i = 0; i < 100; i++) {
    a = i % 6 + 1
    printf "\r\n[%02d]\r\nArtikelMwSt=%s\r\nArtikelNummer=%s\r\nArtikelText=%s\r\n", i, (a == 6 ? "7,0" : "19,0"), nr[a], text[a]
    printf "Ausblenden=false\r\nDatum=2024-03-%02d 08:00\r\nEinzelpreis=%s\r\nFixiert=false\r\n", i % 28 + 1, price[a]
    printf "Menge=%d,500000\r\nTechniker=ABe|BMu\r\nZeitraeume=08:00-09:30|10:00-11:00\r\nZusammenfassung=\r\n", i % 9 + 1
  }
}' > "$order/01.cfg"

now() { date +%s%N; }

# Waits until a visible window with the title shows; fails when the process ended before.
await_window() {
  title=$1 pid=$2
  # xdotool's own --sync waits in steps of half a second; polling measures finer.
  until xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || { echo "$title: ended before its window showed:" >&2; tail -5 "$work/last-errors.txt" >&2; exit 1; }
    sleep 0.005
  done
}

stop() {
  kill "$1"
  wait "$1" 2>/dev/null || true
  rm -f Auftraege/Bench-100/Sperrung.cfg # the killed program leaves its lock
}

# One start: prints "<milliseconds until the window shows> <peak resident kB>".
measure() {
  title=$1; shift
  start=$(now)
  "$@" >/dev/null 2>"$work/last-errors.txt" &
  pid=$!
  await_window "$title" "$pid"
  end=$(now)
  sleep 0.5 # the first paint and whatever follows it
  rss=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
  stop "$pid"
  echo "$(( (end - start) / 1000000 )) $rss"
}

# One start under callgrind: prints the instructions until the program is idle after its window
# showed (no processor time for half a second), which includes the first paint.
instructions() {
  title=$1; shift
  valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$@" >/dev/null 2>"$work/last-errors.txt" &
  pid=$!
  await_window "$title" "$pid"
  used=-1
  until [ "$used" = "$(awk '{ print $14 + $15 }' "/proc/$pid/stat")" ]; do
    used=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    sleep 0.5
  done
  stop "$pid"
  awk '/^(summary|totals):/ { print $2; exit }' "$work/callgrind.out"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

ratio() { awk "BEGIN { printf \"%.2f\", $1 / $2 }"; }

cd "$work"
: > program.txt
: > minimal.txt
: > widgets.txt
i=0
while [ "$i" -lt "$RUNS" ]; do
  measure "Bench-100-01" "$program" -p ./Auftraege -i Bench-100 -n 1 >> program.txt
  measure "^Zorvel-Minimal$" "$minimal" >> minimal.txt
  measure "^Zorvel-Widgets$" "$widgets" >> widgets.txt
  i=$((i + 1))
done

program_ms=$(cut -d' ' -f1 program.txt | median)
minimal_ms=$(cut -d' ' -f1 minimal.txt | median)
widgets_ms=$(cut -d' ' -f1 widgets.txt | median)
program_kb=$(cut -d' ' -f2 program.txt | median)
minimal_kb=$(cut -d' ' -f2 minimal.txt | median)
widgets_kb=$(cut -d' ' -f2 widgets.txt | median)
echo "runs: $RUNS of each"
echo "start-up until the window shows (median): Zorvel-Kelvo $program_ms ms, minimal frame $minimal_ms ms," \
     "same widgets $widgets_ms ms"
echo "  ratio to the minimal frame $(ratio "$program_ms" "$minimal_ms") (goal 1.5)," \
     "to the same widgets $(ratio "$program_ms" "$widgets_ms") (goal 1.1)"
echo "peak resident memory (median): Zorvel-Kelvo $program_kb kB, minimal frame $minimal_kb kB," \
     "same widgets $widgets_kb kB"
echo "  ratio to the minimal frame $(ratio "$program_kb" "$minimal_kb") (goal 1.2)," \
     "to the same widgets $(ratio "$program_kb" "$widgets_kb") (goal 1.1)"

# After the timed starts: the first client of a display pays the GL set-up of the X server.
if [ "${INSTRUCTIONS:-0}" = 1 ]; then
  program_ir=$(instructions "Bench-100-01" "$program" -p ./Auftraege -i Bench-100 -n 1)
  minimal_ir=$(instructions "^Zorvel-Minimal$" "$minimal")
  widgets_ir=$(instructions "^Zorvel-Widgets$" "$widgets")
  echo "instructions until idle after the window showed: Zorvel-Kelvo $program_ir, minimal frame $minimal_ir," \
       "same widgets $widgets_ir"
  echo "  ratio to the minimal frame $(ratio "$program_ir" "$minimal_ir")," \
       "to the same widgets $(ratio "$program_ir" "$widgets_ir") (goal 1.0)"
fi
