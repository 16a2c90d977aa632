#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when run as root and they are missing.
set -eu
packages="cmake ninja-build g++ clang clang-format libclang-rt-14-dev pkg-config libncurses-dev libgtest-dev libgmock-dev libbenchmark-dev tmux"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages:$missing (install them as root: apt-get install$missing)" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q >/dev/null
apt-get install -y -q $missing >/dev/null
