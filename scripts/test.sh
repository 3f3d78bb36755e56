#!/usr/bin/env bash
# Builds everything and runs every test: the normal build, the sanitizer build and a short fuzz run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

# The location assets must be exactly what their generator writes.
python3 tools/gen_locations.py --check

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$jobs"
ctest --test-dir build/release --output-on-failure -j "$jobs"

# The sanitizer tests and the fuzz targets share one clang build, so the game is compiled twice in
# all (here and for release).
bash scripts/configure-sanitize.sh
cmake --build build/sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

bash scripts/fuzz.sh 20
