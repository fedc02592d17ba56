#!/usr/bin/env bash
# Runs every libFuzzer target for the given number of seconds each (default 60), starting from the
# seed corpus in tests/fuzz/corpus/<name>. New inputs go to build/fuzz/corpus/<name>, crashes to
# build/fuzz/crashes/. Build first: VEXO_WITH_FUZZ=1 scripts/install-deps.sh && scripts/build.sh fuzz
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
status=0
mkdir -p build/fuzz/crashes
for target in build/fuzz/tests/fuzz/*_fuzz; do
    name="$(basename "$target" _fuzz)"
    mkdir -p "build/fuzz/corpus/$name"
    # libFuzzer stops at a corpus folder that does not exist, so only existing seeds are passed.
    seeds=()
    if [ -d "tests/fuzz/corpus/$name" ]; then
        seeds=("tests/fuzz/corpus/$name")
    fi
    echo "== $name ($seconds s)"
    if ! "$target" -max_total_time="$seconds" -artifact_prefix=build/fuzz/crashes/ \
        "build/fuzz/corpus/$name" "${seeds[@]}" 2>"build/fuzz/$name.log"; then
        echo "$name failed: see build/fuzz/$name.log and build/fuzz/crashes/" >&2
        status=1
    fi
    grep -E "^#[0-9]+ +DONE|^Done" "build/fuzz/$name.log" || true
done
exit "$status"
