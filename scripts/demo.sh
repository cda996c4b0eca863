#!/usr/bin/env bash
# Builds everything (installing what is missing) and renders the bundled example clip through
# each of the four plug-ins with fxhost, into out/<plug-in>.wav.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build
mkdir -p out
for plugin in build/vst/*.so; do
  name=$(basename "$plugin" .so)
  build/bin/fxhost render "$plugin" examples/plucks.wav "out/$name.wav" --tail 2
  echo "rendered out/$name.wav through $name"
done
