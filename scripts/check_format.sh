#!/usr/bin/env bash
# Fails when a C++ file of the project is not formatted as .clang-format says; names each file.
set -euo pipefail
cd "$(dirname "$0")/.."
find src tests bench tools \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
    xargs -0 clang-format --dry-run -Werror
echo "format: every C++ file follows .clang-format"
