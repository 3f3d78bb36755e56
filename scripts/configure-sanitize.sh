#!/usr/bin/env bash
# Configures the one clang build of the sanitizer tests and the fuzz targets (build/sanitize):
# AddressSanitizer and UndefinedBehaviorSanitizer everywhere, libFuzzer's coverage in the game's
# libraries, line tables only (enough for the reports, much faster to build than full debug info).
set -euo pipefail
cd "$(dirname "$0")/.."
CC=clang CXX=clang++ cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DCORVANTA_SANITIZE=ON -DCORVANTA_FUZZ=ON -DCORVANTA_BENCH=OFF
