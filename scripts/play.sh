#!/usr/bin/env bash
# Builds the game and starts it: the desktop program when it is built and a display is available,
# otherwise the headless program serving the driver on standard input.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$(nproc)" --target corvanta_headless $( [ -f src/app/DesktopMain.cpp ] && echo corvanta )
if [ -x build/release/corvanta ]; then
  exec build/release/corvanta "$@"
fi
echo "The desktop program is not built yet: starting the headless game. Type driver commands (JSON lines), e.g."
echo '  {"commandName":"getTree","messageId":"1"}'
exec build/release/corvanta_headless "$@"
