#!/usr/bin/env bash
# Builds the libFuzzer targets (in the sanitizer build) and runs each for a few seconds (argument:
# seconds per target).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
ls fuzz/*.cpp >/dev/null 2>&1 || { echo "fuzz: no targets"; exit 0; }
bash scripts/configure-sanitize.sh >/dev/null
cmake --build build/sanitize -j "$(nproc)" --target corvanta_fuzz
for src in fuzz/*.cpp; do
  name=$(basename "$src" .cpp)
  corpus=fuzz/corpus/$name
  work=build/sanitize/corpus-$name
  mkdir -p "$work"
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
  echo "fuzz: $name for ${seconds}s"
  build/sanitize/fuzz/"$name" -max_total_time="$seconds" -print_final_stats=0 "$work" 2>&1 | tail -n 3
done
