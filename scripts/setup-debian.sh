#!/usr/bin/env bash
# Installs what building and testing the plug-ins needs on Debian, skipping what is present.
# Usage: scripts/setup-debian.sh [--art] [--windows]
#   --art      also the tools that re-render the artwork (Python imaging, fonts)
#   --windows  also the mingw-w64 cross compilers for the Windows builds
set -euo pipefail

packages=(cmake g++ ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libsndfile1-dev libx11-dev libxfixes-dev libpng-dev xvfb xauth python3)
packages+=(lv2-dev)  # the LV2 UI libraries build against its headers
for arg in "$@"; do
  case "$arg" in
    --art) packages+=(python3-pil fonts-dejavu-core) ;;
    --windows) packages+=(g++-mingw-w64-x86-64 g++-mingw-w64-i686) ;;
    *) echo "setup-debian.sh: unknown option $arg" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
