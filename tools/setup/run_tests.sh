#!/usr/bin/env bash
# Builds the debug configuration and runs every test headless (no screen or sound card needed).
set -euo pipefail
cd "$(dirname "$0")/../.."
export JAVA_HOME=/usr/lib/jvm/java-17-openjdk-amd64
cmake --preset debug -DROOMVISTA_STRICT=ON
cmake --build --preset debug
log=$(mktemp)
ctest --preset debug 2>&1 | tee "$log"
# The asset tools' own tests, and every asset the code names must exist.
/usr/bin/python3 -m unittest discover -s tools/tests
/usr/bin/python3 tools/check_assets.py
/usr/bin/python3 tools/run_layouts.py --check
/usr/bin/python3 tools/check_levels.py
# Every shipped level is won by autoplay in at least 12 of seeds 1 to 20 (the runs in parallel, by the
# optimised game: about 0.35 s of processor time a run).
cmake --preset release && cmake --build --preset release --target roomvista
/usr/bin/python3 tools/level_winrate.py --binary build/release/host/roomvista --seeds 20 --min-wins 12
/usr/bin/python3 tools/check_layers.py
# The same tests under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer.
bash tools/setup/run_sanitized_tests.sh
# Every reader of outside data survives a short fuzz run.
bash tools/setup/run_fuzz.sh "${FUZZ_SECONDS:-15}"
# The game killed by SIGKILL at random moments while it wins levels: the store stays sound and keeps every
# flushed value.
/usr/bin/python3 tools/killtest.py --runs "${KILL_RUNS:-10}" --seed 1 --game build/debug/host/roomvista
# The test count, last, for whoever reads only the end of the run.
grep -E 'tests passed|tests failed' "$log" | tail -1
