#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
packages=(
    cmake ninja-build pkg-config g++ clang libclang-rt-14-dev
    libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libpugixml-dev libpng-dev
    libzip-dev zipcmp zipmerge ziptool libssl-dev libstb-dev librsvg2-dev librsvg2-bin
    libmp3lame-dev lame libfreetype-dev fonts-linuxlibertine python3
    googletest libgtest-dev libgmock-dev libbenchmark-dev
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
