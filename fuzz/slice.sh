#!/usr/bin/env bash
# Replaces fuzz/corpus/<target> with N inputs (default 8) of the grown corpus
# in build/fuzz/corpus/<target>, spread evenly over its sizes; the tests
# replay them.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
N="${1:-8}"
for dir in "$ROOT"/build/fuzz/corpus/*/; do
  t="$(basename "$dir")"
  mapfile -t files < <(ls -S -r "$dir")
  (( ${#files[@]} )) || continue
  rm -rf "$ROOT/fuzz/corpus/$t"
  mkdir -p "$ROOT/fuzz/corpus/$t"
  for ((i = 0; i < N && i < ${#files[@]}; i++)); do
    f="${files[$(( i * (${#files[@]} - 1) / (N > 1 ? N - 1 : 1) ))]}"
    cp "$dir/$f" "$ROOT/fuzz/corpus/$t/$f"
  done
done
