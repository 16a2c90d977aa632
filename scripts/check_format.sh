#!/usr/bin/env bash
# Fails when a C++ file of the project differs from what clang-format makes of it, or when a German
# text of the program bypasses its one conversion (text::Cp437Text).
set -u
cd "$(dirname "$0")/.."
status=0
while IFS= read -r file; do
  if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
    echo "Not formatted: $file (run clang-format -i $file)"
    status=1
  fi
done < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' 'help/*.cpp')

# The program's texts are UTF-8 literals that text::Cp437Text turns into the CP437 bytes the screen
# shows: a raw umlaut byte ("\x84") is written another way, and a non-ASCII literal in a file that
# never converts would reach the screen as UTF-8 bytes. Files whose texts go to the host's terminal
# or stream as UTF-8 (messages before or around the full-screen session) are the exception.
host_text_files='src/platform/term/TtyTerminal.cpp src/tools/DosShell.cpp src/app/CommandLine.cpp'
while IFS= read -r file; do
  case " $host_text_files " in *" $file "*) continue ;; esac
  case $file in src/platform/text/*) continue ;; esac
  # Comments are left out; what remains is code and its literals.
  code=$(perl -ne 's{(^|[^:"])//.*$}{$1}; print' "$file")
  if grep -qE '"[^"]*\\x[89][0-9a-fA-F]' <<<"$code"; then
    echo "Raw CP437 escape in $file: write the text in UTF-8 and convert it with text::Cp437Text"
    status=1
  fi
  if grep -qP '"[^"]*[^\x00-\x7F]' <<<"$code" && ! grep -q 'Cp437Text' <<<"$code"; then
    echo "Non-ASCII text in $file that nothing converts: use text::Cp437Text"
    status=1
  fi
done < <(git ls-files 'src/*.cpp' 'src/*.h')
exit $status
