#!/usr/bin/env bash
# Builds the libFuzzer target with clang (the preset fuzz, in build-fuzz/)
# and fuzzes the module.
#   tools/fuzz.sh                 30 minutes
#   tools/fuzz.sh SECONDS         that long; CI runs tools/fuzz.sh 60
#   tools/fuzz.sh SECONDS ARGS... more libFuzzer options (e.g. -jobs=4 -workers=4)
# The seed is FUZZ_SEED (default 1). Inputs that add coverage collect in
# build-fuzz/corpus, which later runs start from; the seeds in fuzz/corpus
# are read, never written. An input that breaks a check is saved as
# build-fuzz/crash-* (or leak-*, timeout-*): replay it with
# build/ddfuzzreplay FILE, then keep it in fuzz/corpus once the module
# is mended.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-1800}
shift || true
tools/ensure-deps.sh fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
mkdir -p build-fuzz/corpus
# Leaks are checked after every input; an input gets 10 s before it counts
# as hanging (a sweep over every item takes milliseconds).
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  build-fuzz/ddfuzz build-fuzz/corpus fuzz/corpus -seed="${FUZZ_SEED:-1}" -max_total_time="$seconds" \
  -max_len=4096 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix=build-fuzz/ "$@"
