#!/usr/bin/env bash
# Draws the pictures of the documentation from the running program, without a display:
# docs/main-window.png (also in the manual) shows the main window with the example project,
# docs/main-window-help.png the help window it opens.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build build/default --target screenshot_main_window -j "$(nproc)"
mkdir -p docs
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
XDG_CONFIG_HOME="$config" QT_QPA_PLATFORM=offscreen \
    build/default/tools/screenshot_main_window docs/main-window.png examples/nameplate.vxp
# The manual shows the same picture.
cp docs/main-window.png manuals/main-window.png
echo "Written: docs/main-window.png, docs/main-window-help.png and manuals/main-window.png"
