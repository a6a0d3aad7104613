#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests use (xauth for
# xvfb-run; the toolkit's own headers, found through pkg-config, for the
# calls the editor makes to it), only those that are missing.
set -euo pipefail
PACKAGES=(g++ cmake ninja-build ccache pkg-config libwxgtk3.2-dev libgtk-3-dev libgtest-dev xvfb xauth)
missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
