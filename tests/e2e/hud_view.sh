#!/usr/bin/env bash
# The HUD through the real program: F flies, P starts, F1 shows the HUD
# view; a capture holds HUD-green symbols in the HUD window, and after H
# the same symbols in yellow; Ctrl+Q leaves and Esc ends the program.
set -uo pipefail
source "$(dirname "$0")/e2e_lib.bash"
e2e_setup "$1"
e2e_own_display 1024x768

# Counts the pixels of a 24-bit capture inside the canvas box ($2, $3)-($4,
# $5) whose colour passes the awk test $6 on r, g and b. The file's rows run
# bottom up, blue first.
bmp_count() {
  local width height
  width=$(od -An -tu4 -j 18 -N 4 "$1" | tr -d ' ')
  height=$(od -An -tu4 -j 22 -N 4 "$1" | tr -d ' ')
  od -An -tu1 -v -w3 -j 54 "$1" |
    awk -v w="$width" -v h="$height" -v x0="$2" -v y0="$3" -v x1="$4" -v y1="$5" '
      { i = NR - 1; x = i % w; y = h - 1 - int(i / w)
        if (x < x0 * w / 1024 || x >= x1 * w / 1024 || y < y0 * h / 768 || y >= y1 * h / 768) next
        b = $1; g = $2; r = $3
        if ('"$6"') n++ }
      END { print n + 0 }'
}

# Presses Ctrl+S and waits for capture number $1 to be written whole.
capture() {
  local file
  file=$(printf '%s/capture_%06d.bmp' "$WORK" "$1")
  xdotool keydown ctrl key s keyup ctrl
  e2e_until 60 test -s "$file" || fail "no capture $file"
  e2e_until 20 test "$(stat -c %s "$file")" -ge 2359350 || fail "capture $file is short"
  echo "$file"
}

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
