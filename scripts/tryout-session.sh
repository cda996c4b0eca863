# Shared by the try-out scripts (sourced, not run): a scratch folder and the background
# programs of one run, all stopped (last started first) and removed when the script ends.
work=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

# Fails the run at once, before anything starts, when a tool it drives is missing.
needs() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "needs $tool (scripts/setup-debian.sh --try)"; exit 1; }
  done
}

# A virtual X screen of this run only, of the size given (e.g. 1280x1024), as DISPLAY.
start_virtual_display() {
  local display=:$((90 + RANDOM % 100))
  Xvfb "$display" -screen 0 "$1x24" -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  export DISPLAY=$display
  sleep 1
}
