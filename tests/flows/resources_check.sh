#!/usr/bin/env bash
# The program and its resources folder: a missing, wrong or empty folder, or one that lacks core files, is
# named and ends the run with exit code 1; started from another folder without --resources, it finds its own.
# Usage: resources_check.sh PROGRAM RESOURCES WORK_FOLDER
set -u
program=$1 resources=$2 work=$3
rm -rf "$work" && mkdir -p "$work/empty" "$work/data" && touch "$work/file"
failures=0

expect() {  # expect CODE PATTERN -- ARGS...
    local code=$1 pattern=$2; shift 3
    local out; out=$("$program" --headless --frames 3 --data-dir "$work/data" "$@" 2>&1); local got=$?
    if [ "$got" -ne "$code" ] || ! grep -qF -- "$pattern" <<<"$out"; then
        echo "FAILED: $* -> exit $got (wanted $code), output:"; echo "$out" | tail -5
        failures=$((failures + 1))
    fi
}

expect 1 "looked for level/levels.txt in /nonexistent-roomvista" -- --resources /nonexistent-roomvista
expect 1 "looked for level/levels.txt in $work/file" -- --resources "$work/file"
expect 1 "looked for level/levels.txt in $work/empty" -- --resources "$work/empty"
cp -r "$resources" "$work/partial"
rm "$work/partial/images/img_game_candy.png" "$work/partial/fonts/fnt_common.fnt"
expect 1 "missing game file $work/partial/images/img_game_candy.png" -- --resources "$work/partial"
expect 1 "missing game file $work/partial/fonts/fnt_common.fnt" -- --resources "$work/partial"
(cd "$work/empty" && expect 0 "" --) || failures=$((failures + 1))

echo "$((6 - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
