#!/usr/bin/env bash
# Builds the Debian packages from a configured build folder, checks what they
# hold and runs the validators on them. As root, also installs the program
# package into this system, sees the installed program's main window and
# removes the package again.
set -euo pipefail
build=$1
smoke=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

(cd "$build" && cpack -B "$scratch" >"$scratch/cpack.log") ||
    { cat "$scratch/cpack.log" >&2; exit 1; }
program=$(ls "$scratch"/creelbook_*_amd64.deb)
development=$(ls "$scratch"/libpathwell-dev_*_amd64.deb)

mkdir "$scratch/root"
dpkg-deb -x "$program" "$scratch/root"
dpkg-deb -x "$development" "$scratch/root"
listed=$( (dpkg-deb -c "$program"; dpkg-deb -c "$development") | awk '{print $6}' | sed 's|^\./||')

fail() { echo "$*" >&2; exit 1; }
for file in \
    usr/bin/creelbook \
    usr/lib/x86_64-linux-gnu/creelbook/libpathwell.so.1 \
    usr/share/applications/creelbook.desktop \
    usr/share/metainfo/org.creelbook.Creelbook.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/creelbook.svg \
    usr/share/icons/hicolor/48x48/apps/creelbook.png \
    usr/share/icons/hicolor/64x64/apps/creelbook.png \
    usr/share/icons/hicolor/128x128/apps/creelbook.png \
    usr/share/icons/hicolor/256x256/apps/creelbook.png \
    usr/share/man/man1/creelbook.1.gz \
    usr/share/doc/creelbook/copyright \
    usr/share/doc/creelbook/changelog.gz \
    usr/include/pathwell/listbar.h \
    usr/lib/x86_64-linux-gnu/cmake/Pathwell/PathwellConfig.cmake; do
    [ -e "$scratch/root/$file" ] || fail "The packages lack $file."
done
if grep -E '_tests$|_bench$|bare_window|creelbook_shown|maintenance_child|\.a$' <<<"$listed"; then
    fail "The packages hold test or benchmark files (above)."
fi
# The program package alone carries the library the program needs.
program_files=$(dpkg-deb -c "$program")
grep -q 'creelbook/libpathwell.so.1 ->' <<<"$program_files" ||
    fail "creelbook does not carry libpathwell.so.1."

desktop-file-validate "$scratch/root/usr/share/applications/creelbook.desktop"
appstreamcli validate --no-net \
    "$scratch/root/usr/share/metainfo/org.creelbook.Creelbook.metainfo.xml" >/dev/null
# Errors and warnings fail; lintian's informational notes do not.
findings=$(lintian --tag-display-limit 0 "$program" "$development" 2>/dev/null | grep -E '^(E|W):' || true)
[ -z "$findings" ] || fail "lintian: $findings"

if [ "$(id -u)" -ne 0 ]; then
    echo "Not root: the package was checked but not installed."
    exit 0
fi
export DEBIAN_FRONTEND=noninteractive
apt-get -o DPkg::Lock::Timeout=600 install -y -qq "$program" >"$scratch/apt.log" ||
    { cat "$scratch/apt.log" >&2; exit 1; }
status=0
"$smoke" /usr/bin/creelbook || status=$?
apt-get -o DPkg::Lock::Timeout=600 remove -y -qq creelbook >>"$scratch/apt.log" ||
    { cat "$scratch/apt.log" >&2; exit 1; }
[ ! -e /usr/bin/creelbook ] || fail "Removing the package left /usr/bin/creelbook behind."
exit "$status"
