#!/usr/bin/env bash
# Records a knob drag as automation in Ardour 7's window, as a user would: a session with the
# flanger on a track whose Mix automation lane is in Touch (or Latch) mode is made without the
# window (ardour7-lua), then opened in Ardour under a virtual display on a JACK server with the
# dummy driver; the plug-in's own panel is opened from the mixer strip, the transport rolled,
# the Mix knob dragged up and back with the pointer, the transport stopped and the session
# saved. Prints the Mix lane's mode and the automation events the saved session holds for it.
# Usage: scripts/try-touch-in-ardour.sh [touch|latch] [lv2|vst]   (default: touch lv2)
#   A picture of the screen during the drag is left in build/artifacts/ardour_<mode>_<format>.png.
# Needs Debian's ardour, jackd2, xvfb, xdotool, x11-utils and imagemagick (scripts/setup-debian.sh
# --try). FX_BUILD_DIR names the build folder (default build). A try-out tool: the screen
# positions below are those of a fresh Ardour 7.3 configuration on a 1600x1000 screen.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-touch}
format=${2:-lv2}
case "$mode" in touch) state=Touch ;; latch) state=Latch ;; *) echo "mode: touch or latch"; exit 1 ;; esac
build=${FX_BUILD_DIR:-build}
case "$format" in
  lv2) plugins=$(realpath "$build/lv2"); kind=LV2; id=urn:fx-plugin-family:fxjet; 
       [ -d "$plugins/fxjet.lv2" ] || { echo "build the plug-ins first (cmake --build $build)"; exit 1; } ;;
  vst) plugins=$(realpath "$build/vst"); kind=LXVST; id=fxjet; 
       [ -f "$plugins/fxjet.so" ] || { echo "build the plug-ins first (cmake --build $build)"; exit 1; } ;;
  *) echo "format: lv2 or vst"; exit 1 ;;
esac
source scripts/tryout-session.sh
needs ardour ardour7-lua jackd Xvfb xdotool xwininfo import

start_virtual_display 1600x1000
# A JACK server, Ardour settings and scan cache of this run only, so a user's own are left alone.
export JACK_DEFAULT_SERVER="fx-touch-$$" JACK_NO_AUDIO_RESERVATION=1 HOME="$work"
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
# Only the plug-in of the format tried on the search path.
if [ "$format" = lv2 ]; then export LV2_PATH="$plugins"; else export LXVST_PATH="$plugins"; fi
# A long client timeout, so that a busy machine does not drop Ardour from the server.
jackd --no-realtime -t 10000 -d dummy -r 48000 -p 1024 >"$work/jackd.log" 2>&1 &
pids+=($!)
sleep 1
# Ardour's first-run wizard skipped and its engine set to the JACK server above, so that the
# session opens without a dialog.
mkdir -p "$XDG_CONFIG_HOME/ardour7"
touch "$XDG_CONFIG_HOME/ardour7/.a7"
cat > "$XDG_CONFIG_HOME/ardour7/config" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <Config>
    <Option name="try-autostart-engine" value="1"/>
  </Config>
  <Extra>
    <AudioMIDISetup>
      <EngineStates>
        <State backend="JACK" driver="" device="" input-device="" output-device="" sample-rate="48000" buffer-size="1024" n-periods="0" input-latency="0" output-latency="0" lm-input="" lm-output="" active="1" use-buffered-io="0" midi-option="" lru="1">
          <MIDIDevices/>
        </State>
      </EngineStates>
    </AudioMIDISetup>
  </Extra>
</Ardour>
XML

if [ "$format" = vst ]; then
  LD_LIBRARY_PATH=/usr/lib/ardour7 /usr/lib/ardour7/ardour-vst-scanner "$plugins/fxjet.so" >/dev/null 2>&1 || true
fi
cat > "$work/make.lua" <<LUA
AudioEngine:set_backend("JACK", "", "")
AudioEngine:start(false)
local s = create_session("$work/session", "fx", 48000)
assert(s, "no session")
for p in ARDOUR.LuaAPI.list_plugins():iter() do end
local t = s:new_audio_track(2, 2, nil, 1, "jet", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true):front()
local p = ARDOUR.LuaAPI.new_plugin(s, "$id", ARDOUR.PluginType.$kind, "")
assert(not p:isnil(), "fxjet not loaded")
t:add_processor_by_index(p, 0, nil, true)
local pi = p:to_insert()
local pl = pi:plugin(0)
local mix = -1
for i = 0, pl:parameter_count() - 1 do
  -- Found by its control's name (a VST 2 parameter's label is its unit).
  if pl:parameter_is_input(i) and pl:parameter_is_control(i) then
    local c = pi:to_automatable():automation_control(Evoral.Parameter(ARDOUR.AutomationType.PluginAutomation, 0, i), false)
    if not c:isnil() and c:name() == "Mix" then mix = i end
  end
