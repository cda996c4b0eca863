#!/usr/bin/env bash
# Cross-builds the four plug-ins and the small Windows host for x86_64, then runs the host on
# them under wine. Usage: run-host-smoke.sh <source dir> <work dir>
# Exits 77 (skipped) when the cross compiler, wine or a display is missing.
set -euo pipefail
src=$(cd "$1" && pwd)
mkdir -p "$2"
work=$(cd "$2" && pwd)
cxx=x86_64-w64-mingw32-g++-posix

for tool in "$cxx" wine wineserver; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done
if [ -z "${DISPLAY:-}" ]; then
  if ! command -v xvfb-run >/dev/null; then
    echo "skipped: no display and no xvfb-run"
    exit 77
  fi
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi

build="$work/win-x86_64"
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFX_TESTS=OFF -DFX_BENCH=OFF \
  -DCMAKE_TOOLCHAIN_FILE="$src/cmake/toolchains/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$build" --target fxjet fxswirl fxsqueeze fxhush
"$cxx" -std=c++17 -O1 -Wall -Wextra -I"$src/vst2" "$src/tests/gui_win32/WindowsHostSmoke.cpp" \
  -o "$work/WindowsHostSmoke.exe" -static -luser32 -lgdi32

# A wine prefix of the test's own, made on the first run; no Mono or Gecko prompts.
export WINEPREFIX="$work/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cd "$build/vst"
status=0
timeout 300 wine "$work/WindowsHostSmoke.exe" fxjet.dll fxswirl.dll fxsqueeze.dll fxhush.dll ||
  status=$?
# The prefix's server and desktop were started by this run; they end with it.
wineserver -k || true
exit "$status"
