#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) into ./build-fuzz and runs each one on a copy
# of its seed corpus for a bounded time. Any crash, hang (an input that takes
# longer than the time-out), leak or sanitizer report fails the run; the
# input that caused it is left in build-fuzz/findings/.
#   bash scripts/fuzz.sh [seconds per target, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
bash scripts/setup.sh

[ -f build-fuzz/CMakeCache.txt ] ||
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
    -DTABULON_FUZZ=ON -DTABULON_BUILD_TESTS=OFF -DTABULON_BUILD_BENCH=OFF
targets=(fuzz_style_reader fuzz_sql_text fuzz_sql_exec fuzz_field_definition fuzz_text_views)
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]}"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitize/lsan.supp:print_suppressions=0"
export QT_QPA_FONTDIR=/usr/share/fonts
# The targets run side by side, as many at a time as there are cores; each
# still runs for its whole time on its own corpus.
run_target() {
  local target="$1" work="build-fuzz/corpus/$1" findings="build-fuzz/findings/$1"
  mkdir -p "$work" "$findings"
  "build-fuzz/fuzz/$target" "$work" "fuzz/corpus/$target" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=4096 -max_len=65536 -artifact_prefix="$findings/" -print_final_stats=1 \
    > "build-fuzz/$target.log" 2>&1
}
declare -A running=()
failed=()
finish_one() {
  local pid
  wait -n -p pid "${!running[@]}" && status=0 || status=$?
  local target="${running[$pid]}"
  unset "running[$pid]"
  echo "== $target: ${seconds}s"
  if [ "$status" -ne 0 ]; then
    tail -n 60 "build-fuzz/$target.log"
    failed+=("$target")
  else
    grep -E '^stat::number_of_executed_units|^Done' "build-fuzz/$target.log" || true
  fi
}
for target in "${targets[@]}"; do
  while [ ${#running[@]} -ge "$(nproc)" ]; do finish_one; done
  run_target "$target" &
  running[$!]="$target"
done
while [ ${#running[@]} -gt 0 ]; do finish_one; done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz targets that failed: ${failed[*]}"
  exit 1
fi
echo "fuzz targets: all ${#targets[@]} ran clean"
