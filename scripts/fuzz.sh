#!/usr/bin/env bash
# Fuzzes for a while (default 60 s each) the structure scan and the repair
# (fuzz_repair), the checker with the REACTION reader before and after a
# repair (fuzz_check), and the entry bookkeeping with the recount
# (fuzz_bookkeeping): libFuzzer under clang with AddressSanitizer and
# UndefinedBehaviorSanitizer when clang and its fuzzing runtime are installed,
# else a seeded mutation loop built with g++ and the same sanitizers. Seeds:
# the shared EXFOR entries.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
seeds="$root/../shared/data/exfor"
out="$root/build-fuzz"
mkdir -p "$out/new" "$out/new-check" "$out/new-bookkeeping"
repairSources=("$root"/src/exfor/base/*.cpp "$root"/src/exfor/core/*.cpp)
# The checker reads the reference and reaction rules too; the dictionary
# builders (and their Access import) are not needed.
checkSources=("${repairSources[@]}")
for f in "$root"/src/exfor/{dictionaries,keywords,reactions,creation,tools}/*.cpp; do
  case "$f" in */dictionarybuild.cpp | */mdbimport.cpp | */externaltools.cpp) ;; *) checkSources+=("$f") ;; esac
done
bookkeepingSources=("${repairSources[@]}" "$root/src/exfor/mainwindow/bookkeeping.cpp")
flags=(-std=c++20 -O1 -g -I"$root/src" -fno-omit-frame-pointer)
if command -v clang++ >/dev/null && clang++ -fsanitize=fuzzer -x c++ - -o /dev/null 2>/dev/null <<<'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }'; then
  clang++ "${flags[@]}" -fsanitize=fuzzer,address,undefined "${repairSources[@]}" "$root/bench/fuzz/fuzz_repair.cpp" -o "$out/fuzz_repair"
  clang++ "${flags[@]}" -fsanitize=fuzzer,address,undefined "${checkSources[@]}" "$root/bench/fuzz/fuzz_check.cpp" -lsqlite3 -o "$out/fuzz_check"
  clang++ "${flags[@]}" -fsanitize=fuzzer,address,undefined "${bookkeepingSources[@]}" "$root/bench/fuzz/fuzz_bookkeeping.cpp" \
    -o "$out/fuzz_bookkeeping"
  seedArgs=()
  [ -d "$seeds" ] && seedArgs=("$seeds")
  "$out/fuzz_repair" -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 "$out/new" "${seedArgs[@]}" 2>&1 | tail -12
  "$out/fuzz_check" -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 -dict="$root/bench/fuzz/check.dict" \
    "$out/new-check" "${seedArgs[@]}" 2>&1 | tail -12
  "$out/fuzz_bookkeeping" -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 "$out/new-bookkeeping" "${seedArgs[@]}" 2>&1 | tail -12
else
  echo "clang's libFuzzer is not installed: a seeded mutation loop instead"
  g++ "${flags[@]}" -DKESTREL_FUZZ_LOOP -fsanitize=address,undefined "${repairSources[@]}" "$root/bench/fuzz/fuzz_repair.cpp" -o "$out/fuzz_loop"
  g++ "${flags[@]}" -DKESTREL_FUZZ_LOOP -fsanitize=address,undefined "${checkSources[@]}" "$root/bench/fuzz/fuzz_check.cpp" -lsqlite3 \
    -o "$out/fuzz_check_loop"
  g++ "${flags[@]}" -DKESTREL_FUZZ_LOOP -fsanitize=address,undefined "${bookkeepingSources[@]}" "$root/bench/fuzz/fuzz_bookkeeping.cpp" \
    -o "$out/fuzz_bookkeeping_loop"
  seedFiles=()
  [ -d "$seeds" ] && mapfile -t seedFiles < <(find "$seeds" -name '*.x4' -size -200k | sort | head -200)
  KESTREL_FUZZ_SECONDS="$seconds" "$out/fuzz_loop" "${seedFiles[@]}"
  KESTREL_FUZZ_SECONDS="$seconds" "$out/fuzz_check_loop" "${seedFiles[@]}"
  KESTREL_FUZZ_SECONDS="$seconds" "$out/fuzz_bookkeeping_loop" "${seedFiles[@]}"
fi
