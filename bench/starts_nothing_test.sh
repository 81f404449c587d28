#!/usr/bin/env bash
# usage: starts_nothing_test.sh BENCHMARK FOLDER [ARGUMENTS...]
# Runs a benchmark with a stand-in for the desktop's viewer first on the search path, and fails if it was started.
set -euo pipefail
benchmark=$1
folder=$2
shift 2

rm -rf "$folder"
mkdir -p "$folder/bin"
printf '#!/bin/sh\necho "$@" >> "%s/started"\n' "$folder" > "$folder/bin/xdg-open"
chmod +x "$folder/bin/xdg-open"
PATH="$folder/bin:$PATH" "$benchmark" "$folder/run" "$@" > /dev/null
if [[ -e $folder/started ]]; then
    echo "the benchmark opened on the desktop:" >&2
    cat "$folder/started" >&2
    exit 1
fi
rm -rf "$folder"
