#!/bin/sh
# Installs every Debian 12 package that building, running and testing the program needs, and the
# packages named as arguments (scripts/fuzz.sh names its compiler). Safe to run again: apt-get
# skips what is already there.
set -eu
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

PACKAGES="
  cmake g++ ninja-build pkg-config make
  libwxgtk3.2-dev wx3.2-i18n
  libgtest-dev libgmock-dev libbenchmark-dev libinih-dev
  xvfb xauth xdotool x11-utils
  locales tzdata
  fonts-liberation2 fonts-dejavu-core adwaita-icon-theme librsvg2-common
  xdg-utils poppler-utils
  groff
  $*
"

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  # shellcheck disable=SC2086
  $SUDO apt-get install -y -q --no-install-recommends $missing
fi

# GTK's own buttons and dialogs read German only when the system has the locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  $SUDO sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen
fi
