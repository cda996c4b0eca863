#!/usr/bin/env bash
# Everything the Windows host checks of one test run share, made once: both Windows builds of
# the plug-ins, the small Windows host for each architecture, a fresh wine prefix, and the
# wine loaders that run this machine's 64-bit and (where installed) 32-bit programs, written
# to <work dir>/wine.env.
# Usage: prepare-windows-host.sh <source dir> <work dir>
# Exits 77 (skipped) when the cross compilers or wine are missing, unless FX_REQUIRE_WINDOWS=1
# (as scripts/test.sh sets it): then that is a failure.
set -euo pipefail
src=$(cd "$1" && pwd)
mkdir -p "$2"
work=$(cd "$2" && pwd)
here="$src/tests/gui_win32"
. "$here/wine-tools.sh"
rm -f "$work/wine.env"

missing() {
  echo "$1"
  if [ "${FX_REQUIRE_WINDOWS:-0}" = 1 ]; then
    echo "FX_REQUIRE_WINDOWS=1: the Windows builds must be tested here (scripts/setup-debian.sh installs them)"
    exit 1
  fi
  echo "skipped"
  exit 77
}
for arch in x86_64 i686; do
  command -v "$(mingw_cxx "$arch")" >/dev/null || missing "$(mingw_cxx "$arch") is not installed"
done
server=$(find_wineserver) || missing "wineserver is not installed"

started=$(date +%s)
# The builds take longest; the host programs and the prefix are made meanwhile.
"$src/scripts/build-windows.sh" --out "$work" --no-setup >"$work/build.log" 2>&1 &
build=$!

for arch in x86_64 i686; do
  cxx=$(mingw_cxx "$arch")
  echo 'int main() { return 42; }' | "$cxx" -x c++ - -o "$work/probe-$arch.exe" -static
  "$cxx" -std=c++17 -O1 -Wall -Wextra -Wconversion -msse2 -mfpmath=sse -I"$src/vst2" \
    "$here/WindowsHostSmoke.cpp" "$here/SmokeAudio.cpp" -o "$work/WindowsHostSmoke-$arch.exe" \
    -static -luser32 -lgdi32
done

# A prefix of this run's own, made without a display: a prefix left by another wine
# installation (one without 32-bit support, say) may not start at all.
prefix="$work/wineprefix"
wineserver_of_prefix() { WINEPREFIX="$prefix" "$server" "$@" >/dev/null 2>&1 || true; }
[ -d "$prefix" ] && wineserver_of_prefix -k
rm -rf "$prefix"
wine_environment "$prefix"
wine64=$(DISPLAY= find_wine x86_64 "$work/probe-x86_64.exe") || {
  wait "$build" || true
  missing "no wine here runs 64-bit Windows programs"
}
wine32=$(DISPLAY= find_wine i686 "$work/probe-i686.exe") || wine32=""
wineserver_of_prefix -w
echo "wine prefix and loaders ready after $(( $(date +%s) - started )) s"

if ! wait "$build"; then
  cat "$work/build.log"
  echo "the Windows builds failed"
  exit 1
fi
ls -l "$work"/win-*/vst/*.dll
printf 'wine64=%q\nwine32=%q\nwineserver=%q\nprefix=%q\n' "$wine64" "$wine32" "$server" "$prefix" >"$work/wine.env"
echo "64-bit programs run with $wine64"
echo "32-bit programs: ${wine32:-none (scripts/setup-debian.sh --windows32 installs 32-bit wine)}"
echo "ready after $(( $(date +%s) - started )) s"
