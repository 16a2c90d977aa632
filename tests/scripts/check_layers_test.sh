#!/usr/bin/env bash
# The layer check on a small tree with its table of what each folder sees: a clean tree passes,
# and each way of reaching upward fails.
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
cat >"$tree"/layers.txt <<'TABLE'
platform/text: platform/text
platform/ui/core: platform/ui/core platform/text
platform/ui/std: platform/ui/std platform/ui/core platform/text
editor: editor platform/ui/core platform/text
edit: edit editor platform/ui/std platform/ui/core platform/text
app: app edit editor platform/ui/std platform/ui/core platform/text
.: . app edit editor platform/ui/std platform/ui/core platform/text
TABLE

failures=0
expect() { # wanted status, description
  "$script" "$tree" "$tree/layers.txt" >/dev/null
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
editor/Up.h|#include "edit/RunDialog.h"|an upward include in a header
editor/Up.cpp|#include <app/TEditorApp.h>|an upward include in angle brackets
editor/Up.cpp|  #  include "edit/RunDialog.h"|an indented include with blanks after the hash
platform/ui/core/Up.cpp|#include "platform/ui/std/TFileDialog.h"|a framework part above core
edit/Up.cpp|#include "app/TEditorApp.h"|the application from below it
editor/Up.cpp|#include "../app/TEditorApp.h"|a relative include
editor/Up.cpp|#  include <./Editor.h>|a relative include in angle brackets
editor/Up.cpp|#include "editor/../app/TEditorApp.h"|a path that climbs out of its layer
editor/Up.cpp|#include "/usr/include/stdio.h"|an absolute path
edit/Up.cpp|#include "support/TempDir.h"|test support from src
CASES
[ $failures = 0 ] && echo "layer check: all cases as expected"
exit $((failures > 0))
