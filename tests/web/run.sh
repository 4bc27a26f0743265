#!/usr/bin/env bash
# make web-test: serves build-web/site on a free loopback port, drives it with
# phone-test.js (puppeteer-core over Debian's chromium) and stops the server by its id.
# Screenshots and measurements land in build-web/web-test/.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-build-web}" && pwd)
native=${2:-$root/build/flitterdell}
[ -x "$native" ] || { echo "web-test: needs the desktop build ($native); run make build" >&2; exit 1; }
if [ ! -d "$here/node_modules/puppeteer-core" ]; then
  (cd "$here" && npm ci --no-audit --no-fund)
fi
out="$build/web-test"
rm -rf "$out"
mkdir -p "$out"
log="$out/server.log"
python3 "$root/scripts/web-serve.py" "$build/site" 0 > "$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do grep -q '^http' "$log" && break; sleep 0.1; done
url=$(grep -m1 '^http' "$log")
echo "web-test: $url"
start=$(date +%s)
node "$here/phone-test.js" "$url" "$out" "$native"
echo "web-test: passed in $(( $(date +%s) - start )) s; screenshots in $out"
bash "$root/scripts/web-size.sh" "$build/site" | tee "$out/download-size.txt"
