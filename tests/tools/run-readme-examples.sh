#!/usr/bin/env bash
# Runs the README's fxhost examples as written: every indented line of its fxhost section and
# every other indented line that calls build/bin/fxhost, from a scratch folder laid out like
# the source tree after a build (build/, examples/). Fails on the first that fails.
# Usage: run-readme-examples.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1
build=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
ln -s "$build" "$scratch/build"
ln -s "$src/examples" "$scratch/examples"
mapfile -t commands < <(awk '
  /^## / { section = $0 }
  /^    / && (section == "## fxhost" || /build\/bin\/fxhost/) { sub(/^    /, ""); print }
' "$src/README.md")
[ ${#commands[@]} -gt 0 ] || { echo "no fxhost example in the README"; exit 1; }
cd "$scratch"
for command in "${commands[@]}"; do
  echo "+ $command"
  bash -euo pipefail -c "$command" >/dev/null
done
echo "${#commands[@]} README commands ran"
