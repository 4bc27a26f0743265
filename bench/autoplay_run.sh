#!/usr/bin/env bash
# Whole-process figures of a headless autoplay soak: wall time and peak memory.
# Usage: bench/autoplay_run.sh [binary] [frames]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$here/build/flitterdell}"
frames="${2:-10000}"
data="$(mktemp -d)"
dump="$data/dump.json"
trap 'rm -rf "$data"' EXIT
if [ ! -x "$bin" ]; then
    echo "autoplay_run: no game at $bin (build it first)" >&2
    exit 1
fi
log="$data/time.txt"
/usr/bin/time -v "$bin" --headless --seed 1 --fixed-dt 0.0166 --autoplay --frames "$frames" \
    --data-dir "$data" --dump-state "$dump" >/dev/null 2>"$log"
wall="$(grep 'Elapsed (wall clock)' "$log" | awk '{print $NF}')"
rss="$(grep 'Maximum resident set size' "$log" | awk '{print $NF}')"
level="$(python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['match']['level'])" "$dump")"
drops="$(python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['stats']['drops'])" "$dump")"
echo "autoplay $frames frames: wall $wall, peak RSS ${rss} KiB, drops $drops, level $level"
