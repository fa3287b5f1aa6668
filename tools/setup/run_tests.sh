#!/usr/bin/env bash
# Builds the debug configuration and runs every test headless (no screen or sound card needed).
set -euo pipefail
cd "$(dirname "$0")/../.."
export JAVA_HOME=/usr/lib/jvm/java-17-openjdk-amd64
cmake --preset debug -DROOMVISTA_STRICT=ON
cmake --build --preset debug
ctest --preset debug
