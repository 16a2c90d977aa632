#!/usr/bin/env bash
# Runs the benchmarks built in BUILD_DIR (configured with -DVELUMAR_BENCH=ON) and writes
# bench/RESULTS.md: the whole program on a pseudo-terminal, then every other *_bench program.
set -euo pipefail
build="${1:?usage: bench/run.sh BUILD_DIR}"
cd "$(dirname "$0")/.."
out=bench/RESULTS.md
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
} > "$out.part"
mv "$out.part" "$out"
echo "bench: results in $out"
