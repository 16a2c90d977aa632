#!/usr/bin/env bash
# Fails when a file under src/ includes a layer it may not see. The build already refuses an
# upward include by its path (each layer has an include root of its own); this check also covers
# what the compiler cannot see: includes relative to the file ("../", "./"), absolute paths, test
# support, and every spelling ("#  include", <...> and "...").
#   usage: scripts/check_layers.sh [tree]   (the tree holding src/, by default this repository)
set -u
root=${1:-"$(dirname "$0")/.."}
cd "$root" || exit 2

# The layers each folder may include, its own first; a folder not listed may include nothing.
text='platform/text'
term="platform/term $text"
dos="platform/dos $text"
core="platform/ui/core $term platform/dos"
dialogs="platform/ui/dialogs $core"
std="platform/ui/std $dialogs"
editor="editor $core"
edit="edit $editor platform/ui/std platform/ui/dialogs"
ui_all="platform/ui/menus $std platform/ui/help platform/ui/accessories"
declare -A allowed=(
  [platform/text]="$text"
  [platform/term]="$term"
  [platform/dos]="$dos"
  [platform/ui/core]="$core"
  [platform/ui/menus]="platform/ui/menus $core"
  [platform/ui/dialogs]="$dialogs"
  [platform/ui/std]="$std"
  [platform/ui/help]="platform/ui/help $core"
  [platform/ui/accessories]="platform/ui/accessories $dialogs"
  [editor]="$editor"
  [edit]="$edit"
  [print]="print $edit"
  [tools]="tools $edit"
  [app]="app print tools $edit $ui_all"
  [.]="app"
)

layer_of() { # the folder under src/ whose rule a file follows
  local dir=${1#src/}
  dir=${dir%/*}
  [ "$dir" = "${1#src/}" ] && dir=.
  while [ -z "${allowed[$dir]+x}" ] && [ "$dir" != . ]; do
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
      /* | ../* | */../* | ./*)
        complain "$file:$number" "include by a relative or absolute path: $target"
        continue ;;
      */*) ;;
      *)
        # A bare name is a system header, or one of the file's own folder.
        continue ;;
    esac
    if [ -e "tests/$target" ] && [ ! -e "src/$target" ]; then
      complain "$file:$number" "src includes test support: $target"
      continue
    fi
    [ -e "src/$target" ] || continue
    ok=0
    for prefix in ${allowed[$layer]}; do
      case $target in "$prefix"/*) ok=1 ;; esac
    done
    [ $ok = 1 ] || complain "$file:$number" "src/$layer may not include $target"
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include' "$file")
done < <(find src -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
exit $status
