#!/usr/bin/env bash
# Opening a project as a person does, whole process, beside a tag scanner on the same files: quillo
# started on a generated project, the add-in connected and the model built by the first tick
# (`quillo run --project P.vbp -e tick`), against `ctags --fields=+nKl -L files` with every kind of
# VB6 member file read as Basic, as quillo reads them all (ctags knows only .bas). The two run in
# alternating rounds, each REPEAT times in a row, their order swapped every round; the medians of the
# rounds are reported with their range, the ratio of the medians, what each found (quillo's model,
# ctags's tags), the peak resident set of one more run, and the machine's load before and after.
#
#   bench/open_vs_ctags.sh [BUILD_FOLDER] [MEGABYTES ...]   (default: build/bench, 3 and 20)
#   ROUNDS=15 REPEAT=5 bench/open_vs_ctags.sh
#
# It needs the bench build (quillo and write_project), ctags (universal-ctags or exuberant-ctags) and
# GNU time for the peak. Settings, temporary files and projects live in a temporary folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(3 20)
rounds=${ROUNDS:-15}
repeat=${REPEAT:-5}
quillo=$(realpath "$build/quillo")
writer=$(realpath "$build/bench/write_project")
for tool in "$quillo" "$writer"; do
  [ -x "$tool" ] || { echo "no $tool: build the bench preset first" >&2; exit 2; }
done
command -v ctags >/dev/null || { echo "no ctags: install universal-ctags" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data TMPDIR=$work/tmp
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$TMPDIR" "$work/tags"
cp -r examples/addin "$work/addin"

# The median and the range of numbers, one a line: "median (lowest-highest)".
summary() {
  sort -g | awk '{v[NR] = $1} END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.1f (%.1f-%.1f)", m, v[1], v[NR]
  }'
}
bench=open_vs_ctags
source bench/timing.sh

# Runs a command REPEAT times; prints the wall and CPU milliseconds of one run, CPU counting its
# children (ctags sorts its output with sort(1)).
timed() {
  local TIMEFORMAT="%3R %3U %3S" t
  t=$( { time (for ((i = 0; i < repeat; i++)); do "$@" >/dev/null 2>&1; done); } 2>&1)
  awk -v r="$repeat" '{printf "%.3f %.3f\n", $1 * 1000 / r, ($2 + $3) * 1000 / r}' <<<"$t"
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores; $rounds rounds of $repeat runs each"
for mb in "${sizes[@]}"; do
  folder=$work/p$mb
  "$writer" "$folder" "$mb" >/dev/null
  vbp=$(ls "$folder"/*.vbp)
  bytes=$(xargs cat <"$folder/files" | wc -c)
  members=$(wc -l <"$folder/files")
  open=("$quillo" run --addin "$work/addin" --project "$vbp" -e tick)
  tags=(ctags --fields=+nKl --langmap=Basic:+.cls.frm.ctl.pag.dsr.dob -L "$folder/files")
  # One run of each first, so that both find the files in the page cache.
  "${open[@]}" >/dev/null
  (cd "$work/tags" && "${tags[@]}")
  : >"$work/q" && : >"$work/c"
  for ((round = 0; round < rounds; round++)); do
    if ((round % 2)); then
      (cd "$work/tags" && timed "${tags[@]}") >>"$work/c"
      timed "${open[@]}" >>"$work/q"
    else
      timed "${open[@]}" >>"$work/q"
      (cd "$work/tags" && timed "${tags[@]}") >>"$work/c"
    fi
  done
  # What each found, from one more run: what quillo's model holds of the project (its public members:
  # a module's private ones are read when it is worked on), the tags ctags wrote (its pseudo-tags
  # aside) and the procedures among them.
  model=$("${open[@]}" -e "print model summary" | sed -n 's/^the project: //p')
  ntags=$(grep -vc '^!_TAG_' "$work/tags/tags")
  ntagprocs=$(grep -v '^!_TAG_' "$work/tags/tags" | grep -c $'\tfunction\t' || true)
  peak=$(command -v /usr/bin/time >/dev/null &&
    /usr/bin/time -f %M "${open[@]}" 2>&1 >/dev/null | tail -1 || echo 0)
  qw=$(cut -d' ' -f1 "$work/q" | median) cw=$(cut -d' ' -f1 "$work/c" | median)
  qc=$(cut -d' ' -f2 "$work/q" | median) cc=$(cut -d' ' -f2 "$work/c" | median)
  awk -v mb="$mb" -v n="$members" -v b="$bytes" 'BEGIN {printf "%s MB, %d members (%.1f MB on disk)\n", mb, n, b / 1e6}'
  awk -v q="$(cut -d' ' -f1 "$work/q" | summary)" -v c="$(cut -d' ' -f1 "$work/c" | summary)" \
    -v x="$qw" -v y="$cw" 'BEGIN {printf "  wall ms: quillo %s, ctags %s: %.2fx\n", q, c, x / y}'
  awk -v q="$(cut -d' ' -f2 "$work/q" | summary)" -v c="$(cut -d' ' -f2 "$work/c" | summary)" \
    -v x="$qc" -v y="$cc" 'BEGIN {printf "  CPU ms:  quillo %s, ctags %s: %.2fx\n", q, c, x / y}'
  echo "  found: quillo's model ${model:-?}; ctags $ntags tags, $ntagprocs of them procedures"
  # GNU time gives the peak in KiB.
  awk -v k="$peak" -v b="$bytes" \
    'BEGIN {printf "  quillo peak resident set: %.1f MB, %.2fx the project on disk\n", k * 1024 / 1e6, k * 1024 / b}'
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
