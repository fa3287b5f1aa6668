#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one briefly on its committed seeds.
# Usage: run_fuzz.sh [SECONDS_PER_TARGET]   (default 15)
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-15}
cmake --preset fuzz > /dev/null
cmake --build --preset fuzz --target fuzz_targets
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for target in build/fuzz/tests/fuzz/Fuzz*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  seeds=()
  case "$name" in
    FuzzSheetReader) seeds=(tests/fuzz/corpus/sheet) ;;
    FuzzBitmapFontReader) seeds=(tests/fuzz/corpus/fnt) ;;
    FuzzLayoutReader) seeds=(tests/fuzz/corpus/layout) ;;
    FuzzLevelReader) seeds=(tests/data/levels) ;;
    FuzzHomeContent) seeds=(tests/fuzz/corpus/home resources/Dwellcraft/room_data) ;;
  esac
  for dir in "${seeds[@]}"; do [ -d "$dir" ] || { echo "fuzz: seed folder $dir missing"; exit 1; }; done
  mkdir -p "$work/$name"
  echo "fuzz: $name for ${seconds}s"
  if ! "$target" -max_total_time="$seconds" -print_final_stats=0 "$work/$name" "${seeds[@]}" \
       > "$work/$name.log" 2>&1; then
    echo "fuzz: $name FAILED"; tail -40 "$work/$name.log"; status=1
  fi
done
exit $status
