#!/usr/bin/env bash
# Installs what building and testing the plug-ins needs on Debian, skipping what is present.
# Usage: scripts/setup-debian.sh [--art] [--windows32] [--try]
#   --art        also the tools that re-render the artwork (Python imaging, fonts)
#   --try        also the hosts and tools the try-out scripts drive (Ardour 7, jalv, a JACK
#                server, pointer and screenshot tools)
#   --windows32  also 32-bit wine (adds the i386 architecture), so the tests run the 32-bit
#                Windows builds too; without it only the 64-bit ones run under wine
set -euo pipefail

packages=(cmake g++ ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libsndfile1-dev libx11-dev libxfixes-dev libpng-dev xvfb xauth python3)
packages+=(lv2-dev)  # the LV2 UI libraries build against its headers
# Real pointer input for the window tests.
packages+=(libxtst-dev)
packages+=(lilv-utils sordi)  # lv2info, lv2apply, lv2bench; lv2_validate's checker
# The Windows builds: cross compilers for both architectures, wine for 64-bit programs.
packages+=(g++-mingw-w64-x86-64-posix)
packages+=(g++-mingw-w64-i686-posix)
packages+=(wine wine64)
windows32=false
for arg in "$@"; do
  case "$arg" in
    --art) packages+=(python3-pil fonts-dejavu-core) ;;
    --windows) ;;  # the cross compilers and wine are always installed now
    --windows32) windows32=true; packages+=(wine32:i386) ;;
    --try) packages+=(ardour jalv jackd2 xdotool x11-utils imagemagick) ;;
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
if $windows32 && ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo[@]}" dpkg --add-architecture i386
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
