#!/bin/sh
# Installs the Debian packages that are missing, when run as root, and says which ones it installs.
#   scripts/install-deps.sh editor   what building and running the editor needs
#   scripts/install-deps.sh tests    that, and what the tests, the fuzz targets, the benchmarks and
#                                    the package need
#   scripts/install-deps.sh bench    that, and the editors the benchmarks compare the program with
set -eu

# Building the program: compiler, CMake with Ninja, make for the Makefile, ncursesw, utf8proc
# (character widths and case mapping).
editor_packages="g++ cmake ninja-build make pkg-config libncurses-dev libutf8proc-dev"
# The tests (libvterm: a terminal emulator to check the output against), the sanitizer and fuzz
# builds (clang), the formatting and clang-tidy checks, the benchmarks, the e2e tests in tmux and
# in a real xterm on a virtual X server, the Debian package (dpkg-shlibdeps, file to find what it
# links, lintian), and the programs that call the editor in the e2e tests (git, crontab, less, bash).
test_packages="clang clang-format clang-tidy libclang-rt-14-dev libgtest-dev libgmock-dev libvterm-dev libbenchmark-dev tmux xterm xvfb xdotool dpkg-dev file lintian git cron less bash"
# The side-by-side comparison runs the shared terminal benchmark (Python, pyte for the screen a
# slow line ends on) on ne, nano, mg, micro and dte too.
bench_packages="ne nano mg micro dte python3 python3-pyte"

case "${1:-tests}" in
editor) packages=$editor_packages ;;
tests) packages="$editor_packages $test_packages" ;;
bench) packages="$editor_packages $test_packages $bench_packages" ;;
*)
  echo "usage: $0 [editor|tests|bench]" >&2
  exit 2
  ;;
esac

missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages:$missing (install them as root: apt-get install$missing)" >&2
  exit 1
fi
echo "Installing the Debian packages:$missing"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q >/dev/null
# shellcheck disable=SC2086 # one word per package
apt-get install -y -q --no-install-recommends $missing
