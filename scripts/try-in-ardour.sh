#!/usr/bin/env bash
# Loads the four plug-ins into Ardour 7 without its window (ardour7-lua): scans them with
# Ardour's own scanner, puts them on a track of a new session, sets a parameter and rolls
# the transport for a moment. Needs Debian's ardour package (not installed by the setup).
set -euo pipefail
cd "$(dirname "$0")/.."
vst=$(realpath build/vst)
[ -d "$vst" ] || { echo "build the plug-ins first (scripts/demo.sh)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Ardour's settings and scan cache of this run only, so a user's own are neither read nor changed.
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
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
