#!/usr/bin/env bash
# Cross-builds the Windows plug-ins with mingw-w64, 32 and 64 bit side by side, into
# build-win-<arch>/vst/ (or <dir>/win-<arch>/vst/ with --out <dir>).
# Usage: scripts/build-windows.sh [--out <dir>] [--no-setup] [cmake options...]
#   --no-setup  do not run scripts/setup-debian.sh first (the tests have run it already)
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
prefix="$src/build-win-"
setup=true
while [ $# -gt 0 ]; do
  case "$1" in
    --out) mkdir -p "$2"; prefix="$(cd "$2" && pwd)/win-"; shift 2 ;;
    --no-setup) setup=false; shift ;;
    *) break ;;
  esac
done
$setup && "$src/scripts/setup-debian.sh"

# Both architectures at once, each with half the machine.
jobs=$(( ($(nproc 2>/dev/null || echo 2) + 1) / 2 ))
pids=()
for arch in x86_64 i686; do
  (
    cmake -S "$src" -B "$prefix$arch" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFX_TESTS=OFF -DFX_BENCH=OFF \
      -DCMAKE_TOOLCHAIN_FILE="$src/cmake/toolchains/mingw-w64-$arch.cmake" "$@" >/dev/null
    cmake --build "$prefix$arch" -j "$jobs" | sed "s/^/$arch: /"
  ) &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
[ "$status" -eq 0 ] || { echo "build-windows.sh: a Windows build failed" >&2; exit 1; }
ls -l "$prefix"*/vst/*.dll
