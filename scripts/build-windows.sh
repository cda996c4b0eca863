#!/usr/bin/env bash
# Cross-builds the Windows plug-ins (32 and 64 bit) with mingw-w64 into build-win-<arch>/vst/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh --windows
for arch in x86_64 i686; do
  cmake -S . -B "build-win-$arch" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFX_TESTS=OFF -DFX_BENCH=OFF \
    -DCMAKE_TOOLCHAIN_FILE="cmake/toolchains/mingw-w64-$arch.cmake" "$@" >/dev/null
  cmake --build "build-win-$arch"
done
ls -l build-win-*/vst/
