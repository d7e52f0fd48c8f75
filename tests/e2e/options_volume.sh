#!/usr/bin/env bash
# The real program's options screen through the real mouse: one click on the
# volume button, then OK, writes the new volume to the configuration file,
# and the program goes on to quit normally from the main menu.
set -uo pipefail
source "$(dirname "$0")/e2e_lib.bash"
e2e_setup "$1"

size=$(xdpyinfo | awk '/dimensions:/ {print $2}')
width=${size%x*}
height=${size#*x}
printf '/S:%s\n/V:80\n/C:%s\n' "$size" "$size" >"$WORK/data/config.cfg"
e2e_start
win=$(e2e_wait_window VaverezavaziZ100 20) || fail "no window"
sleep 0.5
xdotool key --window "$win" o
sleep 0.5
# The volume button covers canvas (691, 319)-(750, 418); OK starts at
# width / 1.595, height / 1.295 and is width / 6.24 wide, height / 13.066 high.
xdotool mousemove --window "$win" $((width * 720 / 1024)) $((height * 368 / 768))
sleep 0.2
xdotool click --window "$win" 1
sleep 0.3
xdotool mousemove --window "$win" $((width * 1000 / 1595 + width * 50 / 624)) \
  $((height * 1000 / 1295 + height * 500 / 13066))
sleep 0.2
xdotool click --window "$win" 1
sleep 0.5
expected=$(printf '/S:%s\n/V:90\n/C:%s' "$size" "$size")
[ "$(cat "$WORK/data/config.cfg")" = "$expected" ] ||
  fail "configuration is: $(cat "$WORK/data/config.cfg")"
xdotool key --window "$win" Escape
code=$(e2e_wait_exit 20) || fail "did not end after Esc"
[ "$code" = "0" ] || fail "exit code $code"
echo "1 passed, 0 failed"
