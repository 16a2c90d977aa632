#!/bin/sh
# The memory of each editor named, started alone on a copy of the German sample letter in an
# 80 x 25 tmux pane and read from /proc/PID/smaps_rollup once its first screen stands: resident
# (RSS), proportional (PSS: pages shared with other processes count by their share) and private
# memory, clean and dirty, in KiB. Each editor runs three times; the smallest PSS counts, as other
# processes that map the same libraries at the time only lower it.
#   usage: scripts/measure-memory.sh EDITOR...   (e.g. build/velumar ne mg)
set -eu
[ $# -gt 0 ] || { echo "usage: $0 EDITOR..." >&2; exit 2; }
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
root=$(cd "$(dirname "$0")/.." && pwd)
# A binary just built has dirty pages in the page cache, which count as its private dirty memory.
sync
printf '%-24s %8s %8s %14s %14s\n' editor RSS PSS "private clean" "private dirty"
for editor in "$@"; do
  label=$editor
  case $editor in */*) editor=$(cd "$(dirname "$editor")" && pwd)/$(basename "$editor") ;; esac
  best=""
  for run in 1 2 3; do
    cp "$root/samples/BRIEF.TXT" "$folder/BRIEF.TXT"
    socket=measure-memory-$$
    tmux -L "$socket" new-session -d -x 80 -y 25 -c "$folder" "exec $editor BRIEF.TXT"
    sleep 1
    pid=$(tmux -L "$socket" list-panes -F '#{pane_pid}')
    figures=$(awk '/^Rss:/ { r = $2 } /^Pss:/ { p = $2 } /^Private_Clean:/ { c = $2 }
                   /^Private_Dirty:/ { d = $2 } END { print p, r, c, d }' "/proc/$pid/smaps_rollup")
    tmux -L "$socket" kill-server
    while kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
    if [ -z "$best" ] || [ "${figures%% *}" -lt "${best%% *}" ]; then best=$figures; fi
  done
  echo "$best" | awk -v name="$label" \
    '{ printf "%-24s %8d %8d %14d %14d\n", name, $2, $1, $3, $4 }'
done
