#!/usr/bin/env bash
# Draws the README's three pictures with the game itself, headless: the title menu, the
# road on the map, and a battle in the middle of an exchange. Run after a build:
#   scripts/readme-pictures.sh [BUILD_DIR]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
dev="$build/tools/zarkwell-dev"
if [ ! -x "$dev" ]; then
    echo "readme-pictures: $dev is not built (cmake --build $build --target zarkwell-dev)" >&2
    exit 1
fi
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# The sanitizer build's leak report at exit says nothing about the pictures.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
mkdir -p docs
"$dev" scene menu --frames 90 --screenshot docs/title-menu.png
"$dev" scene map --seed 4 --frames 120 --screenshot docs/map.png
"$dev" scene battle --seed 3 --frames 400 --screenshot docs/battle.png
