#!/usr/bin/env bash
# Set-up, build and run every test.
#   bash scripts/test.sh             the normal build in ./build
#   bash scripts/test.sh --sanitize  a build in ./build-sanitize with AddressSanitizer
#                                    and UndefinedBehaviorSanitizer (leak detection on);
#                                    any report fails the test that caused it
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

case "${1:-}" in
  "")
    bash scripts/build.sh
    cd build
    ;;
  --sanitize)
    [ -f build-sanitize/CMakeCache.txt ] ||
      cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
        -DTABULON_SANITIZE=ON -DTABULON_BUILD_BENCH=OFF
    cmake --build build-sanitize -j"$(nproc)"
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    export LSAN_OPTIONS="suppressions=$PWD/tests/sanitize/lsan.supp:print_suppressions=0"
    cd build-sanitize
    ;;
  *)
    echo "usage: bash scripts/test.sh [--sanitize]" >&2
    exit 2
    ;;
esac
ctest --output-on-failure -j"$(nproc)"
