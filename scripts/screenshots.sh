#!/usr/bin/env bash
# Draws the pictures of the documentation from the running program, without a display:
# docs/main-window.png (also in the manual) shows the main window with the example project,
# docs/main-window-help.png the help window it opens.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build build/default --target screenshot_main_window draw_alignment_picture -j "$(nproc)"
mkdir -p docs
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
XDG_CONFIG_HOME="$config" QT_QPA_PLATFORM=offscreen \
    build/default/tools/screenshot_main_window docs/main-window.png examples/nameplate.vxp
# The manual shows the same picture, and the alignment codes of project files.
cp docs/main-window.png manuals/main-window.png
QT_QPA_PLATFORM=offscreen build/default/tools/draw_alignment_picture build/default/bin \
    manuals/alignment.png
echo "Written: docs/main-window.png, docs/main-window-help.png, manuals/main-window.png and" \
    "manuals/alignment.png"
