#!/usr/bin/env bash
# The data load under valgrind, which sees into TinyXML (the sanitizers of our own builds cannot):
# the shipped data, then a few damaged files, each loaded by the runner's --data-report.
# fuzz/valgrind-data.sh BUILD_DIR (a build without sanitizers). Fails on any valgrind error.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
RUNNER="$(cd "$1" && pwd)/marblechain"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

check() {
  local what="$1"; shift
  if ! valgrind -q --error-exitcode=99 --leak-check=no --track-origins=no "$RUNNER" --headless "$@" --data-report \
      > "$WORK/out" 2> "$WORK/err"; then
    if grep -q '^==[0-9]*==' "$WORK/err"; then
      echo "valgrind: $what: errors" >&2
      cat "$WORK/err" >&2
      exit 1
    fi
  fi
  echo "valgrind $what: clean ($(head -c 60 "$WORK/out"))"
}

check "shipped data"
damaged() {
  local name="$1" file="$2"; shift 2
  rm -rf "$WORK/d" && mkdir -p "$WORK/d"
  cat > "$WORK/d/$file"
  check "$name" --data "$WORK/d"
}
printf '<Scenes>\xf3' | damaged "stage file ending inside UTF-8" Scene.xml
printf '<Scenes><Scene id="1" Name="\xf0\x9f' | damaged "attribute ending inside UTF-8" Scene.xml
head -c 5000 "$ROOT/assets/data/Balls.xml" | damaged "ball file cut short" Balls.xml
sed 's/value="[0-9.]*"/value="nan"/g' "$ROOT/assets/data/Survival.xml" | damaged "survival values nan" Survival.xml
sed 's/FrameNum="[0-9]*"/FrameNum="2147483647"/g' "$ROOT/assets/data/Boss.xml" | damaged "boss frames INT_MAX" Boss.xml
printf '\xef\xbb\xbf<?xml version="1.0" encoding="UTF-8"?><a><b c="\xc3' | damaged "BOM then a cut sequence" Guns.xml
