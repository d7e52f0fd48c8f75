#!/usr/bin/env bash
# The real program opens its full-screen window at the configured size on
# the display, and Esc in the main menu ends it with exit code 0.
set -uo pipefail
source "$(dirname "$0")/e2e_lib.bash"
e2e_setup "$1"

size=$(xdpyinfo | awk '/dimensions:/ {print $2}')
printf '/S:%s\n/V:80\n/C:%s\n' "$size" "$size" >"$WORK/data/config.cfg"
e2e_start
win=$(e2e_wait_window VaverezavaziZ100 20) || fail "no window"
geometry=$(xdotool getwindowgeometry "$win" | awk '/Geometry:/ {print $2}')
[ "$geometry" = "$size" ] || fail "window is $geometry, display is $size"
sleep 0.5
xdotool key --window "$win" Escape
code=$(e2e_wait_exit 20) || fail "did not end after Esc"
[ "$code" = "0" ] || fail "exit code $code"
grep -q "^/C:$size\$" "$WORK/data/config.cfg" || fail "configuration changed"
echo "1 passed, 0 failed"
