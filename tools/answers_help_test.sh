#!/usr/bin/env bash
# usage: answers_help_test.sh FOLDER PROGRAM...
# Each program answers --help with its use on the standard output and succeeds, writing nothing; and ends a failure,
# such as arguments it does not take, with its message and a failing status, never by an uncaught exception; an
# option is never taken for the folder it writes into.
set -uo pipefail
folder=$1
shift
faults=0
fault() {
    echo "$1" >&2
    faults=$((faults + 1))
}

for program in "$@"; do
    name=$(basename "$program")
    rm -rf "$folder" && mkdir -p "$folder/cwd" "$folder/root"
    cd "$folder/cwd" || exit 1
    ORVAK_ROOT="$folder/root" timeout 60 "$program" --help > "$folder/out" 2> "$folder/err"
    status=$?
    [[ $status == 0 ]] || fault "$name --help ends with status $status"
    grep -q "^usage: $name" "$folder/out" || fault "$name --help prints no use: $(head -c 200 "$folder/out")"
    written=$(find "$folder/cwd" "$folder/root" -mindepth 1)
    [[ -z $written ]] || fault "$name --help wrote: $written"

    # With no display, and with an argument that no program takes.
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ORVAK_ROOT="$folder/root" \
        timeout 60 "$program" --nenhuma "$folder/none" /nonexistent/x > "$folder/out" 2> "$folder/err" < /dev/null
    status=$?
    [[ $status != 0 && $status != 124 ]] || fault "$name with arguments it does not take ends with status $status"
    [[ -s $folder/err ]] || fault "$name fails saying nothing"
    if grep -q "terminate called" "$folder/err"; then fault "$name ends by an uncaught exception"; fi

    # An option alone, where a program takes the folder it writes into: no folder of that name is made.
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ORVAK_ROOT="$folder/root" \
        timeout 60 "$program" --nenhuma > "$folder/out" 2> "$folder/err" < /dev/null
    status=$?
    [[ $status != 0 && $status != 124 ]] || fault "$name --nenhuma ends with status $status"
    written=$(find "$folder/cwd" -mindepth 1)
    [[ -z $written ]] || fault "$name --nenhuma wrote: $written"
    cd / || exit 1
done
rm -rf "$folder"
exit $((faults > 0))
