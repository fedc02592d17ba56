#!/usr/bin/env bash
# Draws the pictures of the documentation from the running program, without a display:
# docs/main-window.png (also in the manual) shows the main window with the example project,
# docs/main-window-help.png the help window it opens, manuals/font-samples.png accented names in
# three shipped fonts.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build build/default --target screenshot_main_window draw_alignment_picture \
    font_sample -j "$(nproc)"
mkdir -p docs
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
XDG_CONFIG_HOME="$config" QT_QPA_PLATFORM=offscreen \
    build/default/tools/screenshot_main_window docs/main-window.png examples/nameplate.vxp
# The manual shows the same picture, and the alignment codes of project files.
cp docs/main-window.png manuals/main-window.png
QT_QPA_PLATFORM=offscreen build/default/tools/draw_alignment_picture build/default/bin \
    manuals/alignment.png
# The manual's picture of accented names in three of the shipped faces.
fonts=build/default/bin/Fonts
QT_QPA_PLATFORM=offscreen build/default/tools/font_sample manuals/font-samples.png 640 \
    "Müller Café Straße Øre" "$fonts/simplex_sans.chr" "$fonts/triplex_roman.chr" \
    "$fonts/script_bold.chr"
echo "Written: docs/main-window.png, docs/main-window-help.png, manuals/main-window.png," \
    "manuals/alignment.png and manuals/font-samples.png"
