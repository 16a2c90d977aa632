#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz and runs each for a short while (FUZZ_TIME
# seconds, 20 by default) on its seed corpus; exits non-zero when one of them finds a crash.
set -euo pipefail
cd "$(dirname "$0")/.."
time=${FUZZ_TIME:-20}
build=build-fuzz

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DVELUMAR_FUZZ=ON -DVELUMAR_TESTS=OFF >/dev/null
targets=()
for source in tests/fuzz/*.cpp; do targets+=("fuzz_$(basename "$source" .cpp)"); done
cmake --build "$build" --target "${targets[@]}"

status=0
for target in "${targets[@]}"; do
  name=${target#fuzz_}
  found="$build/corpus/$name" # new inputs go here; the seeds in tests/ stay as they are
  mkdir -p "$found" "$build/crashes"
  echo "== $target (${time}s)"
  if "$build/$target" -max_total_time="$time" -artifact_prefix="$build/crashes/$name-" \
      "$found" "tests/fuzz/corpus/$name" >"$build/$target.log" 2>&1; then
    tail -n 1 "$build/$target.log"
  else
    tail -n 40 "$build/$target.log"
    echo "$target failed; the input is in $build/crashes/"
    status=1
  fi
done
exit $status
