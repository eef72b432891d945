#!/usr/bin/env bash
# Fuzzes the structure scan and the repair for a while (default 60 s):
# libFuzzer under clang with AddressSanitizer and UndefinedBehaviorSanitizer
# when clang and its fuzzing runtime are installed, else a seeded mutation
# loop built with g++ and the same sanitizers. Seeds: the shared EXFOR entries.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
seeds="$root/../shared/data/exfor"
out="$root/build-fuzz"
mkdir -p "$out/new"
sources=()
for f in "$root"/src/exfor/base/*.cpp "$root"/src/exfor/core/*.cpp; do sources+=("$f"); done
flags=(-std=c++20 -O1 -g -I"$root/src" -fno-omit-frame-pointer)
if command -v clang++ >/dev/null && clang++ -fsanitize=fuzzer -x c++ - -o /dev/null 2>/dev/null <<<'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }'; then
  clang++ "${flags[@]}" -fsanitize=fuzzer,address,undefined "${sources[@]}" "$root/bench/fuzz/fuzz_repair.cpp" -o "$out/fuzz_repair"
  seedArgs=()
  [ -d "$seeds" ] && seedArgs=("$seeds")
  "$out/fuzz_repair" -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 "$out/new" "${seedArgs[@]}" 2>&1 | tail -12
else
  echo "clang's libFuzzer is not installed: a seeded mutation loop instead"
  g++ "${flags[@]}" -DKESTREL_FUZZ_LOOP -fsanitize=address,undefined "${sources[@]}" "$root/bench/fuzz/fuzz_repair.cpp" -o "$out/fuzz_loop"
  seedFiles=()
  [ -d "$seeds" ] && mapfile -t seedFiles < <(find "$seeds" -name '*.x4' -size -200k | sort | head -200)
  KESTREL_FUZZ_SECONDS="$seconds" "$out/fuzz_loop" "${seedFiles[@]}"
fi
