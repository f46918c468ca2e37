#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/packages.sh
mkdir -p build
# One set-up and build at a time in the build folder (see run.sh).
{
    flock 9
    ensure_packages $BUILD_PACKAGES $TEST_PACKAGES
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON > /dev/null
    cmake --build build -j"$(nproc)"
} 9<build
cd build
ctest --output-on-failure --timeout 600
