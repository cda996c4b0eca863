#!/usr/bin/env bash
# Shows an LV2 plug-in's panel in jalv.gtk3 under a JACK server with the dummy driver, plays a
# metronome into it, drags a knob up with the pointer as a user would, and prints what jalv
# reports of the plug-in's outputs before and after; a picture of the screen is left in
# build/artifacts/jalv_<name>.png.
# Usage: scripts/try-lv2-ui-in-jalv.sh [fxhush|fxjet|fxswirl|fxsqueeze] [knob x] [knob y] [pixels]
#   The default drags the gate's Threshold knob to the top (0 dB), above the clicks' peaks, so
#   the gate that opened on every click stays shut (its gate_state output stays 0).
#   Runs on the display in DISPLAY, or on a virtual one of its own when none is set; takes the
#   bundles from build/lv2, or from $FX_BUILD_DIR/lv2.
# Needs Debian's jalv, jackd2, xdotool, x11-utils and imagemagick (scripts/setup-debian.sh --try).
set -euo pipefail
cd "$(dirname "$0")/.."
name=${1:-fxhush}
knob_x=${2:-245}  # the gate's Threshold knob
knob_y=${3:-42}
pixels=${4:-160}
bundles=$(realpath "${FX_BUILD_DIR:-build}/lv2")
[ -f "$bundles/$name.lv2/manifest.ttl" ] || { echo "build the LV2 bundles first (cmake --build build)"; exit 1; }
source scripts/tryout-session.sh
needs jalv.gtk3 jackd jack_metro jack_connect xdotool xwininfo import

[ -n "${DISPLAY:-}" ] || start_virtual_display 1280x1024
# A JACK server and settings of this run only, so a user's own are left alone.
export JACK_DEFAULT_SERVER="fx-try-$$" JACK_NO_AUDIO_RESERVATION=1 HOME="$work"
jackd --no-realtime -d dummy -r 48000 -p 256 >"$work/jackd.log" 2>&1 &
pids+=($!)
sleep 1
jack_metro -b 240 -f 880 -D 100 >/dev/null 2>&1 &
pids+=($!)

LV2_PATH="$bundles" stdbuf -oL jalv.gtk3 --print-controls "urn:fx-plugin-family:$name" >"$work/jalv.log" 2>&1 &
pids+=($!)

# The panel: the innermost window of the panel's size inside jalv's window.
panel=""
for _ in $(seq 50); do
  panel=$(xwininfo -root -tree 2>/dev/null | awk '/ 567x(198|99)\+/ {w = $1} END {print w}')
  [ -n "$panel" ] && break
  sleep 0.2
done
[ -n "$panel" ] || { echo "no panel shown"; cat "$work/jalv.log"; exit 1; }
echo "panel: window $panel, $(xwininfo -id "$panel" | awk '/Width|Height|Map State/ {printf "%s ", $0}')"

client=$(jack_lsp | awk -F: '/:in_l$/ && !/^system/ {print $1; exit}')
jack_connect metro:240_bpm "$client:in_l"
jack_connect metro:240_bpm "$client:in_r"
sleep 2
# The values jalv printed from a line of its log on (the controls' first values, then the
# outputs at every update), each distinct one with the number of times it came; the peaks,
# which change at every update, left out.
outputs() { tr -d '\000' <"$work/jalv.log" | tail -n +"$1" | grep ' = ' | grep -v 'peak = ' | sort | uniq -c; }
echo "jalv printed before the drag:"
outputs 1

# Drag the knob up a pixel at a time, as a hand would.
xdotool mousemove --window "$panel" "$knob_x" "$knob_y"
sleep 0.3
xdotool mousedown 1
for _ in $(seq "$pixels"); do xdotool mousemove_relative -- 0 -1; sleep 0.02; done
sleep 0.3
xdotool mouseup 1
sleep 0.5
mark=$(($(wc -l <"$work/jalv.log") + 1))
sleep 2
echo "jalv printed after the drag:"
outputs "$mark"

mkdir -p build/artifacts
import -window root -crop 640x260+0+0 "build/artifacts/jalv_$name.png"
echo "screen: build/artifacts/jalv_$name.png"
