#!/usr/bin/env bash
# The layer check on small trees: a clean one passes, and each way past the layers' include roots
# fails. (An upward include by its path does not compile: the build's include roots refuse it.)
set -u
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check_layers.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/src/{platform/text,platform/ui/core,platform/ui/std,editor,edit,app} "$tree"/tests/support
touch "$tree"/src/platform/text/Cp437.h "$tree"/src/platform/ui/std/TFileDialog.h \
  "$tree"/src/editor/Editor.h "$tree"/src/edit/RunDialog.h "$tree"/src/app/TEditorApp.h \
  "$tree"/tests/support/TempDir.h
printf '#include "editor/Editor.h"\n#include <string>\n#include "Local.h"\n' >"$tree"/src/edit/Ok.cpp
printf '#include "platform/text/Cp437.h"\n' >"$tree"/src/editor/Ok.cpp

failures=0
expect() { # wanted status, description
  "$script" "$tree" >/dev/null
  local got=$?
  if [ "$got" != "$1" ]; then
    echo "FAIL: $2 (status $got)"
    failures=$((failures + 1))
  fi
}
expect 0 "a clean tree"
while IFS='|' read -r file line why; do
  printf '%s\n' "$line" >"$tree/src/$file"
  expect 1 "$why"
  rm "$tree/src/$file"
done <<'CASES'
editor/Up.cpp|#include "../app/TEditorApp.h"|a relative include
editor/Up.cpp|#  include <./Editor.h>|a relative include in angle brackets, with blanks after the hash
editor/Up.cpp|#include "editor/../app/TEditorApp.h"|a path that climbs out of its layer
editor/Up.cpp|#include "/usr/include/stdio.h"|an absolute path
edit/Up.cpp|#include "support/TempDir.h"|test support from src
CASES
[ $failures = 0 ] && echo "layer check: all cases as expected"
exit $((failures > 0))
