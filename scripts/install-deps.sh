#!/bin/sh
# Installs the Debian 12 packages Kegwise needs to build, test and draw its screens.
# Safe to run again: packages already there are left as they are.
set -e
PKGS="cmake g++ make pkg-config libgtest-dev libbenchmark-dev libncurses-dev libpng-dev \
      xfonts-shinonome unifont tmux xterm xvfb x11-apps \
      libsdl2-dev xdotool gettext"
# A save seen from the system (the calls it makes): tests/e2e/save_syncs_test.cpp.
PKGS="$PKGS strace"
# The installation and the Debian package: cpack's dpkg-shlibdeps and file, and the checkers.
PKGS="$PKGS dpkg-dev file lintian desktop-file-utils man-db"
PKGS="$PKGS clang libclang-rt-14-dev"  # the fuzz targets (tests/fuzz/)
# --serve: its HTTP server and the QR code of its address; its tests ask it with curl
# and drive the page in Chromium through the DevTools protocol.
PKGS="$PKGS libmicrohttpd-dev libqrencode-dev curl python3-websocket"
# The report as a page: checked as HTML5, drawn and printed by a browser, read back from the PDF,
# with a Japanese font for the names and comments.
PKGS="$PKGS python3-html5lib chromium poppler-utils fonts-ipafont-gothic"
# A package is there when dpkg has it unpacked and configured; one whose
# triggers are still to run (triggers-pending, triggers-awaited) is there too.
installed() {
  case "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" in
    installed | triggers-pending | triggers-awaited) return 0 ;;
    *) return 1 ;;
  esac
}
missing=""
for p in $PKGS; do
  installed "$p" || missing="$missing $p"
done
# The window's tests: a window manager for full screen, and a real input
# method (XIM with Anthy), without what they only recommend.
LEAN="openbox uim-xim uim-anthy"
lean_missing=""
for p in $LEAN; do
  installed "$p" || lean_missing="$lean_missing $p"
done
[ -z "$missing" ] && [ -z "$lean_missing" ] && exit 0
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
# Another apt or dpkg at work (an unattended upgrade, a second terminal) is
# waited for, up to ten minutes, rather than failing at once.
APT_WAIT="-o DPkg::Lock::Timeout=600"
$SUDO apt-get $APT_WAIT update -qq
[ -z "$missing" ] || DEBIAN_FRONTEND=noninteractive $SUDO apt-get $APT_WAIT install -y -qq $missing
[ -z "$lean_missing" ] || DEBIAN_FRONTEND=noninteractive $SUDO apt-get $APT_WAIT install -y -qq --no-install-recommends $lean_missing
