#!/usr/bin/env bash
# Runs the small Windows host on the Windows build of the four plug-ins under wine, for one
# architecture, after the Linux build has rendered the reference samples it compares with.
# Usage: run-host-smoke.sh <arch> <work dir> <render-reference> <fxjet.so> <other .so>...
# The work dir is the one prepare-windows-host.sh made. Exits 77 (skipped) when it found no
# wine, or none for 32-bit programs, unless FX_REQUIRE_WINDOWS=1 asks for the 64-bit run.
set -euo pipefail
arch=$1
work=$(cd "$2" && pwd)
render=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-tools.sh"

if [ ! -f "$work/wine.env" ]; then
  echo "no Windows host was prepared (see gui_win32_prepare)"
  [ "${FX_REQUIRE_WINDOWS:-0}" = 1 ] && [ "$arch" = x86_64 ] && exit 1
  echo "skipped"
  exit 77
fi
wine64="" wine32="" wineserver="" prefix=""
. "$work/wine.env"
loader=$wine64
if [ "$arch" = i686 ]; then
  loader=$wine32
  if [ -z "$loader" ]; then
    echo "skipped: this wine runs no 32-bit programs (scripts/setup-debian.sh --windows32 adds them)"
    exit 77
  fi
fi
if [ -z "${DISPLAY:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "skipped: no display and no xvfb-run"; exit 77; }
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$arch" "$work" "$render" "$@"
fi

vst="$work/win-$arch/vst"
rm -rf "$vst/reference"
mkdir -p "$vst/reference"
"$render" "$vst/reference" "$@"

wine_environment "$prefix"
export WINELOADER="$loader"
# The prefix's server, and the desktop it starts on this display, end with this run.
trap '"$wineserver" -k >/dev/null 2>&1 || true' EXIT
dlls=()
for so in "$@"; do dlls+=("$(basename "${so%.*}").dll"); done
echo "== $arch, $loader"
cd "$vst"
timeout 300 "$loader" "$work/WindowsHostSmoke-$arch.exe" reference "${dlls[@]}"
