#!/usr/bin/env bash
# Builds the "asan" preset (AddressSanitizer + UndefinedBehaviorSanitizer, leak checks on) and runs every
# test under it. The sanitizer environment is the "asan" test preset's: leak reports from third-party
# libraries are suppressed by tests/sanitizer/lsan.supp, and Mesa's GL libraries are preloaded so that
# unloading them at exit does not turn their still-held memory into false leaks.
# Usage: run_sanitized_tests.sh [extra ctest arguments, e.g. -R Board]
set -euo pipefail
cd "$(dirname "$0")/../.."
export JAVA_HOME=/usr/lib/jvm/java-17-openjdk-amd64
for lib in /usr/lib/x86_64-linux-gnu/libEGL_mesa.so.0 /usr/lib/x86_64-linux-gnu/dri/swrast_dri.so; do
  [ -e "$lib" ] || echo "sanitized: $lib missing: GL tests will show Mesa's false leaks (install libgl1-mesa-dri)"
done
start=$SECONDS
cmake --preset asan -DROOMVISTA_STRICT=ON
cmake --build --preset asan
built=$SECONDS
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
ctest --preset asan "$@" 2>&1 | tee "$log" || status=$?
echo "sanitized: configure and build $((built - start)) s, tests $((SECONDS - built)) s"
# The test count, last, for whoever reads only the end of the run.
grep -E 'tests passed|tests failed|No tests were found' "$log" | tail -1
exit $status
