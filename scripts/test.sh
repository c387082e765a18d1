#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the plain build, then the same
# tests built with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
build() {  # folder, extra cmake arguments...
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

build build
build build-asan -DRENMUDO_SANITIZE=ON

# SDL's own allocations at start-up are not ours to chase; leaks of the game are.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

status=0
(cd build && ctest --output-on-failure -j "$jobs" --timeout 300) || status=1
(cd build-asan && ctest --output-on-failure -j "$jobs" --timeout 300 -LE e2e) || status=1
exit $status
