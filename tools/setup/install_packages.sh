#!/usr/bin/env bash
# Installs every Debian package the game, its tests and its asset tools need.
set -euo pipefail
SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends \
  cmake ninja-build pkg-config g++ clang libclang-rt-14-dev \
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev \
  rapidjson-dev libpugixml-dev libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev \
  libgl-dev libgles-dev libegl-dev libgl1-mesa-dri mesa-utils \
  xvfb xauth python3-pil sox libsox-fmt-all lame fonts-dejavu-core \
  libcurl4-openssl-dev libzip-dev zipcmp zipmerge ziptool libssl-dev \
  openjdk-17-jdk-headless default-jdk-headless
