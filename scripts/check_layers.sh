#!/usr/bin/env bash
# Fails when a file under src/ includes a layer it may not see. The stack is written once, in
# src/CMakeLists.txt: each layer has an include root of its own that holds only its own folder and
# those of the layers it links, so an upward include by its path does not compile in the files the
# layer compiles. The build writes what each folder sees into layers.txt; this check reads it and
# also covers what the compiler cannot see: headers that only the layers above include, includes
# relative to the file ("../", "./"), absolute paths, and test support.
#   usage: scripts/check_layers.sh [tree [layers.txt]]
#          (the tree holding src/, by default this repository; the table, by default tree/build's)
set -u
root=${1:-"$(dirname "$0")/.."}
cd "$root" || exit 2
table=${2:-build/layers.txt}
if [ ! -f "$table" ]; then
  echo "check_layers: no $table; it is written when the build is configured" >&2
  exit 2
fi

declare -A sees
while IFS=': ' read -r folder visible; do
  sees[$folder]=$visible
done <"$table"

layer_of() { # the folder under src/ whose line a file follows
  local dir=${1#src/}
  dir=${dir%/*}
  [ "$dir" = "${1#src/}" ] && dir=.
  while [ -z "${sees[$dir]+x}" ] && [ "$dir" != . ]; do
    case $dir in */*) dir=${dir%/*} ;; *) dir=. ;; esac
  done
  echo "$dir"
}

status=0
complain() {
  echo "$1: $2"
  status=1
}

while IFS= read -r file; do
  layer=$(layer_of "$file")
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
      continue
    fi
    [ -e "src/$target" ] || continue
    ok=0
    for prefix in ${sees[$layer]-}; do
      case $target in "$prefix"/*) ok=1 ;; esac
    done
    [ $ok = 1 ] || complain "$file:$number" "src/$layer may not include $target"
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include' "$file")
done < <(find src -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
exit $status
