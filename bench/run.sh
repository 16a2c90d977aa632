#!/usr/bin/env bash
# Runs the benchmarks built in BUILD_DIR (configured with -DVELUMAR_BENCH=ON) and writes
# bench/RESULTS.md: the whole program on a pseudo-terminal, every other *_bench program, and the
# program side by side with ne, nano, mg, micro and dte (those installed) through the shared
# terminal benchmark in TERMBENCH_DIR (by default ../shared/bench beside the repository) and the
# scenarios of bench/scenarios.py, when the harness and at least ne are there.
set -euo pipefail
build="${1:?usage: bench/run.sh BUILD_DIR}"
cd "$(dirname "$0")/.."
out=bench/RESULTS.md
harness="${TERMBENCH_DIR:-../shared/bench}"
{
  echo "# Benchmark results"
  echo
  echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $(uname -sm), $(nproc) CPUs, build folder \`$build\`."
  echo
  echo "## The program on an 80 x 25 pseudo-terminal"
  echo
  echo "CPU time is the process's own (from /proc/PID/schedstat); bytes are everything it wrote to"
  echo "the terminal until it had been quiet for 200 ms. TERM=xterm-256color."
  echo
  "$build/program_bench"
  # Every other benchmark is a Google Benchmark program of its own.
  for bench in "$build"/*_bench; do
    [ -x "$bench" ] && [ "$(basename "$bench")" != program_bench ] || continue
    echo
    echo "## $(basename "$bench")"
    echo
    echo '```'
    "$bench" --benchmark_format=console --benchmark_color=false 2>&1
    echo '```'
  done
  echo
  if [ ! -f "$harness/termbench.py" ] || [ ! -f "$harness/editor-velumar.json" ]; then
    echo "## Side by side with other editors"
    echo
    echo "Not run: no terminal benchmark in \`$harness\` (set TERMBENCH_DIR)."
  elif ! command -v ne >/dev/null; then
    echo "## Side by side with other editors"
    echo
    echo "Not run: ne is not installed (scripts/install-deps.sh bench installs the editors)."
  else
    python3 bench/compare.py --harness "$harness" --build "$build"
  fi
} > "$out.part"
mv "$out.part" "$out"
echo "bench: results in $out"
python3 bench/biglog.py --build "$build" --harness "$harness" --results "$out"
