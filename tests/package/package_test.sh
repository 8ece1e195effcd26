#!/usr/bin/env bash
# The desktop package, end to end: makes the .deb from a finished build, checks what it holds and
# what it depends on, unpacks it into a scratch root (as dpkg would lay it out, without installing
# it) and runs the installed game headless from there.
#   tests/package/package_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/bowduel-package.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "package test: $*" >&2; exit 1; }
app=com.bowduel.game

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log" >&2
  fail "cpack -G DEB failed"
fi
debs=("$scratch"/out/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "cpack made no single .deb in $scratch/out"
deb=${debs[0]}
echo "made $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB)"

# Every shared library the game links comes from a Debian package the .deb depends on.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
root=$scratch/root
dpkg-deb -x "$deb" "$root"
exe=$root/usr/bin/bowduel
[[ -x $exe ]] || fail "the package has no usr/bin/bowduel"
dep_names=" $(echo "$depends" | tr ',|' '\n\n' | sed 's/(.*)//; s/^ *//; s/ *$//' | tr '\n' ' ') "
checked=0
while read -r lib path; do
  pkg=""
  for p in "$path" "$(readlink -f "$path")" "${path/#\/lib\//\/usr\/lib\/}" "${path/#\/usr\/lib\//\/lib\/}"; do
    pkg=$(dpkg -S "$p" 2>/dev/null | head -1 | cut -d: -f1) && [[ -n $pkg ]] && break
  done
  [[ -n $pkg ]] || fail "$lib ($path) belongs to no Debian package"
  # A package may be named by a name it provides (libspdlog1.10 provides libspdlog1.10-fmt9).
  names="$pkg $(dpkg-query -W -f='${Provides}' "$pkg" 2>/dev/null | tr ',' '\n' | sed 's/(.*)//; s/^ *//; s/ *$//' | tr '\n' ' ')"
  found=""
  for n in $names; do [[ $dep_names == *" $n "* ]] && found=$n; done
  [[ -n $found ]] || fail "the game links $lib from $pkg, but the package depends on neither $pkg nor a name it provides"
  checked=$((checked + 1))
done < <(
  # The libraries the program names itself (not those they bring in), where the loader finds them.
  needed=" $(readelf -d "$exe" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ') "
  ldd "$exe" | awk -v needed="$needed" '$2 == "=>" && $3 ~ /^\// && index(needed, " " $1 " ") {print $1, $3}')
[[ $checked -gt 5 ]] || fail "found only $checked linked libraries in $exe"
for font in fonts-dejavu-core fonts-comfortaa; do
  [[ $dep_names == *" $font "* ]] || fail "the package does not depend on $font, whose font the game opens"
done
echo "the $checked libraries the game links are all in Depends"

# The files lie where a desktop looks for them, and nothing else is shipped.
for f in usr/share/bowduel/content usr/share/bowduel/sprites/rig.json usr/share/bowduel/layouts \
         usr/share/applications/$app.desktop usr/share/metainfo/$app.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/$app.svg; do
  [[ -e $root/$f ]] || fail "the package has no $f"
done
for size in 48 64 128 256; do
  png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$app.png
  [[ -f $png ]] || fail "the package has no ${size}x${size} icon"
  # The PNG header's width and height, big-endian, at bytes 16 to 23.
  read -r w0 w1 w2 w3 h0 h1 h2 h3 < <(od -An -tu1 -j16 -N8 "$png")
  w=$(((w0 << 24) | (w1 << 16) | (w2 << 8) | w3)); h=$(((h0 << 24) | (h1 << 16) | (h2 << 8) | h3))
  [[ $w == "$size" && $h == "$size" ]] || fail "the ${size}x${size} icon is ${w}x${h}"
done
stray=$(cd "$root" && find . -type f | sed 's|^\./||' |
  grep -Ev '^usr/(bin/bowduel|share/(bowduel|applications|metainfo|icons/hicolor|doc/bowduel)/)' || true)
[[ -z $stray ]] || fail "the package holds files outside the game's places: $stray"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/$app.desktop" || fail "desktop-file-validate refused the desktop entry"
  echo "desktop-file-validate: the desktop entry is valid"
else
  echo "desktop-file-validate is not installed (Debian's desktop-file-utils); not checked"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$app.metainfo.xml" ||
    fail "appstreamcli refused the metainfo"
else
  echo "appstreamcli is not installed (Debian's appstream); not checked"
fi

# The installed game runs from the scratch root, reading the assets beside its program.
version=$("$exe" --version)
[[ $version == "bowduel $(dpkg-deb -f "$deb" Version)" ]] || fail "--version says '$version'"
echo "$version"
out=$("$exe" --check-content) || fail "--check-content failed: $out"
[[ $out == *"$root/usr/share/bowduel/content"* ]] || fail "the installed game read its assets elsewhere: $out"
"$exe" --headless --prefs "$scratch/prefs.sqlite" --seed 7 --level 1 --autoplay 0.9 --autoplay-attempts 1 \
  --autoplay-report "$scratch/report.jsonl" --events "$scratch/events.jsonl" --frames 20000 >"$scratch/game.log" 2>&1 ||
  { cat "$scratch/game.log" >&2; fail "the installed game's autoplayed battle failed"; }
grep -Eq '"won": *true' "$scratch/report.jsonl" || fail "the autoplayed level 1 was not won: $(cat "$scratch/report.jsonl")"
grep -Eq '"event": *"win"' "$scratch/events.jsonl" || fail "the event stream has no win"
echo "the installed game won level 1 headless"

# The tree still works once moved: the assets are found from the program, not from a fixed path.
mv "$root" "$scratch/moved"
out=$("$scratch/moved/usr/bin/bowduel" --check-content) || fail "--check-content of the moved tree failed: $out"
[[ $out == *"$scratch/moved/usr/share/bowduel/content"* ]] || fail "the moved game read its assets elsewhere: $out"
echo "package test passed"
