#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/packages.sh
mkdir -p build
# One set-up and build at a time in the build folder: a second run.sh waits
# here for the first one's build, then starts its own game.
{
    flock 9
    ensure_packages $BUILD_PACKAGES
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF > /dev/null
    cmake --build build -j"$(nproc)" --target Zumbel
} 9<build
exec build/run/Zumbel
