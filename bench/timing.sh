# What the whole-run benchmarks share, sourced by them: each names itself in `bench` before.

# Stops the measure unless each tool (a path below the build folder) is built there.
need_built() {  # BUILD_FOLDER TOOL...
  local build=$1 tool
  shift
  for tool in "$@"; do
    if [[ ! -x "$build/$tool" ]]; then
      echo "$bench: $build/$tool is not built (cmake --preset bench && cmake --build --preset bench)" >&2
      exit 2
    fi
  done
}

# Makes the work folder `work` (removed when the measure ends) and in it `project`, the generated
# 500-module project (27 components a megabyte: 18.52 MB gives 500), and `files`, the generator's list of
# the project's member files, moved out of it.
generate_project() {  # BUILD_FOLDER
  work=$(mktemp -d "${TMPDIR:-/tmp}/quillo-$bench-XXXXXX")
  trap 'rm -rf "$work"' EXIT
  "$1/bench/write_project" "$work/project" 18.52 >/dev/null
  mv "$work/project/files" "$work/files"
}

# Runs the command, prints its wall time in seconds; a failed run stops the measure.
seconds() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null || { echo "$bench: failed: $*" >&2; exit 1; }
  end=$(date +%s%N)
  awk -v ns=$((end - start)) 'BEGIN { printf "%.3f", ns / 1e9 }'
}

# The median of numbers, one a line.
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
