#!/usr/bin/env bash
# A message box shown while the full-screen window is up (here: a missing
# texture list at start-up) stands in front of that window, belongs to it,
# takes the keyboard so that Esc answers it, and gives the keyboard back: the
# program goes on to its main menu and Esc ends it with exit code 0.
set -uo pipefail
source "$(dirname "$0")/e2e_lib.bash"
e2e_setup "$1"
e2e_own_display 1280x1024

rm "$WORK/data/tgalib"
mkdir "$WORK/data/tgalib"
for entry in "$ROOT"/data/tgalib/*; do
  [ "$(basename "$entry")" = tgalibL.ini ] || ln -s "$entry" "$WORK/data/tgalib/"
done
printf '/S:1280x1024\n/V:80\n/C:1280x1024\n' >"$WORK/data/config.cfg"
e2e_start
win=$(e2e_wait_window MERLO 20 --class) || fail "no window of class MERLO"
box=$(e2e_wait_box Error 20) || fail "no message box"
[ "$(xprop -id "$box" WM_TRANSIENT_FOR)" = "WM_TRANSIENT_FOR(WINDOW): window id # $(printf '0x%x' "$win")" ] ||
  fail "box belongs to: $(xprop -id "$box" WM_TRANSIENT_FOR)"
# xwininfo lists the children from the top of the stack down.
order=$(xwininfo -root -children | awk '$1 ~ /^0x/ { print $1 }' | tr '\n' ' ')
[ "$order" = "$(printf '0x%x 0x%x ' "$box" "$win")" ] || fail "stacking: $order"
e2e_wait_focus "$box" 10 || fail "the box does not have the keyboard"
xdotool key Escape
e2e_wait_gone "$box" 10 || fail "Esc did not answer the box"
e2e_pass_joystick_box 20 "$win"
e2e_wait_focus "$win" 10 || fail "the window did not get the keyboard back"
ink=$(e2e_wait_pixels "$win" 617 236 930 268 "$YELLOW" 1500 9000 20) ||
  fail "menu line has $ink yellow pixels"
e2e_quit_from_menu
grep -q "data/tgalib/tgalibL.ini Not exist" "$WORK/out.log" || fail "another box was shown"
echo "1 passed, 0 failed"
