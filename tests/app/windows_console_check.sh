#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows export's text under Wine, in the system code page of the locale it is started in:
# on a console (a pseudo-terminal that Wine makes the program's console) the progress, the line
# names, the messages and the rows read as the UTF-8 they are; redirected to a file, the bytes
# are the host program's; a CSV begins with the UTF-8 byte order mark and guards its statuses.
#   windows_console_check.sh HOST_EXPORT WINE WINDOWS_EXPORT DEMO_FOLDER SCRATCH
set -eu
host=$1 wine=$2 windows=$3 demo=$4 scratch=$5

rm -rf "$scratch" && mkdir -p "$scratch" && cp -r "$demo" "$scratch/demo"
ini=$scratch/demo/MIBROX.INI
fail() {
  echo "$*" >&2
  exit 1
}
# Runs the shell command $1 with a pseudo-terminal as its terminal; what the terminal showed
# goes to the file $2. Its exit code is not looked at: what it showed is.
on_console() {
  script -qc "$1" /dev/null >"$2" </dev/null
}
shows() {
  grep -qF -- "$2" "$1" || fail "$1 does not show: $2"
}

# Progress and line names on the console, the rows redirected.
on_console "'$wine' '$windows' --ini='Z:$ini' --today=2026-12-22 >'$scratch/rows.tsv'" "$scratch/progress.txt"
shows "$scratch/progress.txt" "Просмотр лога по Модем 1"
shows "$scratch/progress.txt" "Просмотр лога по IP линия 100% завершено"
shows "$scratch/progress.txt" "Данные обработаны."
"$host" --ini="$ini" --today=2026-12-22 >"$scratch/host.tsv"
cmp "$scratch/rows.tsv" "$scratch/host.tsv" || fail "the redirected rows differ from the host's"

# The rows themselves on the console.
on_console "'$wine' '$windows' --ini='Z:$ini' --today=2026-12-22 2>/dev/null" "$scratch/rows-console.txt"
shows "$scratch/rows-console.txt" "Михаил Морозов"
shows "$scratch/rows-console.txt" "IP линия"

# A message naming a line, on the console and redirected to a file.
printf '[Number of lines]\r\nDialUp=1\r\n[Line001]\r\nName=\313\350\355\350\377 1\r\nLog=NOLOG.LOG\r\n' \
  >"$scratch/missing.ini"
on_console "'$wine' '$windows' --ini='Z:$scratch/missing.ini' >/dev/null" "$scratch/message.txt"
shows "$scratch/message.txt" "(Линия 1)"
"$wine" "$windows" --ini="Z:$scratch/missing.ini" >/dev/null 2>"$scratch/message.err" && fail "a missing log was not told"
shows "$scratch/message.err" "(Линия 1)"

# The CSV: the byte order mark first, statuses guarded; the same bytes as the host's.
"$wine" "$windows" --export=csv --ini="Z:$ini" --today=2026-12-22 >"$scratch/rows.csv"
[ "$(head -c 3 "$scratch/rows.csv" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "the CSV has no byte order mark"
grep -q ",'+[A-Z]*,[0-9]*,[0-9]*.$" "$scratch/rows.csv" || fail "no guarded completed status in the CSV"
grep -q ",'-[A-Z]*,[0-9]*,[0-9]*.$" "$scratch/rows.csv" || fail "no guarded aborted status in the CSV"
if grep -q ',[-+][A-Z]*,[0-9]*,[0-9]*.$' "$scratch/rows.csv"; then fail "an unguarded status in the CSV"; fi
"$host" --export=csv --ini="$ini" --today=2026-12-22 | cmp - "$scratch/rows.csv" || fail "the CSV differs from the host's"
echo "console text, redirected bytes and the CSV as they should be"
