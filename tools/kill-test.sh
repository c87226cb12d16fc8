#!/bin/sh
# Kills with SIGKILL, each followed by a fresh start that must lose nothing:
#  - the game model while it saves, at random moments, 100 times (or KILLS);
#  - the whole game in a scripted play, 40 times (or PLAY_KILLS), at random moments and
#    just after an action in the shop, the inventory or a town: the new start must read
#    what the player had seen done.
# CI runs a short form of both through ctest.
#
#   tools/kill-test.sh [KILLS] [PLAY_KILLS]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
cmake --build "$here/build" -j8 --target test_model zarkwell-dev
ZW_KILL_ROUNDS=${1:-100} "$here/build/tests/test_model" --gtest_filter='KillDuringSaves.*'
storage=$(mktemp -d)
trap 'rm -rf "$storage"' EXIT
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 \
    "$here/build/tools/zarkwell-dev" kill-play --kills "${2:-40}" --storage "$storage/play"
