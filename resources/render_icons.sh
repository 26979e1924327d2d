#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the committed PNG sizes and the Windows icon from mibrox.svg.
# Run by hand after changing the drawing; the build uses the committed files.
# Needs rsvg-convert (librsvg2-bin) and ImageMagick's convert.
set -eu
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" mibrox.svg -o "mibrox-$size.png"
done
convert mibrox-16.png mibrox-24.png mibrox-32.png mibrox-48.png \
  mibrox-64.png mibrox-128.png mibrox-256.png Mibrox.ico
