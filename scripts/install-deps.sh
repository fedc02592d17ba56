#!/usr/bin/env bash
# Installs exactly the Debian 12 packages that are missing for building, testing and running.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    gcc make # GRBL's validator (../shared/tools/grbl-validate) for the machine-profile tests
    qt6-base-dev qt6-svg-dev libgl-dev
    libfreetype-dev libfontconfig-dev libcsv-dev
    libboost-dev libpolyclipping-dev
    libgtest-dev googletest libgmock-dev libbenchmark-dev
    hershey-fonts-data
    fonts-dejavu-core fonts-cantarell
    fonts-liberation2 fonts-noto-core fonts-freefont-ttf
    python3 python3-ezdxf
    linuxcnc-uspace
    poppler-utils
)
if [ "${VEXO_WITH_CI:-0}" = 1 ]; then
    packages+=(clang-format)
fi
if [ "${VEXO_WITH_FUZZ:-0}" = 1 ]; then
    packages+=(clang libclang-rt-dev)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]}" >&2
    echo "Run: sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
