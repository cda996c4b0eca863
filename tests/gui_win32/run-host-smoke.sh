#!/usr/bin/env bash
# Cross-builds the four plug-ins and the small Windows host, then runs the host on them under
# wine: for x86_64, and for i686 where this wine runs 32-bit programs.
# Usage: run-host-smoke.sh <source dir> <work dir>
# Exits 77 (skipped) when the cross compiler, wine or a display is missing.
set -euo pipefail
src=$(cd "$1" && pwd)
mkdir -p "$2"
work=$(cd "$2" && pwd)

for tool in x86_64-w64-mingw32-g++-posix wine wineserver; do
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

# A wine prefix of this run's own: a prefix made by another wine installation (one without
# 32-bit support, say) may not start at all. No Mono or Gecko prompts.
prefix=$(mktemp -d)
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The prefix's server and desktop are started by this run and end with it.
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$prefix"' EXIT

status=0
for arch in x86_64 i686; do
  cxx="$arch-w64-mingw32-g++-posix"
  if ! command -v "$cxx" >/dev/null; then
    echo "$arch: skipped, $cxx is not installed"
    continue
  fi
  if [ "$arch" = i686 ]; then
    echo 'int main() { return 0; }' | "$cxx" -x c++ - -o "$work/probe-$arch.exe" -static
    if ! wine "$work/probe-$arch.exe" >/dev/null 2>&1; then
      echo "$arch: skipped, this wine runs no 32-bit programs"
      continue
    fi
  fi
  build="$work/win-$arch"
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFX_TESTS=OFF -DFX_BENCH=OFF \
    -DCMAKE_TOOLCHAIN_FILE="$src/cmake/toolchains/mingw-w64-$arch.cmake" >/dev/null
  cmake --build "$build" --target fxjet fxswirl fxsqueeze fxhush
  "$cxx" -std=c++17 -O1 -Wall -Wextra -I"$src/vst2" "$src/tests/gui_win32/WindowsHostSmoke.cpp" \
    -o "$work/WindowsHostSmoke-$arch.exe" -static -luser32 -lgdi32
  echo "== $arch"
  (cd "$build/vst" &&
   timeout 300 wine "$work/WindowsHostSmoke-$arch.exe" fxjet.dll fxswirl.dll fxsqueeze.dll fxhush.dll) ||
    status=1
done
exit "$status"
