#!/usr/bin/env bash
# Runs every libFuzzer program in BIN_DIR for SECONDS each, JOBS at a time, on a corpus
# that starts from the seeds (kept in build-fuzz/corpus between runs). Prints the
# executions per target; exits 1 when any target crashed, with the input under
# build-fuzz/crashes/<target>/ (copy it to tests/fuzz/regressions/<target>/ once fixed).
#
#   run.sh build-fuzz/fuzz 60 2
set -uo pipefail
bin=${1:?folder of fuzz_* programs}
seconds=${2:-60}
jobs=${3:-2}
here=$(cd "$(dirname "$0")" && pwd)
out=$(cd "$bin/.." && pwd)

run_one() {
  local prog=$1 name
  name=$(basename "$prog"); name=${name#fuzz_}
  local corpus=$out/corpus/$name crashes=$out/crashes/$name log=$out/logs/$name.log
  mkdir -p "$corpus" "$crashes" "$(dirname "$log")"
  # Saved grids and documents up to 1 MB, so size fields can lie about what follows.
  "$prog" -max_total_time="$seconds" -max_len=1048576 -timeout=20 -rss_limit_mb=4096 \
    -dict="$here/fuzz.dict" -artifact_prefix="$crashes/" -print_final_stats=1 \
    "$corpus" "$here/seeds/$name" >"$log" 2>&1
  local rc=$? execs
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  printf '%-18s %10s executions  %s\n' "$name" "${execs:-?}" \
    "$([ $rc -eq 0 ] && echo ok || echo "CRASH (exit $rc; see $log)")"
  return $rc
}
export -f run_one
export out here seconds

progs=("$bin"/fuzz_*)
[ -x "${progs[0]}" ] || { echo "no fuzz programs in $bin" >&2; exit 1; }
printf '%s\n' "${progs[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {}
