#!/usr/bin/env bash
# The browser build's download as a static host serves it: each file raw, gzip -9 and
# brotli -q 11, and the total a first visit fetches (the fallback face only when
# Quicksand fails, so it is listed apart).
set -euo pipefail
site=${1:-build-web/site}
first=(game.wasm game.data game.js sprites.json fonts/Quicksand-Bold.ttf index.html page.js
  page.css manifest.webmanifest sw.js loading/splash_garden.svg loading/splash_emblem.svg
  loading/splash_bar_frame.svg loading/splash_bar_fill.svg)
printf "%-30s %10s %10s %10s\n" file bytes gzip brotli
tr=0 tg=0 tb=0
for f in "${first[@]}" fonts/DejaVuSans-Bold.ttf; do
  p="$site/$f"
  [ -f "$p" ] || continue
  r=$(stat -c %s "$p"); g=$(gzip -9 -c "$p" | wc -c); b=$(brotli -q 11 -c "$p" | wc -c)
  printf "%-30s %10d %10d %10d\n" "$f" "$r" "$g" "$b"
  if [ "$f" != fonts/DejaVuSans-Bold.ttf ]; then tr=$((tr + r)); tg=$((tg + g)); tb=$((tb + b)); fi
done
printf "%-30s %10d %10d %10d\n" "first visit" "$tr" "$tg" "$tb"
