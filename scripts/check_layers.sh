#!/usr/bin/env bash
# Fails when a layer includes a layer above it. Allowed includes, from the bottom up:
#   text: text   term: term text   dos: dos text   ui: ui term dos text   editor: editor ui term dos text
#   program: everything
set -u
cd "$(dirname "$0")/.."
status=0
check() { # folder, pattern of forbidden include prefixes
  local hits
  hits=$(grep -rnE "#include \"($2)/" "src/$1" 2>/dev/null)
  if [ -n "$hits" ]; then
    echo "Upward include in src/$1:"; echo "$hits"; status=1
  fi
}
check platform/text 'platform/term|platform/dos|platform/ui|editor|app|edit|print|tools'
check platform/term 'platform/dos|platform/ui|editor|app|edit|print|tools'
check platform/dos 'platform/term|platform/ui|editor|app|edit|print|tools'
check platform/ui 'editor|app|edit|print|tools'
check editor 'app|edit|print|tools'
exit $status
