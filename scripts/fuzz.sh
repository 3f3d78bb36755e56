#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a few seconds (argument: seconds per target).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
ls fuzz/*.cpp >/dev/null 2>&1 || { echo "fuzz: no targets"; exit 0; }
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1 -g1" \
  -DCORVANTA_FUZZ=ON -DCORVANTA_TESTS=OFF -DCORVANTA_BENCH=OFF -DCORVANTA_DESKTOP=OFF
targets=$(for src in fuzz/*.cpp; do basename "$src" .cpp; done)
# shellcheck disable=SC2086
cmake --build build/fuzz -j "$(nproc)" --target $targets
for src in fuzz/*.cpp; do
  name=$(basename "$src" .cpp)
  corpus=fuzz/corpus/$name
  work=build/fuzz/corpus-$name
  mkdir -p "$work"
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
  echo "fuzz: $name for ${seconds}s"
  build/fuzz/fuzz/"$name" -max_total_time="$seconds" -print_final_stats=0 "$work" 2>&1 | tail -n 3
done
