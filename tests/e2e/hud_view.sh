#!/usr/bin/env bash
# The HUD through the real program: F flies, P starts, F1 shows the HUD
# view; a capture holds HUD-green symbols in the HUD window, and after H
# the same symbols in yellow; Ctrl+Q leaves and Esc ends the program.
set -uo pipefail
source "$(dirname "$0")/e2e_lib.bash"
e2e_setup "$1"
e2e_own_display 1024x768

GREEN='g > 220 && r < 50 && b < 50'
YELLOW='r > 220 && g > 220 && b < 50'

echo $'/S:1024x768\n/V:0\n/C:1024x768' >"$WORK/data/config.cfg"
e2e_start_to_menu
win=$WIN

xdotool key f
e2e_wait_flight "$win" 60 || fail "no flight after F"
xdotool key p
xdotool key F1
first=$(capture 0)
green=$(bmp_count "$first" 395 150 620 390 "$GREEN")
[ "$green" -gt 400 ] || fail "no HUD-green symbols in the HUD window ($green pixels)"
yellow=$(bmp_count "$first" 395 150 620 390 "$YELLOW")
[ "$yellow" -lt 30 ] || fail "yellow in the green HUD ($yellow pixels)"

xdotool key h
second=$(capture 1)
yellow=$(bmp_count "$second" 395 150 620 390 "$YELLOW")
[ "$yellow" -gt $((green / 2)) ] || fail "H left no yellow HUD ($yellow yellow against $green green)"
green=$(bmp_count "$second" 395 150 620 390 "$GREEN")
[ "$green" -lt 30 ] || fail "green left after H ($green pixels)"

xdotool keydown ctrl key q keyup ctrl
e2e_wait_menu "$win" 60 || fail "not back in the menu after Ctrl+Q"
e2e_quit_from_menu
echo "1 passed, 0 failed"
