#!/usr/bin/env bash
# A damaged copy of the data tree: the carrier model cut short, the shadow
# list gone, a curve file emptied and the aircraft's lift curve a folder.
# F still flies (the start prompt shows in a capture), Ctrl+Q leaves for the
# menu; then, with the aircraft's body gone too, F tells why and goes back to
# the menu. Esc ends the program with exit code 0: nothing crashes or hangs.
set -uo pipefail
source "$(dirname "$0")/e2e_lib.bash"
e2e_setup "$1"
e2e_own_display 1024x768

# Replaces the linked folder data/$1 by a folder of links to its files.
own_folder() {
  local linked="$WORK/data/$1" source
  source=$(readlink "$linked")
  rm "$linked"
  mkdir "$linked"
  for entry in "$source"/*; do ln -s "$entry" "$linked/"; done
}
own_folder ships
own_folder shadows
own_folder curv
own_folder vdx
rm "$WORK/data/ships/carr.obj"
head -c 700 "$ROOT/data/ships/carr.obj" >"$WORK/data/ships/carr.obj"
rm "$WORK/data/shadows/shadow.ini"
rm "$WORK/data/curv/vdxcm2.cuv"
: >"$WORK/data/curv/vdxcm2.cuv"
rm "$WORK/data/curv/vdxcl.cuv"
mkdir "$WORK/data/curv/vdxcl.cuv"

echo $'/S:1024x768\n/V:0\n/C:1024x768' >"$WORK/data/config.cfg"
e2e_start_to_menu
win=$WIN

xdotool key f
# The missing shadow list is told in a box; Return answers it.
e2e_answer_error_box 60 "the missing shadow list"
e2e_wait_focus "$win" 10 || fail "the window did not get the keyboard back"
e2e_wait_flight "$win" 60 || fail "no flight after the told shadow list"
xdotool keydown ctrl key s keyup ctrl
e2e_until 60 test -s "$WORK/capture_000000.bmp" || fail "no flight frame captured"
xdotool keydown ctrl key q keyup ctrl
e2e_wait_menu "$win" 60 || fail "not back in the menu"

rm "$WORK/data/vdx/fuselage.obj"
xdotool key f
# Two boxes: the shadow list again, then why the flight cannot go on.
for told in "the shadow list" "the camera"; do e2e_answer_error_box 60 "$told"; done
# Every box is also written to the program's error output.
grep -q "Error: Camera setup failed" "$WORK/out.log" || fail "the second box was not the camera's"
e2e_wait_focus "$win" 10 || fail "the window did not get the keyboard back"
e2e_wait_menu "$win" 60 || fail "not back in the menu"
e2e_quit_from_menu
echo "1 passed, 0 failed"
