#!/usr/bin/env bash
# Runs every fuzz harness for a while: fuzz/run.sh BUILD_DIR SECONDS [JOBS [HARNESS...]].
# BUILD_DIR is a build made with CC=clang CXX=clang++ -DMC_FUZZ=ON. At most JOBS harnesses run at
# once (default 6). Corpora grow in BUILD_DIR/fuzz-corpus/<name>; a crashing input is written to
# BUILD_DIR/fuzz-findings/<name>/ and fails the run. Prints one line of figures per harness.
set -uo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(cd "$1" && pwd)"
SECONDS_EACH="$2"
JOBS="${3:-6}"
shift $(( $# >= 3 ? 3 : $# ))
HARNESSES=("$@")
[ ${#HARNESSES[@]} -eq 0 ] && HARNESSES=(xml_loader plist armature picture_header input_script command_line)

"$ROOT/fuzz/seeds.sh" "$BUILD/fuzz-corpus"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

maxlen() { case "$1" in xml_loader) echo 131072 ;; *) echo 16384 ;; esac; }

run_one() {
  local h="$1"
  mkdir -p "$BUILD/fuzz-findings/$h"
  "$BUILD/fuzz/fuzz_$h" "$BUILD/fuzz-corpus/$h" -max_total_time="$SECONDS_EACH" -max_len="$(maxlen "$h")" \
    -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 -artifact_prefix="$BUILD/fuzz-findings/$h/" \
    > "$BUILD/fuzz-findings/$h.log" 2>&1
  local rc=$?
  local runs cov
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$BUILD/fuzz-findings/$h.log" | grep -o '[0-9]*$')"
  cov="$(grep -o 'cov: [0-9]*' "$BUILD/fuzz-findings/$h.log" | tail -1 | grep -o '[0-9]*')"
  echo "fuzz $h: status $rc, ${runs:-?} inputs in ${SECONDS_EACH}s, coverage ${cov:-?}, corpus $(ls "$BUILD/fuzz-corpus/$h" | wc -l)"
  return $rc
}

rm -f "$BUILD"/fuzz-findings/*.status
for h in "${HARNESSES[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do wait -n || true; done
  ( run_one "$h"; echo $? > "$BUILD/fuzz-findings/$h.status" ) &
done
wait
failed=0
for h in "${HARNESSES[@]}"; do
  if [ "$(cat "$BUILD/fuzz-findings/$h.status" 2>/dev/null)" != 0 ]; then
    failed=1
    echo "fuzz $h: FAILED; see $BUILD/fuzz-findings/$h.log" >&2
    tail -40 "$BUILD/fuzz-findings/$h.log" >&2
  fi
done
exit $failed
