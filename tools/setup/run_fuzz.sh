#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one on its committed seeds, then prints one line
# per target: executions, coverage (edges and features), corpus size, crashes.
# Usage: run_fuzz.sh [SECONDS_PER_TARGET]   (default 15)
#   FUZZ_JOBS=N    run N targets at once (default 1)
#   FUZZ_LOGS=DIR  keep each target's log and the inputs it found in DIR (default: a temporary folder)
#   FUZZ_BUILD=DIR use this configured clang build folder instead of the "fuzz" preset's build/fuzz
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-15}
jobs=${FUZZ_JOBS:-1}
build=${FUZZ_BUILD:-build/fuzz}
if [ -z "${FUZZ_BUILD:-}" ]; then cmake --preset fuzz > /dev/null; fi
cmake --build "$build" --target fuzz_targets
if [ -n "${FUZZ_LOGS:-}" ]; then
  work=$FUZZ_LOGS
  mkdir -p "$work"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi

seeds_of() {
  case "$1" in
    FuzzSheetReader) echo tests/fuzz/corpus/sheet ;;
    FuzzBitmapFontReader) echo tests/fuzz/corpus/fnt ;;
    FuzzLayoutReader) echo tests/fuzz/corpus/layout ;;
    FuzzLevelReader) echo tests/data/levels ;;
    FuzzHomeContent) echo tests/fuzz/corpus/home resources/Dwellcraft/room_data ;;
    FuzzLevelList) echo resources/level ;;
    FuzzLanguageFile) echo tests/fuzz/corpus/language ;;
    FuzzParticleFile) echo resources/effects/particles ;;
    FuzzStoredValues) echo ;;
    FuzzCrossPromotion) echo tests/fuzz/corpus/crosspromo ;;
    FuzzImage) echo tests/fuzz/corpus/image ;;
    FuzzScript) echo tests/flows/scripts ;;
    FuzzCommandLine) echo tests/fuzz/corpus/cmdline ;;
  esac
}

# Runs one target; its log ends with libFuzzer's final statistics.
run_one() {
  local target=$1 name seeds dir
  name=$(basename "$target")
  read -r -a seeds <<< "$(seeds_of "$name")"
  for dir in "${seeds[@]}"; do [ -d "$dir" ] || { echo "fuzz: seed folder $dir missing"; return 1; }; done
  mkdir -p "$work/$name"
  echo "fuzz: $name for ${seconds}s"
  if ! "$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$work/$name-" \
       "$work/$name" "${seeds[@]}" > "$work/$name.log" 2>&1; then
    echo "fuzz: $name FAILED"; tail -40 "$work/$name.log"; return 1
  fi
}

# One line per target from its log: executions, edges, features, corpus entries, crash files.
summarise() {
  local log name runs cov ft corp crashes
  for log in "$work"/Fuzz*.log; do
    name=$(basename "$log" .log)
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
    ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
    corp=$(grep -o 'corp: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
    crashes=$(find "$work" -maxdepth 1 -name "$name-*" | wc -l)
    printf 'fuzz: %-22s %10s runs  cov %6s  ft %6s  corpus %5s  crashes %s\n' \
      "$name" "${runs:-?}" "${cov:-?}" "${ft:-?}" "${corp:-?}" "$crashes"
  done
}

# Leaks in libraries that are not ours are suppressed there; every other leak fails the run.
export LSAN_OPTIONS="suppressions=$PWD/tests/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
status=0
targets=()
for target in "$build"/tests/fuzz/Fuzz*; do [ -x "$target" ] && targets+=("$target"); done
running=0
for target in "${targets[@]}"; do
  run_one "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
summarise
exit $status
