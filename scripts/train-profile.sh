#!/bin/sh
# The counts that the program in BUILD is compiled with: a counting build of the program in
# BUILD/training runs the typical session of bench/training, which leaves them in BUILD/profile.
# Only GCC counts; with another compiler no counts are left, and the program is built without.
set -eu
usage="usage: scripts/train-profile.sh BUILD BUILD_TYPE"
build=${1:?$usage}
type=${2:?$usage}
cd "$(dirname "$0")/.."
mkdir -p "$build"
profile=$(cd "$build" && pwd)/profile
# Without optimising across files: the counts are taken before that, and the build is quicker.
cmake -S . -B "$build/training" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DVELUMAR_TESTS=OFF \
  -DVELUMAR_LTO=OFF -DVELUMAR_PROFILE=generate -DVELUMAR_PROFILE_DIR="$profile" >/dev/null
cmake --build "$build/training" -j"$(nproc)"
rm -rf "$profile" # counts add up over runs: only this session's
if ! "$build/training/velumar_training" "$build/training/velumar" "$build/training/session"; then
  # Without a pseudo-terminal, say, the program is built all the same, only without the counts.
  rm -rf "$profile"
  echo "train-profile: the session did not run to its end; the program is built without its counts" >&2
fi
