#!/bin/sh
# Installs the Debian 12 packages Kegwise needs to build, test and draw its screens.
# Safe to run again: packages already there are left as they are.
set -e
PKGS="cmake g++ make pkg-config libgtest-dev libbenchmark-dev libncurses-dev libpng-dev \
      xfonts-shinonome unifont tmux"
PKGS="$PKGS clang libclang-rt-14-dev"  # the fuzz targets (tests/fuzz/)
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
