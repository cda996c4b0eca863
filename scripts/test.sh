#!/usr/bin/env bash
# Builds everything and runs every test, twice: a normal build, then one with AddressSanitizer
# and UndefinedBehaviorSanitizer. The window tests run under a virtual X display. The normal
# run also cross-builds the Windows plug-ins and runs them in a Windows host under wine.
# Usage: scripts/test.sh [--quick]   (--quick: the normal build only)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh

jobs=$(nproc 2>/dev/null || echo 2)
# The Windows builds (both architectures, cross-built) and their 64-bit host check under wine
# run on every run: missing tools are a failure here, not a skip.
export FX_REQUIRE_WINDOWS=1
run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DFX_BENCH=OFF "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

run_suite build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ "${1:-}" != "--quick" ]; then
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  run_suite build-sanitize -DCMAKE_BUILD_TYPE=Debug -DFX_SANITIZE=ON
fi
echo "All tests passed."
