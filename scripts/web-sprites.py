#!/usr/bin/env python3
"""Bundles assets/sprites/*.svg into one JSON object, name -> SVG text, for the page.

    scripts/web-sprites.py SPRITES_DIR OUT.json
"""
import json
import os
import sys


def main():
    src, out = sys.argv[1], sys.argv[2]
    bundle = {}
    for name in sorted(os.listdir(src)):
        if name.endswith(".svg"):
            with open(os.path.join(src, name), encoding="utf-8") as f:
                bundle[name[:-4]] = f.read()
    os.makedirs(os.path.dirname(out) or ".", exist_ok=True)
    tmp = out + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        json.dump(bundle, f, separators=(",", ":"), ensure_ascii=False)
    os.replace(tmp, out)


if __name__ == "__main__":
    main()
