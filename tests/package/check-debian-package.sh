#!/usr/bin/env bash
# Builds the Debian package the Debian way (dpkg-buildpackage) from a copy of
# the source tree, so that the tree itself stays clean, and checks it: lintian
# on the binary and the source package, the package's fields and files, and
# what its desktop entry names. Installs nothing.
# With --installed it then runs the package's autopkgtest (debian/tests/)
# against it, installed on this machine, as Debian's CI would: the installed
# program in a real X window, the installed desktop entry and metainfo. That
# needs root (as another user it asks sudo); autopkgtest installs the tests'
# dependencies, and the package is removed again afterwards unless it was
# installed before.
# Copies of the package, lintian's report, the file list and the autopkgtest's
# log stay in ARTEFACT_DIR.
# Usage: check-debian-package.sh [--installed] SOURCE_DIR ARTEFACT_DIR
set -euo pipefail

installed=0
[ "${1:-}" != --installed ] || { installed=1; shift; }
source_dir=$(cd "$1" && pwd)
artefacts=$2
project_version=$(sed -n 's/^project(Velisto VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")

root_cmd=()
[ "$(id -u)" -eq 0 ] || root_cmd=(sudo)
was_installed=0
dpkg-query -W -f='${Status}' velisto 2>/dev/null | grep -q "install ok installed" && was_installed=1
remove_package() {
  if [ "$was_installed" = 0 ] && dpkg-query -W velisto >/dev/null 2>&1; then
    "${root_cmd[@]}" dpkg --purge velisto >/dev/null || true
  fi
}

# Everything made here, lintian's and autopkgtest's scratch files too, goes
# when the check ends.
work=$(mktemp -d)
# What autopkgtest leaves there is root's.
trap 'remove_package; rm -rf "$work" 2>/dev/null || "${root_cmd[@]}" rm -rf "$work"' EXIT
export TMPDIR="$work/tmp"
mkdir "$TMPDIR"
mkdir -p "$artefacts"
export LC_ALL=C.UTF-8

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The files git would commit, as they are in the working tree: edits not yet
# committed are tested too, build folders and other ignored files stay out.
copy="$work/velisto"
mkdir "$copy"
git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' path; do
    [ -e "$source_dir/$path" ] && printf '%s\0' "$path"
  done | tar -C "$source_dir" --null -T - -cf - | tar -C "$copy" -xf - ||
  fail "cannot copy the source tree from $source_dir (is it a git checkout?)"

# nocheck: the package's own build would run the whole test suite again,
# which scripts/test's other stages run already.
(
  cd "$copy"
  dpkg-source -b .
  DEB_BUILD_OPTIONS="nocheck parallel=2" dpkg-buildpackage -us -uc -b --build-profiles=nocheck
) </dev/null >"$work/build.log" 2>&1 ||
  { tail -n 60 "$work/build.log" >&2; fail "the package did not build"; }

arch=$(dpkg --print-architecture)
version=$(dpkg-parsechangelog -l "$copy/debian/changelog" -S Version)
deb="$work/velisto_${version}_${arch}.deb"
[ -f "$deb" ] || fail "no velisto_${version}_${arch}.deb; built: $(cd "$work" && echo *.deb)"
cp "$deb" "$artefacts/"
echo "built $(basename "$deb")"
[ "$version" = "$project_version" ] ||
  fail "the package's version $version is not the program's, $project_version"

for field in "Package:velisto" "Section:utils" "Architecture:$arch"; do
  [ "$(dpkg-deb -f "$deb" "${field%%:*}")" = "${field#*:}" ] ||
    fail "${field%%:*} is '$(dpkg-deb -f "$deb" "${field%%:*}")', not '${field#*:}'"
done

# Depends comes from dpkg-shlibdeps; the Qt Widgets library is the one the
# program cannot start without.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
[[ "$depends" == *libqt6widgets6* ]] || fail "Depends does not name libqt6widgets6"
# Qt's own translations, for the file dialog and the error box in the user's
# language; without them, those speak English.
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Recommends: $recommends"
[[ "$recommends" == *qt6-translations-l10n* ]] || fail "Recommends does not name qt6-translations-l10n"

# apt resolves Depends against this machine's packages as a real install would.
apt-get install --simulate "$deb" </dev/null >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log" >&2; fail "apt-get would not install the package"; }
grep -Eq '^Inst velisto |velisto is already the newest version' "$work/apt.log" ||
  { cat "$work/apt.log" >&2; fail "apt-get would not install velisto"; }

# lintian on the binary packages (through .changes) and the source package.
# No error and no warning; no info or pedantic note either, but for these,
# each with its reason:
# - hardening-no-fortify-functions: the program is built with _FORTIFY_SOURCE
#   (see the build log), but its one call that could be checked, read() into
#   a caller's buffer, has no size known where it is compiled, so there is no
#   __read_chk for lintian to find.
accepted_tags='hardening-no-fortify-functions'
# The Standards-Version is the policy Debian 13's lintian checks against; an
# older lintian (Debian 12's) warns that it is newer than any it knows. Only
# where lintian does not know that version is that warning let through.
standards=$(sed -n 's/^Standards-Version: *//p' "$copy/debian/control")
suppressed=()
grep -q "\"version\" : \"$standards\." /usr/share/lintian/data/debian-policy/releases.json 2>/dev/null ||
  suppressed=(--suppress-tags newer-standards-version)
lintian -I -E --pedantic --fail-on error,warning "${suppressed[@]}" \
  "$work/velisto_${version}_${arch}.changes" "$work/velisto_${version}.dsc" \
  >"$artefacts/lintian.txt" 2>"$work/lintian.err" ||
  { cat "$artefacts/lintian.txt" "$work/lintian.err" >&2; fail "lintian found errors or warnings"; }
echo "lintian -I -E --pedantic:"
sed 's/^/  /' "$artefacts/lintian.txt"
unaccepted=$(grep -E '^[A-Z]: ' "$artefacts/lintian.txt" |
  awk -v accepted=" $accepted_tags " 'index(accepted, " " $3 " ") == 0') || true
[ -z "$unaccepted" ] || fail "lintian reports:
$unaccepted"

# Exactly these files (directories aside); no developer tool.
expected_files=$(
  cat <<'LIST'
./usr/bin/velisto
./usr/share/applications/org.example.velisto.desktop
./usr/share/doc/velisto/changelog.gz
./usr/share/doc/velisto/copyright
./usr/share/man/man1/velisto.1.gz
./usr/share/metainfo/org.example.velisto.metainfo.xml
./usr/share/icons/hicolor/scalable/apps/velisto.svg
LIST
  for size in 16 24 32 48 64 128 256; do
    echo "./usr/share/icons/hicolor/${size}x${size}/apps/velisto.png"
  done
)
dpkg-deb -c "$deb" >"$artefacts/file-list.txt"
files=$(awk '$1 !~ /^d/ { print $NF }' "$artefacts/file-list.txt" | sort)
[ "$files" = "$(sort <<<"$expected_files")" ] || fail "package files:
$files"

root="$work/root"
dpkg -x "$deb" "$root"

metainfo="$root/usr/share/metainfo/org.example.velisto.metainfo.xml"
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n1)
[ "$release" = "$version" ] || fail "the metainfo's newest release is '$release', not $version"

