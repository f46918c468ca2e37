#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/build.sh
PACKAGES="$BUILD_PACKAGES $TEST_PACKAGES"
build
cd build
ctest --output-on-failure --timeout 600
