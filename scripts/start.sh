#!/bin/sh
# Starts the built program (the first argument; the others go to the program) in a working
# directory of its own (default: ~/Zorvel-Kelvo; the settings file "Zorvel.cfg" and the company
# data live there). scripts/run.sh builds the program and calls this.
#
# A working directory without "Zorvel.cfg" gets the demo set-up of resources/demo: the company
# "Elektro Funkenflug GmbH" in ./Firma/Demo and the order "Meier-Altbau" in ./Auftraege.
# Without arguments the demo order is opened, when the working directory holds it. Arguments
# that only ask for the usage text or the version number (-h, --help, -v, --version) need no
# working directory: the program answers them as it is, and nothing is laid out for them.
set -eu
program="$1"
shift
demo="$(cd "$(dirname "$0")/.." && pwd)/resources/demo"

only_questions=""
for argument in "$@"; do
  case "$argument" in
    -h | --help | -v | --version) only_questions=yes ;;
    *) only_questions="" && break ;;
  esac
done
if [ -n "$only_questions" ]; then
  exec "$program" "$@"
fi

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
