#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# mibrox-export.exe under Wine as a Windows sysop starts it, with a Russian (ANSI code page
# 1251) and a Western (1252) system: a settings file and logs named on the command line in a
# Cyrillic folder open and give the host export's rows, the lines named after their files, also
# at a path longer than MAX_PATH; a network share and a "\\?\" path keep their form, a folder
# is told as a folder, and an argument with a character that windows-1251 cannot hold is
# refused, naming it, never read as '?'.
#   windows_command_line_test.sh HOST_EXPORT WINE WINDOWS_EXPORT DATA_FOLDER SCRATCH
set -u
host=$1 wine=$2 windows=$3 data=$4 scratch=$5
failures=0
fail() { printf 'FAIL: %s\n' "$*"; failures=$((failures + 1)); }

rm -rf "$scratch" && mkdir -p "$scratch/locale" || exit 1
# The locales Wine takes the code pages from, built from the sources of Debian's "locales".
for locale in ru_RU en_US; do
  localedef -i $locale -f UTF-8 "$scratch/locale/$locale.UTF-8" || { echo "localedef $locale failed"; exit 1; }
done
logs="$scratch/Логи Аргуса"
mkdir -p "$logs/d6"
cp "$data/LINE1.LOG" "$logs/ЛИНИЯ1.LOG" && cp "$data/IP.LOG" "$logs/IP.LOG" || exit 1
printf '[Common]\r\nDays=0\r\n' >"$logs/MIBROX.INI"
deep=$logs
while [ ${#deep} -lt 300 ]; do deep=$deep/folder-of-a-deep-tree; done
mkdir -p "$deep" && cp "$data/IP.LOG" "$deep/IP.LOG" || exit 1
# Wine's drive Z: is the root of this system.
windowsPath() { printf 'Z:%s' "$1" | tr / '\\'; }
ini=$(windowsPath "$logs/MIBROX.INI")
line1=$(windowsPath "$logs/ЛИНИЯ1.LOG")
ip=$(windowsPath "$logs/IP.LOG")
folder=$(windowsPath "$logs/d6")

"$host" --ini="$logs/MIBROX.INI" "$logs/ЛИНИЯ1.LOG" "$logs/IP.LOG" >"$scratch/host.out" || fail "the host export failed"
[ -s "$scratch/host.out" ] && grep -q '^ЛИНИЯ1\.LOG	' "$scratch/host.out" || fail "the host export has no line ЛИНИЯ1.LOG"

for locale in ru_RU en_US; do
  run() { LOCPATH="$scratch/locale" LC_ALL=$locale.UTF-8 WINEDEBUG=-all "$wine" "$windows" "$@"; }
  out=$scratch/$locale.out err=$scratch/$locale.err

  run --ini="$ini" "$line1" "\\\\?\\$ip" >"$out" 2>"$err"
  rc=$?
  [ $rc -eq 0 ] || fail "$locale: Cyrillic and \\\\?\\ paths exit with $rc: $(cat "$err")"
  cmp -s "$scratch/host.out" "$out" || fail "$locale: the export differs from the host's: $(diff "$scratch/host.out" "$out" | head -5)"

  # The IP log again at a path of more than MAX_PATH characters.
  run --ini="$ini" "$line1" "$(windowsPath "$deep/IP.LOG")" >"$out" 2>"$err"
  rc=$?
  [ $rc -eq 0 ] || fail "$locale: a path of ${#deep} characters exits with $rc: $(cat "$err")"
  cmp -s "$scratch/host.out" "$out" || fail "$locale: the export differs from the host's: $(diff "$scratch/host.out" "$out" | head -5)"

  run --ini="$ini" '\\server\fido\LINE1.LOG' "$folder\\" "$line1" >"$out" 2>"$err"
  rc=$?
  [ $rc -eq 2 ] || fail "$locale: a share and a folder exit with $rc"
  grep -qF ' : \\server\fido\LINE1.LOG (LINE1.LOG)' "$err" || fail "$locale: the share lost its form: $(cat "$err")"
  grep -qF "Is a folder : $folder\\ (d6)" "$err" || fail "$locale: the folder is not told as one: $(cat "$err")"
  grep -q '^ЛИНИЯ1\.LOG	' "$out" || fail "$locale: the log beside them is not exported"

  run --ini="$ini" "$(windowsPath "$logs/Café.LOG")" >"$out" 2>"$err"
  rc=$?
  [ $rc -eq 2 ] || fail "$locale: an argument windows-1251 cannot hold exits with $rc"
  grep -q "holds U+00E9 (é)" "$err" || fail "$locale: the character is not named: $(head -1 "$err")"
  grep -qF "Café.LOG" "$err" || fail "$locale: the argument is not named: $(head -1 "$err")"
  [ ! -s "$out" ] || fail "$locale: rows were written for a refused argument"
done
[ $failures -eq 0 ] && echo "all checks passed"
exit $failures
