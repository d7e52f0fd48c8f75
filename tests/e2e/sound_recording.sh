#!/usr/bin/env bash
# What the real program plays, recorded by OpenAL Soft's wave writer into a
# file of this test's own: the intro in the main menu, the engine through a
# flight whose pitch rises as the engines spool up, and silence after the
# flight is left. Levels are measured here from the recording.
set -uo pipefail
source "$(dirname "$0")/e2e_lib.bash"
e2e_setup "$1"
e2e_own_display 1024x768

rec="$WORK/recording.wav"
cat >"$WORK/alsoft.conf" <<CONF
[general]
drivers=wave
frequency=22050
channels=stereo
sample-type=int16
[wave]
file=$rec
CONF
export ALSOFT_CONF="$WORK/alsoft.conf"
unset ALSOFT_DRIVERS

bytes_per_second=$((22050 * 4))
size() { stat -c %s "$rec" 2>/dev/null || echo 0; }
at_least() { [ "$(size)" -ge "$1" ]; }
# Waits until $1 more seconds of sound are recorded; prints the size reached.
record_for() {
  local target=$(($(size) + $1 * bytes_per_second))
  e2e_until $(($1 * 4 + 20)) at_least "$target" || fail "the recording stopped growing"
  size
}

echo $'/S:1024x768\n/V:100\n/C:1024x768' >"$WORK/data/config.cfg"
e2e_start_to_menu
win=$WIN
menu_end=$(record_for 5)

xdotool key f
e2e_wait_flight "$win" 60 || fail "no flight after F"
flight_start=$(size)
xdotool key p
xdotool key --repeat 80 KP_Add
flight_end=$(record_for 8)
xdotool keydown ctrl key q keyup ctrl
e2e_wait_menu "$win" 60 || fail "not back in the menu after Ctrl+Q"
left_at=$(size)
record_for 3 >/dev/null
e2e_quit_from_menu

# The device wrote its header when it was closed: the data chunk's start.
data=$(($(head -c 256 "$rec" | grep -obUa data | head -n 1 | cut -d: -f1) + 8))
[ "$data" -gt 8 ] || fail "the recording has no data chunk"
frame() { echo $((($1 - data) / 4)); }

# RMS (0..1 of full scale, both channels) and upward zero crossings per
# second of the left channel over frames [$1, $2).
measure() {
  od -An -td2 -v -w4 -j $((data + $1 * 4)) -N $((($2 - $1) * 4)) "$rec" |
    awk '{ s += $1 * $1 + $2 * $2; n++; if (p < 0 && $1 >= 0) z++; p = $1 }
         END { if (n == 0) n = 1; printf "%.5f %d\n", sqrt(s / (2 * n)) / 32768, z * 22050 / n }'
}
second() { echo $((22050 * $1 / 10)); }  # tenths of a second to frames

# The intro: fading in over its first 3 s, then at full level.
read -r intro_early _ < <(measure 0 "$(second 5)")
read -r intro_full _ < <(measure "$(second 35)" "$(second 50)")
echo "intro: $intro_early in its first half second, $intro_full at 3.5..5 s"
awk -v a="$intro_full" 'BEGIN { exit !(a > 0.04 && a < 0.5) }' || fail "intro level $intro_full"
awk -v a="$intro_early" -v b="$intro_full" 'BEGIN { exit !(a < b / 4) }' || fail "intro does not fade in"

# The engine: heard through the flight, its pitch rising as it spools up
# from the start to the throttle set.
f0=$(frame "$flight_start")
f1=$(frame "$flight_end")
read -r early_level early_hz < <(measure "$f0" $((f0 + $(second 10))))
read -r late_level late_hz < <(measure $((f1 - $(second 10))) "$f1")
echo "engine: $early_level at $early_hz crossings/s after P, $late_level at $late_hz 8 s on"
awk -v a="$early_level" -v b="$late_level" 'BEGIN { exit !(a > 0.02 && b > 0.02 && a < 0.9 && b < 0.9) }' ||
  fail "engine levels $early_level, $late_level"
awk -v a="$early_hz" -v b="$late_hz" 'BEGIN { exit !(b > 1.6 * a) }' ||
  fail "the engine's pitch did not rise ($early_hz to $late_hz)"

# Nothing clips.
peak=$(od -An -td2 -v -w2 -j "$data" "$rec" | awk '{ v = $1 < 0 ? -$1 : $1; if (v > m) m = v } END { print m + 0 }')
[ "$peak" -lt 32000 ] || fail "the recording clips (peak $peak)"

# After leaving: the flight's sounds are gone and the intro does not return.
l0=$(($(frame "$left_at") + $(second 5)))
read -r after _ < <(measure "$l0" $((l0 + $(second 15))))
echo "after leaving: $after"
awk -v a="$after" 'BEGIN { exit !(a < 0.001) }' || fail "sound after leaving the flight ($after)"
echo "1 passed, 0 failed"
