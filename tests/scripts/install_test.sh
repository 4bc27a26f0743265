#!/usr/bin/env bash
# The installed game runs from any folder: install the build into a fresh prefix, then run
# it from / with no hint of where its assets are, and check what it drew and loaded.
# Usage: tests/scripts/install_test.sh BUILD_DIR
set -euo pipefail
build="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix"

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/flitterdell share/flitterdell/assets/data/tileShapes.json \
         share/flitterdell/assets/sprites/tile_1.svg \
         share/applications/flitterdell.desktop \
         share/icons/hicolor/scalable/apps/flitterdell.svg; do
    [ -e "$prefix/$f" ] || { echo "not installed: $f" >&2; exit 1; }
done
# The desktop entry starts the installed program by name and shows the installed icon.
grep -qx 'Exec=flitterdell' "$prefix/share/applications/flitterdell.desktop"
grep -qx 'Icon=flitterdell' "$prefix/share/applications/flitterdell.desktop"

cd /
env -u FD_ASSETS "$prefix/bin/flitterdell" --headless --seed 1 --fixed-dt 0.0166 \
    --frames 300 --data-dir "$tmp/data" --screenshot "$tmp/shot.png" \
    --dump-state "$tmp/dump.json" 2>"$tmp/log.txt" || {
    cat "$tmp/log.txt" >&2
    exit 1
}
[ -s "$tmp/shot.png" ] || { echo "no screenshot" >&2; exit 1; }
# The board and the tray came from the installed tables.
python3 - "$tmp/dump.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
cells = [v for row in d.get("board", {}).get("cells", []) for v in row]
assert any(v >= 0 for v in cells), "no board: the match did not start"
assert d.get("tray"), "no tray: the match did not start"
PY
if grep -i '^\[error\].*assets' "$tmp/log.txt"; then
    cat "$tmp/log.txt" >&2
    exit 1
fi
