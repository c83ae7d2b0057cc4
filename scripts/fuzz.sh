#!/usr/bin/env bash
# Builds libFuzzer targets with clang-14 (ASan + UBSan) in build/fuzz and runs them.
#   scripts/fuzz.sh [target] [seconds] [extra libFuzzer flags...]   one target (default nrbf_reader_fuzz, 10 s)
#   scripts/fuzz.sh all [seconds] [extra libFuzzer flags...]        every fuzz/*_fuzz.cpp in turn, each that long
# Extra flags go to libFuzzer as they are, e.g. -fork=2 to run two processes at once.
# A dictionary of the input's tokens is used when there is one: fuzz/<first word of the target>.dict.
# Seeds (read only): fuzz/corpus/<first word of the target>/ (committed: real saves, small scenes),
# plus for the scene loader every shipped data file under data/, copied to build/fuzz/seeds/scene/
# at each run so the seeds follow the data. New inputs go to fuzz/corpus-run/<same>/, crashes to
# build/fuzz/artifacts/. Exits non-zero when a target finds a crash, a leak or a timeout.
set -euo pipefail

target="${1:-nrbf_reader_fuzz}"
seconds="${2:-10}"
shift $(( $# > 2 ? 2 : $# ))

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/fuzz"
artifacts="$build/artifacts/"

if [ "$target" = "all" ]; then
  status=0
  for src in "$root"/fuzz/*_fuzz.cpp; do
    one=$(basename "$src" .cpp)
    "$root/scripts/fuzz.sh" "$one" "$seconds" "$@" || { echo "fuzz: $one failed"; status=1; }
  done
  exit "$status"
fi

corpus_name="${target%%_*}"
seeds="$root/fuzz/corpus/$corpus_name"
work="$root/fuzz/corpus-run/$corpus_name"

generator=()
if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
cmake -S "$root/fuzz" -B "$build" "${generator[@]}" \
  -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target "$target"

mkdir -p "$work" "$artifacts"
dirs=("$work")
if [ -d "$seeds" ]; then dirs+=("$seeds"); fi

# The scene loader also starts from every shipped scene, template, asset file and layers.json.
if [ "$corpus_name" = "scene" ]; then
  shipped="$build/seeds/scene"
  rm -rf "$shipped"
  mkdir -p "$shipped"
  (cd "$root/data" && find . -name '*.json' -type f) | while read -r f; do
    name="${f#./}"
    cp "$root/data/$name" "$shipped/${name//\//__}"
  done
  dirs+=("$shipped")
fi

# A dictionary of the input's tokens, when the target has one: fuzz/<same>.dict.
dict=()
if [ -f "$root/fuzz/$corpus_name.dict" ]; then dict=(-dict="$root/fuzz/$corpus_name.dict"); fi

echo "fuzz: $target for ${seconds}s (corpus $work, seeds ${dirs[*]:1})"
exec "$build/$target" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$artifacts" "${dict[@]}" "$@" "${dirs[@]}"
