#!/usr/bin/env bash
# Builds the game and starts it: the desktop program when it is built and a display is available,
# otherwise the headless program serving the driver on standard input.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$(nproc)" --target corvanta_headless $( [ -f src/app/DesktopMain.cpp ] && echo corvanta )
if [ -x build/release/corvanta ]; then
  # A window needs a display (X11 or Wayland), or an SDL video driver chosen on purpose
  # (SDL_VIDEODRIVER=offscreen draws without one; screenshots come through --driver-port).
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}${SDL_VIDEODRIVER:-}" ] || [ "$(uname -s)" = Darwin ]; then
    exec build/release/corvanta "$@"
  fi
  echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset): starting the headless game instead."
  echo "(Or run the desktop program off screen: SDL_VIDEODRIVER=offscreen bash scripts/play.sh --driver-port 0)"
else
  echo "The desktop program is not built (SDL2 missing?): starting the headless game."
fi
echo "Type driver commands (JSON lines), e.g."
echo '  {"commandName":"getTree","messageId":"1"}'
exec build/release/corvanta_headless "$@"
