#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates the demo logs with the log generator: three lines over the 16 days up to
# 2026-12-22, with sysop names in windows-1251, CP866 and KOI8-R.
# Usage: demo/make-logs.sh [path of mibrox_loggen]   (default: build/tools/mibrox_loggen)
set -eu
cd "$(dirname "$0")"
gen=${1:-../build/tools/mibrox_loggen}
common="--end=2026-12-22 --days=16"
"$gen" $common --seed=101 --sessions=2-5 --cyrillic=cp1251,cp866,koi8r \
  --log-path='D:\ARGUS\LOG\LINE1.LOG' --out=logs/LINE1.LOG
"$gen" $common --seed=202 --sessions=2-4 --no-idle-noise --cyrillic=cp1251,koi8r,cp866 \
  --log-path='D:\ARGUS\LOG\LINE2.LOG' --out=logs/LINE2.LOG
"$gen" $common --seed=307 --sessions=3-6 --kind=ip --cyrillic=cp1251,cp866 \
  --log-path='D:\ARGUS\LOG\IP.LOG' --out=logs/IP.LOG
