# shellcheck shell=bash
# What both benchmarks share: the machine's name, a built program, and the
# medians of paired runs. Sourced, never run.

# The processor as the kernel names it, its family and model, the processors
# this shell may use, and the load when the run began: a figure taken on a
# busy machine says so.
machine_line() {
  local name family model
  name=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n1)
  family=$(sed -n 's/^cpu family[[:space:]]*: //p' /proc/cpuinfo | head -n1)
  model=$(sed -n 's/^model[[:space:]]*: //p' /proc/cpuinfo | head -n1)
  echo "machine: ${name:-unknown processor} (family ${family:-?}, model ${model:-?}), $(nproc) usable processors, load average $(cut -d' ' -f1-3 /proc/loadavg)"
}

# Builds the release preset's TARGET where its program is missing.
built() {
  local root=$1 target=$2 program=$3
  if [ ! -x "$program" ]; then
    (cd "$root" && cmake --preset release >/dev/null && cmake --build build -j2 --target "$target" >/dev/null)
  fi
  [ -x "$program" ] || { echo "cannot build $program" >&2; exit 2; }
}

median() { sort -g "$1" | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
maximum() { sort -g "$1" | tail -1; }

# Appends each round's ratio of the times in files A and B (one time a line,
# one line a round) to OUT: the ratio of a pair of runs taken side by side.
pair_ratios() { paste "$1" "$2" | awk '{printf "%.6f\n", $1 / $2}' >"$3"; }
