#!/usr/bin/env bash
# Prints the centre-line quality figures: the round trip on two shipped Hershey faces (mean and
# largest distances, worst glyphs) and the overlap of centre lines drawn with the stem width with
# FreeType's rendering for the regular faces of fonts-dejavu-core, fonts-liberation2,
# fonts-noto-core and fonts-freefont-ttf (faces not installed are skipped). The tests check the
# same figures against their thresholds; this shows the numbers.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default --target centre_line_report vexo_shipped_fonts -j "$(nproc)"
build/default/tests/centre_line_report round-trip
build/default/tests/centre_line_report overlap
