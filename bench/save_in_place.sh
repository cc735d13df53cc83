#!/usr/bin/env bash
# An in-place save of a generated 500-module project that changes every module, measured as a person runs
# it: `quillo run --save` of a script that types a line into every code module, beside the same run
# without --save, on fresh copies of the project, in turns. Prints each median wall time over the rounds
# and their difference, the save alone.
# Usage: bench/save_in_place.sh [BUILD_FOLDER] [ROUNDS]   (BUILD_FOLDER: build/bench, the bench preset's)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build/bench}" && pwd)
rounds=${2:-5}
bench=save_in_place
source "$here/bench/timing.sh"
need_built "$build" quillo bench/write_project

generate_project "$build"
# Every component has a code module, named as its file.
while read -r file; do
  name=$(basename "$file")
  printf 'code %s\nkeys "%s"\n' "${name%.*}" "' saved{ENTER}"
done <"$work/files" >"$work/script"
# Settings of its own, and no add-in: the save is what is measured.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"

edit() {  # $1: the copy; $2: --save, or nothing
  local vbp
  vbp=$(ls "$1"/*.vbp)
  "$build/quillo" run --project "$vbp" --no-connect --script "$work/script" ${2:+"$2"}
}

save_times=() edit_times=()
for ((i = 1; i <= rounds; i++)); do
  cp -r "$work/project" "$work/save$i"
  cp -r "$work/project" "$work/edit$i"
  sync
  # Each goes first every other round.
  if ((i % 2)); then
    save_times+=("$(seconds edit "$work/save$i" --save)")
    edit_times+=("$(seconds edit "$work/edit$i")")
  else
    edit_times+=("$(seconds edit "$work/edit$i")")
    save_times+=("$(seconds edit "$work/save$i" --save)")
  fi
  rm -rf "$work/save$i" "$work/edit$i"
done

save_median=$(printf '%s\n' "${save_times[@]}" | median)
edit_median=$(printf '%s\n' "${edit_times[@]}" | median)
files=$(find "$work/project" -type f | wc -l)
megabytes=$(du -sm "$work/project" | cut -f1)
printf 'an in-place save of %s files (%s MB) changing every module, median of %s rounds\n' "$files" "$megabytes" \
  "$rounds"
printf '  quillo run --save   %6.3f s\n' "$save_median"
printf '  quillo run          %6.3f s\n' "$edit_median"
awk -v s="$save_median" -v e="$edit_median" 'BEGIN { printf "  the save alone      %6.3f s\n", s - e }'
