#!/usr/bin/env bash
# The real program's options screen through the real mouse: one click on the
# volume button, then OK, writes the new volume to the configuration file,
# and the program goes on to quit normally from the main menu.
set -uo pipefail
source "$(dirname "$0")/e2e_lib.bash"
e2e_setup "$1"
e2e_own_display 1280x1024
width=1280
height=1024

printf '/S:1280x1024\n/V:80\n/C:1280x1024\n' >"$WORK/data/config.cfg"
e2e_start
win=$(e2e_wait_window MERLO 20 --class) || fail "no window of class MERLO"
e2e_pass_joystick_box 20 "$win"
ink=$(e2e_wait_pixels "$win" 617 236 930 268 "$YELLOW" 1500 9000 20) ||
  fail "menu line has $ink yellow pixels"
e2e_wait_focus "$win" 10 || fail "the window does not have the keyboard"
xdotool key o
# The options screen is up when its yellow graphics-card line is drawn and
# the menu's yellow lines are gone.
ink=$(e2e_wait_pixels "$win" 100 484 680 498 "$YELLOW" 800 8000 20) ||
  fail "graphics-card line has $ink yellow pixels"
[ "$(e2e_count_pixels "$win" 617 236 930 268 "$YELLOW")" = 0 ] || fail "menu still shown"

# The window covers the screen from its origin. The volume button covers
# canvas (691, 319)-(750, 418); OK starts at width / 1.595, height / 1.295 and
# is width / 6.24 wide, height / 13.066 high.
xdotool mousemove $((width * 720 / 1024)) $((height * 368 / 768)) click 1
xdotool mousemove $((width * 1000 / 1595 + width * 50 / 624)) \
  $((height * 1000 / 1295 + height * 500 / 13066)) click 1
e2e_wait_file "$WORK/data/config.cfg" $'/S:1280x1024\n/V:90\n/C:1280x1024' 20 ||
  fail "configuration is: $(cat "$WORK/data/config.cfg")"
ink=$(e2e_wait_pixels "$win" 617 236 930 268 "$YELLOW" 1500 9000 20) ||
  fail "back in the menu, its line has $ink yellow pixels"
e2e_quit_from_menu
echo "1 passed, 0 failed"
