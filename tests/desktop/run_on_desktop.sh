#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a window test on a private desktop: Xvfb with a screen of its own size and the openbox
# window manager, so that the windows get real frames and a window manager that places them.
# The test runs on the xcb platform. Exits 77 (the test is skipped) only when Xvfb cannot start.
# Usage: run_on_desktop.sh TEST-PROGRAM [ARGS...]
set -u

skip() {
    echo "desktop test skipped: $*"
    exit 77
}

command -v Xvfb >/dev/null 2>&1 || skip "Xvfb is not installed (package xvfb)"
for tool in openbox xprop xwininfo xdotool; do
    command -v "$tool" >/dev/null 2>&1 || { echo "desktop test: $tool is missing (packages openbox, x11-utils, xdotool)"; exit 1; }
done

work=$(mktemp -d) || exit 1
xvfb="" wm=""
cleanup() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    [ -n "$wm" ] && wait "$wm" 2>/dev/null
    [ -n "$xvfb" ] && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# Xvfb picks a free display and writes its number to descriptor 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.05
done
[ -s "$work/display" ] || { xvfb=""; skip "Xvfb could not start: $(tail -1 "$work/xvfb.log")"; }
DISPLAY=:$(head -1 "$work/display")
export DISPLAY

# The window manager with its built-in settings, not the user's.
mkdir -p "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
ready=""
for _ in $(seq 100); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then ready=1; break; fi
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.05
done
[ -n "$ready" ] || { echo "desktop test: openbox did not start"; cat "$work/openbox.log"; exit 1; }

unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
"$@" -platform xcb
