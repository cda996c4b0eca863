#!/usr/bin/env bash
# Renders the bundled example clip through each of the four plug-ins of a build into
# OUT/<plug-in>.wav, and fails if any render clips.
# Usage: scripts/render-demo.sh [BUILD_DIR [OUT_DIR]]   (defaults: build, out)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-out}
mkdir -p "$out"
# The gate doubles its output at the panel's 0 dB, which would clip the clip's loudest plucks:
# its gain at -6 dB (0.5667 on the knob) gives the clip back at its own level.
declare -A options=([fxhush]="--param 3=0.5667")
status=0
for plugin in "$build"/vst/*.so; do
  name=$(basename "$plugin" .so)
  # shellcheck disable=SC2086 # the options are words
  report=$("$build/bin/fxhost" render "$plugin" examples/plucks.wav "$out/$name.wav" --tail 2 ${options[$name]:-} 2>&1 |
           sed 's/^fxhost: note: //' | paste -sd ';' | sed 's/;/; /g')
  echo "rendered $out/$name.wav through $name: $report"
  case $report in *warning*) status=1 ;; esac
done
exit $status
