#!/bin/sh
# Runs every test of the build folder $1 with $2 jobs at a time. ctest pads each of its result lines
# to the longest test name (over 140 columns here), so its whole output goes to
# $1/Testing/results.log; printed are its summary and, when something failed, its lines about the
# failed tests with their output.
set -u
build=$1
jobs=$2
log=$build/Testing/results.log
mkdir -p "$build/Testing"
ctest --test-dir "$build" -j"$jobs" --output-on-failure --timeout 300 >"$log" 2>&1
status=$?
if [ "$status" -ne 0 ]; then
  echo "Failed (the whole output is in $log):"
  grep -vE '^ *Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed ' "$log"
fi
grep -E 'tests passed|Total Test time' "$log"
exit "$status"
