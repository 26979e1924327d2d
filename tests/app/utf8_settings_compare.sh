#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A UTF-8 settings file, as Notepad writes it (with a byte order mark and without), with
# Cyrillic line names and Cyrillic log paths: the Windows export under Wine, with a Russian
# system code page (1251) and with a Western one (1252), equals the host program's export byte
# for byte, and names the lines in Cyrillic.
#   utf8_settings_compare.sh HOST_EXPORT WINDOWS_EXPORT DEMO_FOLDER SCRATCH LOCALE_FOLDER
# LOCALE_FOLDER holds ru_RU.UTF-8 and en_US.UTF-8 (made by localedef) for LOCPATH.
set -eu
host=$1 windows=$2 demo=$3 scratch=$4 locales=$5

rm -rf "$scratch" && mkdir -p "$scratch/Логи Аргуса"
cp "$demo"/logs/*.LOG "$scratch/Логи Аргуса/"
mv "$scratch/Логи Аргуса/LINE1.LOG" "$scratch/Логи Аргуса/ЛИНИЯ1.LOG"
ini=$scratch/MIBROX.INI
for bom in "" "$(printf '\357\273\277')"; do
  printf '%s[Common]\r\nDays=0\r\n[Number of lines]\r\nDialUp=2\r\nIP=Yes\r\n' "$bom" >"$ini"
  printf '[Line001]\r\nName=Линия 1\r\nLog=Логи Аргуса/ЛИНИЯ1.LOG\r\n' >>"$ini"
  printf '[Line002]\r\nName=Линия 2\r\nLog=%s\\Логи Аргуса\\LINE2.LOG\r\n' "Z:$scratch" >>"$ini"
  printf '[Line003]\r\nName=IP линия\r\nLog=Логи Аргуса/IP.LOG\r\n' >>"$ini"
  # The host reads the absolute Windows path of line 2 as a relative name: give it one of its own.
  sed "s|^Log=Z:.*LINE2.LOG|Log=Логи Аргуса/LINE2.LOG|" "$ini" >"$scratch/host.ini"
  "$host" --export=tsv --ini="$scratch/host.ini" --today=2026-12-22 >"$scratch/host.out"
  for locale in ru_RU.UTF-8 en_US.UTF-8; do
    what="${bom:+byte order mark, }$locale"
    LOCPATH=$locales LC_ALL=$locale wine "$windows" --export=tsv --ini="Z:$ini" --today=2026-12-22 \
      >"$scratch/windows.out" 2>"$scratch/windows.err" || { cat "$scratch/windows.err" >&2; exit 1; }
    if ! cmp "$scratch/host.out" "$scratch/windows.out"; then
      echo "the exports differ: $what" >&2
      cat "$scratch/windows.err" >&2
      exit 1
    fi
    for name in "Линия 1" "Линия 2" "IP линия"; do
      grep -q "^$name	" "$scratch/host.out" || { echo "no sessions of '$name': $what" >&2; exit 1; }
    done
    echo "same: $what ($(wc -l <"$scratch/host.out") lines)"
  done
done
