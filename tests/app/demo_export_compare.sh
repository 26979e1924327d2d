#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The demo's export by the Windows program under Wine, byte for byte the export of the host's
# program, in both formats and for a days limit.
#   demo_export_compare.sh HOST_EXPORT WINE WINDOWS_EXPORT DEMO_FOLDER SCRATCH
set -eu
host=$1 wine=$2 windows=$3 demo=$4 scratch=$5

rm -rf "$scratch" && mkdir -p "$scratch" && cp -r "$demo" "$scratch/demo"
ini=$scratch/demo/MIBROX.INI
for options in "--export=tsv" "--export=csv" "--export=tsv /D=7" "--export=csv --table=daily"; do
  # shellcheck disable=SC2086  # the options are words
  "$host" $options --ini="$ini" --today=2026-12-22 >"$scratch/host.out"
  # shellcheck disable=SC2086
  "$wine" "$windows" $options --ini="Z:$ini" --today=2026-12-22 >"$scratch/windows.out"
  if ! cmp "$scratch/host.out" "$scratch/windows.out"; then
    echo "the exports differ for: $options" >&2
    exit 1
  fi
  [ -s "$scratch/host.out" ] || { echo "empty export for: $options" >&2; exit 1; }
  echo "same: $options ($(wc -l <"$scratch/host.out") lines)"
done
