#!/usr/bin/env bash
# Builds a libFuzzer target with clang-14 (ASan + UBSan) in build/fuzz and runs it.
#   scripts/fuzz.sh [target] [seconds] [extra libFuzzer flags...]
# Defaults: nrbf_reader_fuzz for 10 seconds. The seed corpus is fuzz/corpus/<first word of the
# target>/ (read only); new inputs go to fuzz/corpus-run/<same>/, crashes to build/fuzz/artifacts/.
# Exits non-zero when the target finds a crash, a leak or a timeout.
set -euo pipefail

target="${1:-nrbf_reader_fuzz}"
seconds="${2:-10}"
shift $(( $# > 2 ? 2 : $# ))

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/fuzz"
corpus_name="${target%%_*}"
seeds="$root/fuzz/corpus/$corpus_name"
work="$root/fuzz/corpus-run/$corpus_name"
artifacts="$build/artifacts/"

generator=()
if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
cmake -S "$root/fuzz" -B "$build" "${generator[@]}" \
  -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target "$target"

mkdir -p "$work" "$artifacts"
dirs=("$work")
if [ -d "$seeds" ]; then dirs+=("$seeds"); fi

echo "fuzz: $target for ${seconds}s (corpus $work, seeds $seeds)"
exec "$build/$target" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$artifacts" "$@" "${dirs[@]}"
