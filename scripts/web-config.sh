#!/usr/bin/env bash
# Emscripten's configuration for build-web/: Debian's, with a cache the build may fill
# (the package freezes its own, which holds no system libraries yet).
set -euo pipefail
out=${1:-build-web}
mkdir -p "$out/em-cache"
sed 's/^FROZEN_CACHE *=.*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten \
  > "$out/emscripten.config.new"
mv "$out/emscripten.config.new" "$out/emscripten.config"
