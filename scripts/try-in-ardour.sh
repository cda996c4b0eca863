#!/usr/bin/env bash
# Loads the four plug-ins into Ardour 7 without its window (ardour7-lua): scans them with
# Ardour's own scanner, puts them on a track of a new session, sets a parameter and rolls
# the transport for a moment. Needs Debian's ardour package (scripts/setup-debian.sh --try).
# Usage: scripts/try-in-ardour.sh [--lv2]
#   --lv2  the LV2 builds instead: each loaded by its URI on a track of its own fed by the
#          dummy backend's sine wave, a preset loaded, the control values, the reported latency
#          and the track's output level printed after the roll
# FX_BUILD_DIR names the build folder (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${FX_BUILD_DIR:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Ardour's settings and scan cache of this run only, so a user's own are neither read nor changed.
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"

if [ "${1:-}" = "--lv2" ]; then
  bundles=$(realpath "$build/lv2")
  [ -d "$bundles/fxjet.lv2" ] || { echo "build the plug-ins first (cmake --build $build)"; exit 1; }
  cat > "$work/try.lua" <<LUA
local backend = AudioEngine:set_backend("None (Dummy)", "", "")
backend:set_device_name("Sine Wave")
AudioEngine:start(false)
local s = create_session("$work/session", "fx", 48000)
assert(s, "no session")
local presets = {fxjet = "BAD TAPE", fxswirl = "WIDE SWIRLON", fxsqueeze = "Default", fxhush = "Default"}
local names = {"fxjet", "fxswirl", "fxsqueeze", "fxhush"}
local loaded = {}
for _, name in ipairs(names) do
  local t = s:new_audio_track(2, 2, nil, 1, name, ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true):front()
  t:input():connect(t:input():nth(0), "system:capture_1", nil)
  t:input():connect(t:input():nth(1), "system:capture_2", nil)
  t:monitoring_control():set_value(ARDOUR.MonitorChoice.MonitorInput, PBD.GroupControlDisposition.NoGroup)
  local p = ARDOUR.LuaAPI.new_plugin(s, "urn:fx-plugin-family:" .. name, ARDOUR.PluginType.LV2, "")
  if p:isnil() then
    print(name .. ": not loaded")
  else
    t:add_processor_by_index(p, 0, nil, true)
    local pl = p:to_insert():plugin(0)
    loaded[name] = {p = p, t = t}
    io.write(name .. ": loaded by URI, ports:")
    for i = 0, pl:parameter_count() - 1 do
      io.write(" " .. pl:parameter_label(i) .. (pl:parameter_is_input(i) and "" or " (out)"))
    end
    local preset = pl:preset_by_label(presets[name])
    print("; preset " .. presets[name] .. (preset and pl:load_preset(preset) and " loaded" or " not loaded"))
  end
end
s:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
ARDOUR.LuaAPI.usleep(2000000)
for _, name in ipairs(names) do
  local l = loaded[name]
  if l then
    local pl = l.p:to_insert():plugin(0)
    io.write(name .. " (latency " .. l.p:to_insert():signal_latency() .. "):")
    local control = 0
    for i = 0, pl:parameter_count() - 1 do
      if pl:parameter_is_input(i) and pl:parameter_label(i) ~= "Transport" and i >= 4 then
        io.write(" " .. pl:parameter_label(i) .. "=" ..
                 string.format("%.4g", ARDOUR.LuaAPI.get_plugin_insert_param(l.p:to_insert(), control, false)))
      end
      if pl:parameter_is_input(i) and i >= 4 then control = control + 1 end
    end
    local m = l.t:peak_meter()
    print(string.format("; output peak %.1f / %.1f dBFS", m:meter_level(0, ARDOUR.MeterType.MeterPeak),
                        m:meter_level(1, ARDOUR.MeterType.MeterPeak)))
  end
end
s:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
ARDOUR.LuaAPI.usleep(200000)
print("rolled " .. s:transport_sample() .. " samples")
close_session()
LUA
  # Only our bundles on the search path.
  LV2_PATH="$bundles" ardour7-lua "$work/try.lua" 2>&1 | grep -v 'Falling back'
  exit 0
fi

vst=$(realpath "$build/vst")
[ -d "$vst" ] || { echo "build the plug-ins first (scripts/demo.sh)"; exit 1; }
for plugin in "$vst"/*.so; do
  LD_LIBRARY_PATH=/usr/lib/ardour7 /usr/lib/ardour7/ardour-vst-scanner "$plugin" | grep -E 'Found|rror' || true
done
cat > "$work/try.lua" <<LUA
local s = create_session("$work/session", "fx", 48000)
assert(s, "no session")
for p in ARDOUR.LuaAPI.list_plugins():iter() do end
local t = s:new_audio_track(2, 2, nil, 1, "fx", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true):front()
for _, name in ipairs({"fxjet", "fxswirl", "fxsqueeze", "fxhush"}) do
  local p = ARDOUR.LuaAPI.new_plugin(s, name, ARDOUR.PluginType.LXVST, "")
  if p:isnil() then
    print(name .. ": not loaded")
  else
    t:add_processor_by_index(p, 0, nil, true)
    ARDOUR.LuaAPI.set_processor_param(p, 3, 0.8)
    print(name .. ": loaded, " .. p:to_insert():plugin(0):parameter_count() .. " parameters")
  end
end
s:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
ARDOUR.LuaAPI.usleep(1500000)
s:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
ARDOUR.LuaAPI.usleep(200000)
print("rolled " .. s:transport_sample() .. " samples")
close_session()
LUA
LXVST_PATH="$vst" ardour7-lua "$work/try.lua" 2>&1 | grep -v 'Falling back'
