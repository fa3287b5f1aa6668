#!/usr/bin/env bash
# Builds the game (release) and starts it: in a window when there is a display, headless otherwise.
set -euo pipefail
cd "$(dirname "$0")/../.."
export JAVA_HOME=/usr/lib/jvm/java-17-openjdk-amd64
cmake --preset release
cmake --build --preset release --target roomvista
game=build/release/host/roomvista
if [ -n "${DISPLAY:-}" ]; then
  exec "$game" --resources resources "$@"
else
  echo "No display: running headless for 10 seconds of game time."
  exec "$game" --headless --frames 600 --resources resources "$@"
fi
