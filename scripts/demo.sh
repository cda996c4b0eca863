#!/usr/bin/env bash
# Builds everything (installing what is missing) and renders the bundled example clip through
# each of the four plug-ins with fxhost, into out/<plug-in>.wav; nothing in them clips.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build
scripts/render-demo.sh build out
echo "listen with any audio player, for example: aplay out/fxjet.wav"
