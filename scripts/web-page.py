#!/usr/bin/env python3
"""Copies the page (web/) beside the build and stamps the service worker with a hash of
every file it caches, so a new build replaces the old cache.

    scripts/web-page.py SOURCE_DIR SITE_DIR
The loading screen takes the splash's own SVG art, and the icons are the desktop icon
(packaging/flitterdell.svg) rasterised by rsvg-convert.
"""
import hashlib
import os
import shutil
import subprocess
import sys

LOADING_ART = ["splash_garden", "splash_emblem", "splash_bar_frame", "splash_bar_fill"]
ICON_SIZES = [192, 512]

CACHED = ["index.html", "manifest.webmanifest", "game.js", "game.wasm", "game.data",
          "sprites.json", "page.js", "page.css", "fonts/Quicksand-Bold.ttf"]
# remote-config.json is the host's to replace, so it is never cached: an empty object
# ships, which changes nothing.


def main():
    src, site = sys.argv[1], sys.argv[2]
    page = os.path.join(src, "web")
    for root, _, files in os.walk(page):
        for name in files:
            rel = os.path.relpath(os.path.join(root, name), page)
            dst = os.path.join(site, rel)
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            shutil.copyfile(os.path.join(root, name), dst)
    os.makedirs(os.path.join(site, "loading"), exist_ok=True)
    for name in LOADING_ART:
        shutil.copyfile(os.path.join(src, "assets", "sprites", name + ".svg"),
                        os.path.join(site, "loading", name + ".svg"))
    icon_svg = os.path.join(src, "packaging", "flitterdell.svg")
    os.makedirs(os.path.join(site, "icons"), exist_ok=True)
    shutil.copyfile(icon_svg, os.path.join(site, "icons", "icon.svg"))
    for size in ICON_SIZES:
        out = os.path.join(site, "icons", f"icon-{size}.png")
        if not os.path.exists(out) or os.path.getmtime(out) < os.path.getmtime(icon_svg):
            subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", out, icon_svg],
                           check=True)
    icons = sorted(n for n in os.listdir(os.path.join(site, "icons"))) if os.path.isdir(
        os.path.join(site, "icons")) else []
    cached = [c for c in CACHED if os.path.exists(os.path.join(site, c))]
    cached += ["icons/" + n for n in icons]
    cached += ["loading/" + n + ".svg" for n in LOADING_ART]
    digest = hashlib.sha256()
    for c in cached:
        with open(os.path.join(site, c), "rb") as f:
            digest.update(c.encode() + b"\0" + f.read())
    sw = os.path.join(site, "sw.js")
    with open(sw, encoding="utf-8") as f:
        text = f.read()
    text = text.replace("__BUILD__", digest.hexdigest()[:16])
    text = text.replace('["__FILES__"]', "[" + ", ".join('"./' + c + '"' for c in cached) + "]")
    with open(sw, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
