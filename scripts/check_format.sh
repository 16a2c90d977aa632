#!/usr/bin/env bash
# Fails when a C++ file of the project differs from what clang-format makes of it.
set -u
cd "$(dirname "$0")/.."
status=0
while IFS= read -r file; do
  if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
    echo "Not formatted: $file (run clang-format -i $file)"
    status=1
  fi
done < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' 'help/*.cpp')
exit $status
