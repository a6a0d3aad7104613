#!/usr/bin/env bash
# Installs what is missing, builds the editor in release mode, puts a sample
# database where the editor finds installed databases (data/db under its
# working folder) and starts the editor from build/run, below the
# repository's "editor data" folder.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/scripts/deps.sh"
BUILD="$ROOT/build/release"
RUN="$ROOT/build/run"
export CCACHE_DIR="${CCACHE_DIR:-$ROOT/build/ccache}"

BENCH=OFF
if grep -rqs '"sample"' "$ROOT/bench"; then
  BENCH=ON
fi
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DGS_BUILD_TESTS=OFF -DGS_BUILD_BENCH="$BENCH" >/dev/null
targets=(gs_editor)
[[ "$BENCH" == ON ]] && targets+=(gs_bench)
cmake --build "$BUILD" -j "$(nproc)" --target "${targets[@]}"

SAMPLE="$RUN/data/db/Sample"
if [[ "$BENCH" == ON && ! -e "$SAMPLE/server_db.dat" ]]; then
  mkdir -p "$SAMPLE"
  "$(find "$BUILD" -name gs_bench -type f -perm -u+x | head -n 1)" sample "$SAMPLE" --persons 2000
fi
if [[ -d "$SAMPLE" && ! -e "$SAMPLE/Sample.xml" ]]; then
  cat >"$SAMPLE/Sample.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<properties version="1.0">
  <string id="name" value="Sample"/>
  <string id="author" value="gs_bench"/>
  <string id="description">A generated sample database.<return/>Every record kind, made up names.</string>
  <string id="version" value="1.0"/>
  <string id="required_version" value="7.0.1"/>
</properties>
XML
fi
[[ -d "$SAMPLE" ]] || echo "No sample database: this checkout's gs_bench cannot build one yet."

mkdir -p "$RUN"
cd "$RUN"
exec "$BUILD/application/gs_editor"
