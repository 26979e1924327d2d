#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from an already built tree, unpacks it into a
# scratch root and checks what a user's system would receive.
# Usage: check_package.sh CPACK BUILD_DIR SCRATCH_DIR VERSION APP_ID
set -u

cpack=$1 build=$2 scratch=$3 version=$4 app_id=$5
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

rm -rf "$scratch" && mkdir -p "$scratch/out" "$scratch/root" "$scratch/home" || exit 1
if ! "$cpack" --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log"; echo "FAIL: cpack did not build the package"; exit 1
fi
set -- "$scratch"/out/mibrox_*.deb
[ $# -eq 1 ] && [ -f "$1" ] || { echo "FAIL: expected one mibrox_*.deb, found: $*"; exit 1; }
deb=$1
dpkg-deb -x "$deb" "$scratch/root" || { echo "FAIL: dpkg-deb -x $deb"; exit 1; }
root=$scratch/root

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = mibrox ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', expected $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
for runtime in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins qt6-translations-l10n; do
  case ", $depends," in
    *", $runtime "* | *", $runtime,"*) ;;
    *) fail "Depends lacks $runtime: '$depends'" ;;
  esac
done

# Nothing outside the expected places (headers, static libraries, test programs).
dpkg-deb -c "$deb" | awk '{print $NF}' | grep -v '/$' | while read -r path; do
  case "$path" in
    ./usr/bin/mibrox | "./usr/share/applications/$app_id.desktop" \
    | "./usr/share/metainfo/$app_id.metainfo.xml" \
    | ./usr/share/doc/mibrox/copyright | ./usr/share/doc/mibrox/changelog.gz \
    | ./usr/share/icons/hicolor/*/apps/mibrox.png \
    | ./usr/share/icons/hicolor/scalable/apps/mibrox.svg \
    | ./usr/share/man/man1/mibrox.1.gz) ;;
    *) echo "FAIL: unexpected file in the package: $path" ;;
  esac
done | grep . && failures=$((failures + 1))

# The program itself: it answers --version without a window and without
# creating its settings file.
exe=$root/usr/bin/mibrox
if [ -x "$exe" ]; then
  out=$(HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/config" QT_QPA_PLATFORM=offscreen \
        "$exe" --version 2>&1)
  status=$?
  [ $status -eq 0 ] || fail "mibrox --version exited with $status: $out"
  case "$out" in *"$version"*) ;; *) fail "mibrox --version does not name $version: $out" ;; esac
  [ -z "$(find "$scratch/home" -mindepth 1 -print -quit)" ] || fail "mibrox --version wrote to the home directory"
else
  fail "no executable usr/bin/mibrox"
fi

# The desktop entry.
desktop=$root/usr/share/applications/$app_id.desktop
if [ -f "$desktop" ]; then
  [ "$(head -n 1 "$desktop")" = "[Desktop Entry]" ] || fail "desktop file does not start with [Desktop Entry]"
  for entry in Type=Application Name=Mibrox 'Exec=mibrox %F' 'MimeType=text/x-log;' Icon=mibrox Terminal=false; do
    grep -qx "$entry" "$desktop" || fail "desktop file lacks $entry"
  done
  grep -Eq '^Categories=Network;' "$desktop" || fail "desktop file's main category is not Network"
  for key in GenericName Comment 'Comment\[ru\]'; do
    grep -Eq "^$key=.+" "$desktop" || fail "desktop file lacks a $key"
  done
  cyrillic=$(printf '[\320\321]')  # lead bytes of the Cyrillic letters in UTF-8
  grep -E '^Comment\[ru\]=' "$desktop" | LC_ALL=C grep -q "$cyrillic" || fail "Comment[ru] is not Russian"
  # Hints are advice; anything the validator calls a warning or an error fails.
  report=$(desktop-file-validate "$desktop" 2>&1)
  [ $? -eq 0 ] && ! printf "%s\n" "$report" | grep -q . || fail "desktop-file-validate: $report"
else
  fail "no usr/share/applications/$app_id.desktop"
fi

# The AppStream metadata that software centres read: valid, named after the desktop entry,
# releasing this version.
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
if [ -f "$metainfo" ]; then
  appstreamcli validate --no-net --no-color "$metainfo" >"$scratch/appstream.log" 2>&1 \
    || { cat "$scratch/appstream.log"; fail "appstreamcli validate rejects the metadata"; }
  grep -q "<id>$app_id</id>" "$metainfo" || fail "the metadata's id is not $app_id"
  grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" \
    || fail "the metadata does not launch $app_id.desktop"
  grep -q "<release version=\"$version\"" "$metainfo" || fail "the metadata does not release $version"
  grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || fail "the metadata names no licence"
else
  fail "no usr/share/metainfo/$app_id.metainfo.xml"
fi

# Copyright and history where Debian keeps them; the changelog's newest entry is this version.
copyright=$root/usr/share/doc/mibrox/copyright
head -n 1 "$copyright" 2>/dev/null | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  || fail "no machine-readable usr/share/doc/mibrox/copyright"
grep -q '^License: GPL-3.0+' "$copyright" 2>/dev/null || fail "the copyright file does not name GPL-3.0+"
gzip -dc "$root/usr/share/doc/mibrox/changelog.gz" 2>/dev/null | head -n 1 | grep -q "^mibrox ($version) " \
  || fail "usr/share/doc/mibrox/changelog.gz does not begin with version $version"

# Debian's own check of the package: no errors and no warnings (informational tags may stay).
if ! command -v lintian >/dev/null; then
  fail "lintian is not installed (package lintian)"
elif ! lintian --tag-display-limit 0 "$deb" >"$scratch/lintian.log" 2>&1 && ! grep -q '^[EWI]: ' "$scratch/lintian.log"; then
  fail "lintian did not run: $(cat "$scratch/lintian.log")"
elif grep -Eq '^[EW]: ' "$scratch/lintian.log"; then
  fail "lintian: $(grep -E '^[EW]: ' "$scratch/lintian.log")"
fi

# Icons: every hicolor size holds a PNG of exactly that size, plus the SVG.
png_size() { od -An -j16 -N8 -tu1 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}'; }
for size in 16 22 24 32 48 64 128 256; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/mibrox.png
  if [ -f "$icon" ]; then
    [ "$(od -An -N8 -tx1 "$icon" | tr -d ' ')" = 89504e470d0a1a0a ] || fail "$icon is not a PNG"
    [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "$icon is $(png_size "$icon"), not ${size}x${size}"
  else
    fail "no ${size}x${size} icon"
  fi
done
svg=$root/usr/share/icons/hicolor/scalable/apps/mibrox.svg
grep -q '<svg' "$svg" 2>/dev/null || fail "no scalable SVG icon"

# The manual page: compressed, versioned, with the sections a reader looks for.
man=$root/usr/share/man/man1/mibrox.1.gz
if gzip -t "$man" 2>/dev/null; then
  page=$(gzip -dc "$man")
  printf "%s\n" "$page" | grep -q "^\.TH MIBROX 1 .*$version" || fail "man page header does not carry version $version"
  printf "%s\n" "$page" | grep -q '@[A-Z_]*@' && fail "man page has an unreplaced @VARIABLE@"
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES 'EXIT STATUS'; do
    printf "%s\n" "$page" | grep -q "^\.SH \"*$section\"*\$" || fail "man page lacks the section $section"
  done
  for text in '\\-\\-help' '\\-\\-version' '\\-\\-ini=' '\\-\\-today=' '\\-\\-export=' '/D365' 'MIBROX.INI'; do
    printf "%s\n" "$page" | grep -q -- "$text" || fail "man page does not mention $text"
  done
  if command -v groff >/dev/null; then
    warnings=$(printf "%s\n" "$page" | groff -man -ww -z 2>&1)
    [ -z "$warnings" ] || fail "groff warns about the man page: $warnings"
  fi
else
  fail "no valid usr/share/man/man1/mibrox.1.gz"
fi

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed; the unpacked package is in $root"
  exit 1
fi
echo "package $deb: all checks passed"
