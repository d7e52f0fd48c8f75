#!/usr/bin/env bash
# A first start on a 1920 x 1080 display that reports no other mode, as
# virtual and remote displays do: the resolution box takes the keyboard and
# Return answers it, the configuration is written, the full-screen window
# covers the desktop with its class set, the main menu fills it, the
# options screen's buttons answer the mouse where they are drawn, and Esc
# ends the program with exit code 0.
set -uo pipefail
source "$(dirname "$0")/e2e_lib.bash"
e2e_setup "$1"
e2e_own_display 1920x1080

e2e_start
box=$(e2e_wait_box Error 20) || fail "no resolution box"
e2e_wait_focus "$box" 10 || fail "the box does not have the keyboard"
# Return as typed: it goes to the window holding the keyboard.
xdotool key Return
e2e_wait_gone "$box" 10 || fail "Return did not answer the box"

win=$(e2e_wait_window MERLO 20 --class) || fail "no window of class MERLO"
[ "$(xprop -id "$win" WM_CLASS)" = 'WM_CLASS(STRING) = "MERLO", "MERLO"' ] ||
  fail "class: $(xprop -id "$win" WM_CLASS)"
geometry=$(xdotool getwindowgeometry "$win" | awk '/Geometry:/ {print $2}')
[ "$geometry" = 1920x1080 ] || fail "window is $geometry"
e2e_pass_joystick_box 20 "$win"
e2e_wait_file "$WORK/data/config.cfg" $'/S:1280x1024\n/V:90\n/C:1280x1024' 10 ||
  fail "configuration is: $(cat "$WORK/data/config.cfg")"

# The first menu line, scaled to the whole window: at 1024 x 768 it holds
# some 1,500 yellow pixels, 2.6 times as many here, in a box of 26,000.
ink=$(e2e_wait_pixels "$win" 617 236 930 268 "$YELLOW" 2000 13000 20) ||
  fail "menu line has $ink yellow pixels"
below=$(e2e_count_pixels "$win" 617 460 1000 600 "$YELLOW")
[ "$below" = 0 ] || fail "$below yellow pixels below the menu"

e2e_wait_focus "$win" 10 || fail "the window does not have the keyboard"
# The buttons are placed for the window's real size: Cancel of the options
# screen, at width / 3.32, height / 1.295, width / 6.24 wide and height /
# 13.066 high, is hit in its middle and leads back to the menu.
xdotool key o
ink=$(e2e_wait_pixels "$win" 100 484 680 498 "$YELLOW" 1000 15000 20) ||
  fail "graphics-card line of the options has $ink yellow pixels"
xdotool mousemove $((1920 * 100 / 332 + 1920 * 50 / 624)) \
  $((1080 * 1000 / 1295 + 1080 * 500 / 13066)) click 1
ink=$(e2e_wait_pixels "$win" 617 236 930 268 "$YELLOW" 2000 13000 20) ||
  fail "Cancel did not lead back to the menu ($ink yellow pixels)"
e2e_quit_from_menu
echo "1 passed, 0 failed"
