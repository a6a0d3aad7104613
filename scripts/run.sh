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

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGS_BUILD_TESTS=OFF -DGS_WERROR=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target gs_editor gs_make_sample

# The sample database and its information file, both written by the code's
# own writers.
SAMPLE="$RUN/data/db/Sample"
if [[ ! -e "$SAMPLE/server_db.dat" || ! -e "$SAMPLE/Sample.xml" ]]; then
  "$BUILD/sample/gs_make_sample" "$SAMPLE" 2000
fi

mkdir -p "$RUN"
cd "$RUN"
exec "$BUILD/application/gs_editor"
