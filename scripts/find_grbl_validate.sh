#!/usr/bin/env bash
# Prints the folder of GRBL's validator (grbl-validate, with grbl-check and its build script), which
# lives outside the repository in ../shared/tools: beside this checkout, beside the repository it
# was cloned from, beside the main checkout of a worktree, or in /work/shared. Prints nothing when
# none is found.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
candidates=("$root/../shared/tools/grbl-validate")
if origin="$(git -C "$root" config --get remote.origin.url 2>/dev/null)" && [ -d "$origin" ]; then
    candidates+=("$origin/../shared/tools/grbl-validate")
fi
if common="$(git -C "$root" rev-parse --path-format=absolute --git-common-dir 2>/dev/null)"; then
    candidates+=("$(dirname "$common")/../shared/tools/grbl-validate")
fi
candidates+=("/work/shared/tools/grbl-validate")
for folder in "${candidates[@]}"; do
    if [ -x "$folder/grbl-check" ] && [ -x "$folder/build" ]; then
        (cd "$folder" && pwd)
        exit 0
    fi
done
