#!/bin/sh
# The game model killed with SIGKILL at random moments while it saves, 100 times (or
# as many as asked), each followed by a fresh start that must lose nothing. CI runs a
# short form of the same test through ctest.
#
#   tools/kill-test.sh [KILLS]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
cmake --build "$here/build" -j8 --target test_model
ZW_KILL_ROUNDS=${1:-100} "$here/build/tests/test_model" --gtest_filter='KillDuringSaves.*'
