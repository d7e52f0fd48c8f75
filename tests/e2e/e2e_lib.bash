# Helpers for the end-to-end scripts: a fresh working folder laid out like the
# repository root, the real binary started in it, xdotool to drive it, and
# waits with a timeout for what the program shows or writes.

e2e_setup() {
  BINARY="$(realpath "$1")"
  [ -x "$BINARY" ] || { echo "FAIL: no program at $1"; exit 1; }
  ROOT="$(pwd)"
  WORK="$(mktemp -d /tmp/flightsim-e2e-XXXXXX)"
  PID=
  SERVER_PID=
  mkdir -p "$WORK/data"
  ln -s data "$WORK/Data"
  for entry in "$ROOT"/data/*; do
    [ -e "$entry" ] || continue
    case "$(basename "$entry")" in config.cfg*) continue ;; esac
    ln -s "$entry" "$WORK/data/"
  done
  trap 'e2e_cleanup' EXIT
}

e2e_cleanup() {
  if [ -n "${PID:-}" ] && kill -0 "$PID" 2>/dev/null; then
    # A message box is a child process of the program's.
    pkill -KILL -P "$PID"
    kill -KILL "$PID"
    wait "$PID" 2>/dev/null
  fi
  if [ -n "${SERVER_PID:-}" ] && kill -0 "$SERVER_PID" 2>/dev/null; then
    kill "$SERVER_PID"
    wait "$SERVER_PID" 2>/dev/null
  fi
  rm -rf "$WORK"
}

# Starts an X server of its own with one screen of $1 (e.g. 1920x1080) and
# points DISPLAY at it. The display number is taken from a range picked by
# this shell's process id, so that scripts run side by side (or a server of
# the same number still shutting down) do not meet.
e2e_own_display() {
  local ready="$WORK/display" number i j
  number=$((400 + $$ % 400))
  for i in $(seq 1 20); do
    : >"$ready"
    # No reset when the last client leaves: the script's own short-lived
    # clients would otherwise close the server's doors under the program.
    Xvfb ":$number" -displayfd 3 -noreset -nolisten tcp -screen 0 "$1x24" \
      3>"$ready" 2>"$WORK/xvfb.log" &
    SERVER_PID=$!
    for j in $(seq 1 100); do
      if [ -s "$ready" ]; then
        export DISPLAY=":$number"
        return 0
      fi
      kill -0 "$SERVER_PID" 2>/dev/null || break
      sleep 0.1
    done
    kill "$SERVER_PID" 2>/dev/null
    wait "$SERVER_PID" 2>/dev/null
    SERVER_PID=
    number=$((number + 1))
  done
  fail "no X server of $1"
}

# Starts the binary in the working folder; $PID is the program itself.
e2e_start() {
  ( cd "$WORK" && exec "$BINARY" >"$WORK/out.log" 2>&1 ) &
  PID=$!
}

# Runs the command in $2.. every tenth of a second until it succeeds, for up
# to $1 seconds; what the command prints on success is printed.
e2e_until() {
  local seconds=$1 i
  shift
  for i in $(seq 1 $((seconds * 10))); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

find_window() {
  local id
  id=$(xdotool search --onlyvisible $2 "$1" 2>/dev/null | head -n 1)
  [ -n "$id" ] && echo "$id"
}

# A message box has no class, so xdotool's search does not see it; its id is
# printed in decimal, as xdotool gives ids.
find_box() {
  local id
  id=$(xwininfo -root -children 2>/dev/null | awk -v name="\"$1\":" '$2 == name { print $1; exit }')
  [ -n "$id" ] && printf '%d\n' "$id"
}

window_gone() { ! xwininfo -id "$1" >/dev/null 2>&1; }
window_focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
file_holds() { [ -f "$1" ] && [ "$(cat "$1")" = "$2" ]; }

# Waits up to $2 seconds for a visible window found by the xdotool search
# options in $3 (default --name) with $1; prints its id.
e2e_wait_window() { e2e_until "$2" find_window "$1" "${3:---name}"; }
# Waits up to $2 seconds for a top-level window titled exactly $1; prints its id.
e2e_wait_box() { e2e_until "$2" find_box "$1"; }
# Waits up to $2 seconds for window $1 to be gone.
e2e_wait_gone() { e2e_until "$2" window_gone "$1"; }
# Waits up to $2 seconds for window $1 to hold the keyboard focus.
e2e_wait_focus() { e2e_until "$2" window_focused "$1"; }
# Waits up to $3 seconds for file $1 to hold exactly the text $2.
e2e_wait_file() { e2e_until "$3" file_holds "$1" "$2"; }

# Waits up to $1 seconds for the program to end; its exit code lands in $EXIT_CODE.
e2e_wait_exit() {
  local i
  for i in $(seq 1 $(($1 * 10))); do
    if ! kill -0 "$PID" 2>/dev/null || [ "$(ps -o stat= -p "$PID")" = Z ]; then
      wait "$PID"
      EXIT_CODE=$?
      PID=
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Presses Esc in the main menu and expects the program to end with exit code 0.
e2e_quit_from_menu() {
  xdotool key Escape
  e2e_wait_exit 20 || fail "did not end after Esc"
  [ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
}

# Counts the pixels of window $1 inside the box ($2, $3)-($4, $5) of the
# 1024 x 768 canvas (scaled to the window) whose colour passes the awk test
# $6 on r, g and b. Reads the window with xwd (32-bit pixels).
e2e_count_pixels() {
  local shot="$WORK/shot.xwd" header
  xwd -silent -id "$1" >"$shot" 2>/dev/null || { echo 0; return 1; }
  # The header: 25 big-endian words; pixels follow it and the colour table.
  header=($(od -An -tu4 --endian=big -N 100 "$shot"))
  local width=${header[4]} height=${header[5]} order=${header[7]}
  local bpp=${header[11]} line=${header[12]}
  local start=$((header[0] + header[19] * 12))
  [ "$bpp" = 32 ] || { echo 0; return 1; }
  local x0=$(($2 * width / 1024)) y0=$(($3 * height / 768))
  local x1=$(($4 * width / 1024)) y1=$(($5 * height / 768))
  od -An -tu1 -v -w4 -j $((start + y0 * line)) -N $(((y1 - y0) * line)) "$shot" |
    awk -v perline=$((line / 4)) -v x0="$x0" -v x1="$x1" -v msb="$order" '
      { x = (NR - 1) % perline
        if (x < x0 || x >= x1) next
        if (msb == 1) { r = $2; g = $3; b = $4 } else { r = $3; g = $2; b = $1 }
        if ('"$6"') n++ }
      END { print n + 0 }'
}

# Waits up to $9 seconds for the count of e2e_count_pixels ($1 to $6) to lie
# within $7..$8; prints the last count.
e2e_wait_pixels() {
  local i n=0
  for i in $(seq 1 $(($9 * 5))); do
    n=$(e2e_count_pixels "$1" "$2" "$3" "$4" "$5" "$6")
    if [ "$n" -ge "$7" ] && [ "$n" -le "$8" ]; then echo "$n"; return 0; fi
    sleep 0.2
  done
  echo "$n"
  return 1
}

# The yellow ink of the menu lines.
YELLOW='r > 200 && g > 200 && b < r - 90'
# Waits up to $2 seconds for window $1 to show the main menu's first line.
e2e_wait_menu() {
  e2e_wait_pixels "$1" 617 236 930 268 "$YELLOW" 1500 9000 "$2" >/dev/null
}

# Starts the binary, answers the joystick box if there is one, and waits for
# the main menu with the keyboard; the window's id lands in $WIN. (Not run in
# a subshell: $PID must stay the script's.)
e2e_start_to_menu() {
  e2e_start
  WIN=$(e2e_wait_window MERLO 20 --class) || fail "no window"
  e2e_pass_joystick_box 20 "$WIN"
  e2e_wait_menu "$WIN" 20 || fail "no main menu"
  e2e_wait_focus "$WIN" 10 || fail "the window does not have the keyboard"
}

# Waits up to $1 seconds for a box titled "Error", answers it with Return and
# waits for it to go; $2 names what it tells, for the failure message.
e2e_answer_error_box() {
  local box
  box=$(e2e_wait_box Error "$1") || fail "no box telling of $2"
  e2e_wait_focus "$box" 10 || fail "the box of $2 does not have the keyboard"
  xdotool key Return
  e2e_wait_gone "$box" 10 || fail "Return did not answer the box of $2"
}

# The green of the frame-rate figure every flight frame shows at its top left.
FPS_GREEN='g >= 170 && r <= 110 && b <= 110'

# Waits up to $2 seconds for window $1 to show a flight: the frame-rate
# figure in the top left corner. Keys meant for the flight are sent after it:
# the keys' modifiers are read when a key is handled, which a load delays.
e2e_wait_flight() {
  e2e_wait_pixels "$1" 20 0 160 30 "$FPS_GREEN" 10 3000 "$2" >/dev/null
}

# Without a joystick the program says so in a box titled "Sim" once window
# $2 stands, before its main menu; Return answers it. With a device it goes
# straight to the menu. Waits up to $1 seconds for the one or the other.
e2e_pass_joystick_box() {
  local i box=
  for i in $(seq 1 $(($1 * 10))); do
    box=$(find_box Sim) && break
    [ "$(e2e_count_pixels "$2" 617 236 930 268 "$YELLOW")" -gt 0 ] && return 0
    sleep 0.1
  done
  [ -n "$box" ] || fail "neither the joystick box nor the menu"
  e2e_wait_focus "$box" 10 || fail "the joystick box does not have the keyboard"
  xdotool key Return
  e2e_wait_gone "$box" 10 || fail "Return did not answer the joystick box"
}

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

# Presses Ctrl+S in the flight and waits for capture number $1 to be written whole.
capture() {
  local file
  file=$(printf '%s/capture_%06d.bmp' "$WORK" "$1")
  xdotool keydown ctrl key s keyup ctrl
  e2e_until 60 test -s "$file" || fail "no capture $file"
  # 1024 x 768 x 3 bytes and the 54-byte header.
  e2e_until 20 test "$(stat -c %s "$file")" -ge 2359350 || fail "capture $file is short"
  echo "$file"
}

fail() {
  echo "FAIL: $*"
  echo "windows:"
  xwininfo -root -children 2>&1 | sed -n '/child/,$p'
  echo "keyboard at: $(xdotool getwindowfocus 2>&1)"
  [ -f "$WORK/out.log" ] && cat "$WORK/out.log"
  exit 1
}