entry="$root/usr/share/applications/org.example.velisto.desktop"
entry_value() { sed -n "s/^$1=//p" "$entry"; }
exec_line=$(entry_value Exec)
[ "$exec_line" = "velisto" ] || fail "Exec is '$exec_line', not the bare program name"
program="$root/usr/bin/$exec_line"
[ -x "$program" ] || fail "Exec names $exec_line, not found in usr/bin"
file -b "$program" | grep -q '^ELF' || fail "usr/bin/$exec_line is not an executable"

icon=$(entry_value Icon)
for size in 16 24 32 48 64 128 256; do
  file -b "$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png" |
    grep -q "^PNG image data, $size x $size," || fail "Icon $icon: no $size x $size PNG in hicolor"
done
file -b "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" | grep -q 'SVG' ||
  fail "Icon $icon: no SVG in hicolor"

echo "the desktop entry's Exec and Icon name what the package holds"
[ "$installed" = 1 ] || exit 0

# null: the tests run on this machine, with the package installed here.
# autopkgtest hands apt the package through a folder under TMPDIR, which apt
# reads as its own unprivileged user: that one must be let through.
chmod a+x "$work" "$TMPDIR"
echo "autopkgtest:"
"${root_cmd[@]}" env TMPDIR="$TMPDIR" autopkgtest "$deb" "$copy" -- null </dev/null \
  >"$artefacts/autopkgtest.log" 2>&1 ||
  { cat "$artefacts/autopkgtest.log" >&2; fail "the autopkgtest failed"; }
sed -n '/: test [^ ]*: \[-*$/,$p' "$artefacts/autopkgtest.log" | sed 's/^/  /'
