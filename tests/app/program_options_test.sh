#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's command line as a user types it, without a display: -h and -v answer like
# --help and --version, options take their value after a blank, and the windowed program
# without a display says so in one line and exits with code 1.
# Usage: program_options_test.sh MIBROX SCRATCH_DIR
set -u
mibrox=$1 scratch=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
rm -rf "$scratch" && mkdir -p "$scratch" || exit 1
# No display of any kind: the platform Qt would choose cannot start.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_CONFIG_HOME="$scratch/config"

out=$("$mibrox" -h 2>&1); rc=$?
[ $rc -eq 0 ] || fail "-h exits with $rc"
case $out in Usage:*) ;; *) fail "-h prints '$out'" ;; esac
[ "$out" = "$("$mibrox" --help 2>&1)" ] || fail "-h and --help differ"
case $out in *"--follow"*"FILE..."*) ;; *) fail "--help does not tell --follow and FILE...: '$out'" ;; esac

out=$("$mibrox" -v 2>&1); rc=$?
[ $rc -eq 0 ] || fail "-v exits with $rc"
[ "$out" = "$("$mibrox" --version 2>&1)" ] || fail "-v prints '$out'"
case $out in *"GPL-3.0-or-later"*) ;; *) fail "--version does not name the licence: '$out'" ;; esac

printf '[Number of lines]\r\nDialUp=1\r\n[Line001]\r\nName=Line 1\r\nLog=line1.log\r\n' >"$scratch/MIBROX.INI"
printf '' >"$scratch/line1.log"
out=$("$mibrox" --ini "$scratch/MIBROX.INI" --today 2026-12-22 --export tsv 2>&1); rc=$?
[ $rc -eq 0 ] || fail "--ini FILE --today DATE --export tsv exits with $rc: $out"
case $out in line*) ;; *) fail "the export with blanks printed '$out'" ;; esac

# A log named on the command line, with no line configured.
printf '' >"$scratch/EMPTY.INI"
out=$("$mibrox" --ini "$scratch/EMPTY.INI" --export=tsv "$scratch/line1.log" 2>&1); rc=$?
[ $rc -eq 0 ] || fail "--export=tsv FILE exits with $rc: $out"
case $out in line*) ;; *) fail "the export of a named log printed '$out'" ;; esac

out=$("$mibrox" --ini "$scratch/MIBROX.INI" 2>&1); rc=$?
[ $rc -eq 1 ] || fail "without a display the program exits with $rc"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "without a display it printed: $out"
case $out in *"no display"*) ;; *) fail "without a display it printed: $out" ;; esac

[ ! -e "$scratch/config" ] || fail "a settings folder was created: $(find "$scratch/config")"
[ $failures -eq 0 ] && echo "all checks passed"
exit $failures
