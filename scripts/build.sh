#!/usr/bin/env bash
# Configures and builds one preset (default: "default"). In CI warnings are errors.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
extra=()
if [ -n "${CI:-}" ]; then
    extra+=(-DVEXO_WERROR=ON)
fi
cmake --preset "$preset" "${extra[@]}" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
