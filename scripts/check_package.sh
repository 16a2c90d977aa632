#!/bin/sh
# Builds the Debian package in build-package and checks it: the files it installs, that the program
# is stripped and runs from the link on PATH, the libraries it depends on, and that installing and
# removing it (into a scratch root, so the machine stays as it is) leaves nothing behind.
set -eu
cd "$(dirname "$0")/.."
build=build-package
make --no-print-directory package BUILD=$build BUILD_TYPE=Release
deb=$(ls $build/velumar_*.deb)
fail() {
  echo "check_package: $*" >&2
  exit 1
}

listing=$(dpkg-deb -c "$deb")
contents=$(echo "$listing" | awk '{ print $6 }' | sed 's|^\./||; s|/$||' | sort)
expected=$(sort <<'LIST'
usr
usr/bin
usr/bin/velumar
usr/lib
usr/lib/velumar
usr/lib/velumar/VELUMAR.CFG
usr/lib/velumar/VLMHELP.HLP
usr/lib/velumar/velumar
usr/share
usr/share/man
usr/share/man/man1
usr/share/man/man1/velumar.1.gz
LIST
)
[ "$contents" = "$expected" ] || fail "the package holds
$contents
instead of
$expected"
echo "$listing" | grep -q ' \./usr/bin/velumar -> \.\./lib/velumar/velumar$' ||
  fail "usr/bin/velumar is not a link to ../lib/velumar/velumar"

depends=$(dpkg-deb -f "$deb" Depends)
# Linked statically (the default on Linux) the program needs no library; else it names each one.
if dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/lib/velumar/velumar | file - | grep -q 'static'; then
  [ -z "$depends" ] || fail "the program is linked statically, yet Depends: $depends"
else
  for library in libc6 libncursesw6 libtinfo6 libstdc++6; do
    case ", $depends," in
    *", $library "* | *", $library,"*) ;;
    *) fail "Depends lacks $library: $depends" ;;
    esac
  done
fi

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
: >"$root/var/lib/dpkg/status"
# The scratch root has none of the libraries; the host's serve the program.
dpkg --root="$root" --force-depends --force-not-root -i "$deb" >/dev/null 2>&1 || fail "dpkg -i failed"
file "$root/usr/lib/velumar/velumar" | grep -q ', stripped' || fail "the program is not stripped"
version=$("$root/usr/bin/velumar" --version) || fail "velumar --version failed"
[ "$version" = "Velumar V1.5" ] || fail "velumar --version printed: $version"
dpkg --root="$root" --force-not-root -r velumar >/dev/null 2>&1 || fail "dpkg -r failed"
left=$(find "$root" -mindepth 1 -path "$root/var" -prune -o -print)
[ -z "$left" ] || fail "removing the package left
$left"
echo "check_package: $deb is fine (Depends: $depends)"
