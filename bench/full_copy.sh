#!/usr/bin/env bash
# A full copy of a generated 500-module project, measured as a person runs it: `quillo run --out` beside
# `cp -r` then `sync` on the same files and the same disk, in turns, in one run. Prints each tool's
# median wall time over the rounds and their ratio (quillo's time over cp's).
# Usage: bench/full_copy.sh [BUILD_FOLDER] [ROUNDS]   (BUILD_FOLDER: build/bench, the bench preset's)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build/bench}" && pwd)
rounds=${2:-5}
bench=full_copy
source "$here/bench/timing.sh"
need_built "$build" quillo bench/write_project

generate_project "$build"
vbp=$(ls "$work"/project/*.vbp)
# Settings of its own, and no add-in: the copy is what is measured.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"

quillo_copy() {
  "$build/quillo" run --project "$vbp" --no-connect --out "$1"
}
cp_copy() {
  cp -r "$work/project" "$1" && sync
}

quillo_times=() cp_times=()
sync
for ((i = 1; i <= rounds; i++)); do
  # Whichever runs first after the last round's copies were removed pays for the disk's freeing them:
  # the two take turns at going first.
  if ((i % 2)); then
    quillo_times+=("$(seconds quillo_copy "$work/quillo$i")")
    cp_times+=("$(seconds cp_copy "$work/cp$i")")
  else
    cp_times+=("$(seconds cp_copy "$work/cp$i")")
    quillo_times+=("$(seconds quillo_copy "$work/quillo$i")")
  fi
  rm -rf "$work/quillo$i" "$work/cp$i"
  sync
done

quillo_median=$(printf '%s\n' "${quillo_times[@]}" | median)
cp_median=$(printf '%s\n' "${cp_times[@]}" | median)
files=$(find "$work/project" -type f | wc -l)
megabytes=$(du -sm "$work/project" | cut -f1)
printf 'a full copy of %s files (%s MB), median of %s rounds\n' "$files" "$megabytes" "$rounds"
printf '  quillo run --out   %6.3f s\n' "$quillo_median"
printf '  cp -r, then sync   %6.3f s\n' "$cp_median"
awk -v q="$quillo_median" -v c="$cp_median" 'BEGIN { printf "  ratio              %6.2fx\n", q / c }'
