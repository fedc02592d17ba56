#!/usr/bin/env bash
# Installs what is missing, builds, and runs the program's main job: with no arguments, the
# command-line conversion of the shipped example project into a G-code program; with arguments,
# the program with those arguments. With a display, the editor then opens the example project.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh default
exe=build/default/bin/vexograph
if [ $# -gt 0 ]; then
    exec "$exe" "$@"
fi
mkdir -p build/examples
out="build/examples/nameplate.nc"
"$exe" -QUIETCONVERT examples/nameplate.vxp "$out"
echo "G-code program written to $(pwd)/$out"
# With a display the editor then opens the example project.
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$exe" examples/nameplate.vxp
fi
