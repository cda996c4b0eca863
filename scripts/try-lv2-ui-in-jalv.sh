#!/usr/bin/env bash
# Shows an LV2 plug-in's panel in jalv.gtk3 under a JACK server with the dummy driver, drags a
# knob with the pointer as a user would, and prints what jalv reports of the ports; a picture
# of the screen is left in build/artifacts/jalv_<name>.png.
# Usage: scripts/try-lv2-ui-in-jalv.sh [fxjet|fxswirl|fxsqueeze|fxhush] [knob x] [knob y]
#   Runs on the display in DISPLAY, or on a virtual one of its own when none is set.
# Needs Debian's jalv, jackd2, xdotool, x11-utils and imagemagick (not installed by the setup).
set -euo pipefail
cd "$(dirname "$0")/.."
name=${1:-fxjet}
knob_x=${2:-319}  # the centre of the second knob from the right on the large panels
knob_y=${3:-41}
bundles=$(realpath build/lv2)
[ -f "$bundles/$name.lv2/manifest.ttl" ] || { echo "build the LV2 bundles first (cmake --build build)"; exit 1; }
for tool in jalv.gtk3 jackd xdotool xwininfo import; do
  command -v "$tool" >/dev/null || { echo "needs $tool"; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; wait "${pids[i]}" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  Xvfb :77 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  export DISPLAY=:77
  sleep 1
fi
# A JACK server of this run only, so a user's own is left alone.
export JACK_DEFAULT_SERVER="fx-try-$$" JACK_NO_AUDIO_RESERVATION=1
jackd --no-realtime -d dummy -r 48000 -p 256 >"$work/jackd.log" 2>&1 &
pids+=($!)
sleep 1

# -d prints every value the UI writes to the plug-in, -p the control outputs (the meters).
LV2_PATH="$bundles" jalv.gtk3 -d -p "urn:fx-plugin-family:$name" >"$work/jalv.log" 2>&1 &
pids+=($!)

# The panel: the window of the panel's size inside jalv's window.
panel=""
for _ in $(seq 50); do
  panel=$(xwininfo -root -tree 2>/dev/null | awk '/ 567x(198|99)\+/ {print $1; exit}')
  [ -n "$panel" ] && break
  sleep 0.2
done
[ -n "$panel" ] || { echo "no panel shown"; cat "$work/jalv.log"; exit 1; }
echo "panel window $panel: $(xwininfo -id "$panel" | awk '/Width|Height|Map State/ {printf "%s ", $0}')"

# Drag the knob up by twenty pixels, a pixel at a time, as a hand would.
xdotool mousemove --window "$panel" "$knob_x" "$knob_y"
sleep 0.3
xdotool mousedown 1
for _ in $(seq 20); do xdotool mousemove_relative -- 0 -1; sleep 0.03; done
sleep 0.3
xdotool mouseup 1
sleep 1

mkdir -p build/artifacts
import -window root "build/artifacts/jalv_$name.png"
echo "screen: build/artifacts/jalv_$name.png"
echo "jalv reported:"
grep -v '^$' "$work/jalv.log" | tail -40
