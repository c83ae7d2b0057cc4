#!/usr/bin/env bash
# Installs what the game needs, builds it and starts it: the desktop window when a display is
# there, otherwise the headless game on this terminal. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target netkafe netkafe-headless
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/release/apps/desktop/netkafe "$@"
fi
echo "netkafe: no display found; starting the headless game (type 'help' for commands, 'quit' to leave)." >&2
exec ./build/release/apps/desktop/netkafe --headless "$@"