end
-- Ardour 7 names the VST 2 build's controls "Unknown" here: the flanger's Mix is its parameter 6.
if mix < 0 and "$format" == "vst" then mix = 6 end
assert(mix >= 0, "no Mix parameter")
local ac = pi:to_automatable():automation_control(Evoral.Parameter(ARDOUR.AutomationType.PluginAutomation, 0, mix), true)
ac:set_automation_state(ARDOUR.AutoState.$state)
print("mix-parameter " .. mix)
s:save_state("", false, false, false, false, false)
close_session()
LUA
# On a busy machine Ardour's JACK client now and then fails to start: tried three times.
mix=""
for _ in 1 2 3; do
  rm -rf "$work/session"
  ardour7-lua "$work/make.lua" >"$work/make.log" 2>&1 || true
  mix=$(awk '/^mix-parameter/ {print $2}' "$work/make.log")
  [ -n "$mix" ] && break
done
[ -n "$mix" ] || { echo "no session made:"; grep -v 'Falling back' "$work/make.log" | tail -20; exit 1; }

ardour -n -a "$work/session/fx.ardour" >"$work/ardour.log" 2>&1 &
ardour_pid=$!
pids+=($ardour_pid)
window() { xwininfo -root -tree 2>/dev/null | awk -v pat="$1" '$0 ~ pat {print $1; exit}'; }
for _ in $(seq 100); do
  [ -n "$(window '"fx - Ardour"')" ] && break
  sleep 0.3
done
[ -n "$(window '"fx - Ardour"')" ] || { echo "Ardour's window did not open"; tail -20 "$work/ardour.log"; exit 1; }
sleep 3
# Dialogs that may stand in the way (a changed I/O device) are answered with Return.
xdotool key Return 2>/dev/null || true
sleep 1

# The mixer (Mix button at the top right), then a double click on the plug-in in the strip.
xdotool mousemove 1326 72 click 1
sleep 2
xdotool mousemove 332 207 click --repeat 2 --delay 80 1
# The panel: the window of the panel's size inside the plug-in's window.
panel=""
for _ in $(seq 50); do
  panel=$(xwininfo -root -tree 2>/dev/null | awk '/"jet: fxjet/ {on = 1} on && / 567x198\+/ {print $1; exit}')
  [ -n "$panel" ] && break
  sleep 0.2
done
[ -n "$panel" ] || { echo "no panel shown"; mkdir -p build/artifacts; import -window root build/artifacts/ardour_nopanel.png; exit 1; }

# Roll (Play button), drag the Mix knob up and back down a pixel at a time, stop.
xdotool mousemove 157 43 click 1
sleep 1.5
xdotool mousemove --window "$panel" 106 40
sleep 0.3
xdotool mousedown 1
for _ in $(seq 60); do xdotool mousemove_relative -- 0 -1; sleep 0.02; done
sleep 0.5
mkdir -p build/artifacts
import -window root "build/artifacts/ardour_${mode}_$format.png"
for _ in $(seq 60); do xdotool mousemove_relative -- 0 1; sleep 0.02; done
sleep 0.3
xdotool mouseup 1
sleep 1.5
kill -0 "$ardour_pid" 2>/dev/null || { echo "Ardour died during the drag"; tail -20 "$work/ardour.log"; exit 1; }
xdotool mousemove 157 43 click 1
sleep 1
# Save (Ctrl+S in the mixer window).
xdotool mousemove 700 500 click 1
sleep 0.3
xdotool key ctrl+s
sleep 2
kill -0 "$ardour_pid" 2>/dev/null || { echo "Ardour died"; tail -20 "$work/ardour.log"; exit 1; }

# The saved Mix lane: its mode and events (time value), summed up.
awk -v id="parameter-$mix" '
  $0 ~ "automation-id=\"" id "\"" {on = 1; match($0, /state="[A-Za-z]+"/); st = substr($0, RSTART + 7, RLENGTH - 8); next}
  on && /<\/events>/ {exit}
  on {sub(/.*<events>/, ""); if (NF == 2) {n++; if (n == 1 || $2 < lo) lo = $2; if (n == 1 || $2 > hi) hi = $2; if (n == 1) first = $0; last = $0}}
  END {printf "'"$format"' fxjet, Mix lane in %s: %d automation events recorded", st, n;
       if (n) printf ", values %s..%s (first %s, last %s)", lo, hi, first, last; print ""}
' "$work/session/fx.ardour"
