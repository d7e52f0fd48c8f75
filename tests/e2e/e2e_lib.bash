# Helpers for the end-to-end scripts: a fresh working folder laid out like the
# repository root, the real binary started in it, and xdotool to drive it.

e2e_setup() {
  BINARY="$1"
  ROOT="$(pwd)"
  WORK="$(mktemp -d /tmp/flightsim-e2e-XXXXXX)"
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
  if [ -n "${PID:-}" ] && kill -0 "$PID" 2>/dev/null; then kill "$PID"; fi
  rm -rf "$WORK"
}

# Starts the binary in the working folder; its exit code lands in $WORK/exit.
e2e_start() {
  ( cd "$WORK" && "$BINARY" >"$WORK/out.log" 2>&1; echo $? >"$WORK/exit" ) &
  PID=$!
}

# Waits up to $2 seconds for a visible window titled $1; prints its id.
e2e_wait_window() {
  local i id
  for i in $(seq 1 $(($2 * 10))); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  return 1
}

# Waits up to $1 seconds for the program to end; prints its exit code.
e2e_wait_exit() {
  local i
  for i in $(seq 1 $(($1 * 10))); do
    if [ -f "$WORK/exit" ]; then cat "$WORK/exit"; return 0; fi
    sleep 0.1
  done
  return 1
}

fail() {
  echo "FAIL: $*"
  [ -f "$WORK/out.log" ] && cat "$WORK/out.log"
  exit 1
}
