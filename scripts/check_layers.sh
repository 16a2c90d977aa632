#!/usr/bin/env bash
# Fails when a file under src/ includes what the build cannot check. Which layer may see which is
# written once, in src/CMakeLists.txt: each layer has an include root of its own that holds only
# its own folder and the layers it links, so an include of a layer above it by its path does not
# compile, in any spelling. The compiler cannot see includes that climb past those roots: relative
# to the file ("../", "./"), by an absolute path, or of test support, which a test's own include
# root would serve.
#   usage: scripts/check_layers.sh [tree]   (the tree holding src/, by default this repository)
set -u
root=${1:-"$(dirname "$0")/.."}
cd "$root" || exit 2

status=0
complain() {
  echo "$1: $2"
  status=1
}

while IFS= read -r file; do
  while IFS= read -r line; do
    number=${line%%:*}
    [[ $line =~ include[[:space:]]*[\<\"]([^\>\"]*) ]] || continue
    target=${BASH_REMATCH[1]}
    case $target in
    /* | ../* | */../* | ./* | */./*)
      complain "$file:$number" "include by a relative or absolute path: $target"
      continue
      ;;
    */*) ;;
    *) continue ;; # a system header, or one of the file's own folder
    esac
    if [ -e "tests/$target" ] && [ ! -e "src/$target" ]; then
      complain "$file:$number" "src includes test support: $target"
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include' "$file")
done < <(find src -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
exit $status
