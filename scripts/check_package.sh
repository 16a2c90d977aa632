#!/bin/sh
# Builds the Debian package in build-package and checks it: lintian finds no error and no warning,
# the files it installs, the printer settings as a configuration file, that the program is linked to
# the shared libraries it depends on, stripped and runs from the link on PATH, and that installing,
# removing and purging it (in a scratch root, so the machine stays as it is) leaves nothing behind.
set -eu
cd "$(dirname "$0")/.."
build=build-package
make --no-print-directory package BUILD=$build BUILD_TYPE=Release
deb=$(ls $build/velumar_*.deb)
fail() {
  echo "check_package: $*" >&2
  exit 1
}

lintian --fail-on error,warning "$deb" || fail "lintian finds fault with $deb"

listing=$(dpkg-deb -c "$deb")
contents=$(echo "$listing" | awk '{ print $6 }' | sed 's|^\./||; s|/$||' | sort)
expected=$(sort <<'LIST'
etc
etc/velumar
etc/velumar/VELUMAR.CFG
usr
usr/bin
usr/bin/velumar
usr/lib
usr/lib/velumar
usr/lib/velumar/VELUMAR.CFG
usr/lib/velumar/VLMHELP.HLP
usr/lib/velumar/velumar
usr/share
usr/share/doc
usr/share/doc/velumar
usr/share/doc/velumar/changelog.gz
usr/share/doc/velumar/copyright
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
echo "$listing" | grep -q ' \./usr/lib/velumar/VELUMAR\.CFG -> /etc/velumar/VELUMAR\.CFG$' ||
  fail "usr/lib/velumar/VELUMAR.CFG is not a link to /etc/velumar/VELUMAR.CFG"
[ "$(dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./conffiles)" = /etc/velumar/VELUMAR.CFG ] ||
  fail "/etc/velumar/VELUMAR.CFG is not the package's one configuration file"

depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libtinfo6 libstdc++6 libgcc-s1; do
  case ", $depends," in
  *", $library "* | *", $library,"*) ;;
  *) fail "Depends lacks $library: $depends" ;;
  esac
done

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
: >"$root/var/lib/dpkg/status"
# The scratch root has none of the libraries; the host's serve the program.
dpkg --root="$root" --force-depends --force-not-root -i "$deb" >/dev/null 2>&1 ||
  fail "dpkg -i failed"
kind=$(file "$root/usr/lib/velumar/velumar")
case $kind in
*"dynamically linked"*", stripped"*) ;;
*) fail "the program is not linked dynamically and stripped: $kind" ;;
esac
version=$("$root/usr/bin/velumar" --version) || fail "velumar --version failed"
[ "$version" = "Velumar V1.5" ] || fail "velumar --version printed: $version"
dpkg --root="$root" --force-not-root -r velumar >/dev/null 2>&1 || fail "dpkg -r failed"
# Removed, the package leaves only the machine's printer settings; purged, not even those.
left=$(find "$root" -mindepth 1 -path "$root/var" -prune -o -print | sort)
[ "$left" = "$root/etc
$root/etc/velumar
$root/etc/velumar/VELUMAR.CFG" ] || fail "removing the package left
$left"
dpkg --root="$root" --force-not-root -P velumar >/dev/null 2>&1 || fail "dpkg -P failed"
left=$(find "$root" -mindepth 1 -path "$root/var" -prune -o -print | sort)
[ -z "$left" ] || fail "purging the package left
$left"
echo "check_package: $deb is fine (Depends: $depends)"
