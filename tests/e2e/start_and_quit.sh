#!/usr/bin/env bash
# The real program opens its full-screen window at the configured size, with
# its class, draws the main menu, and Esc in the main menu ends it with exit
# code 0, leaving the configuration as it was.
set -uo pipefail
source "$(dirname "$0")/e2e_lib.bash"
e2e_setup "$1"
e2e_own_display 1280x1024

config=$'/S:1280x1024\n/V:80\n/C:1280x1024'
echo "$config" >"$WORK/data/config.cfg"
e2e_start
win=$(e2e_wait_window MERLO 20 --class) || fail "no window of class MERLO"
[ "$(xdotool getwindowname "$win")" = VaverezavaziZ100 ] || fail "title $(xdotool getwindowname "$win")"
geometry=$(xdotool getwindowgeometry "$win" | awk '/Geometry:/ {print $2}')
[ "$geometry" = 1280x1024 ] || fail "window is $geometry"
e2e_pass_joystick_box 20 "$win"
# The first menu line: some 1,500 yellow pixels at 1024 x 768, 1.7 times as
# many here, in a box of 17,000.
ink=$(e2e_wait_pixels "$win" 617 236 930 268 "$YELLOW" 1500 9000 20) ||
  fail "menu line has $ink yellow pixels"
e2e_wait_focus "$win" 10 || fail "the window does not have the keyboard"
e2e_quit_from_menu
[ "$(cat "$WORK/data/config.cfg")" = "$config" ] || fail "configuration changed"
echo "1 passed, 0 failed"
