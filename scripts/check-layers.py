#!/usr/bin/env python3
"""Checks every #include under src/ against the layer order of the source folders.

A folder may include its own files and the folders of lower layers. Folders that share a
layer may not include each other, except one way where SIDEWAYS_ALLOWED says so. Tests
and benchmarks live outside src/ and may include anything.

    scripts/check-layers.py            list each breach as path:line, exit 1 if any
    scripts/check-layers.py --stats    counts: includes between game folders, folder pairs
                                       that include each other, breaches, include cycles
"""

import argparse
import os
import re
import sys
from collections import Counter, defaultdict

# From the bottom. A lower layer tells a higher one through a Signal or a hook that the
# higher one registers, never by including it. Folders listed here need not exist yet.
LAYERS = [
    ("engine", ["engine"]),
    ("platform", ["platform"]),
    ("services", ["services"]),
    ("progress", ["progress"]),
    ("match", ["core"]),
    ("popups", ["ui"]),
    ("systems", ["tutorial", "ads", "devtools", "sim", "reminders"]),
    ("start-up", ["startup"]),
    ("content", ["content"]),
    ("app", ["app"]),
]

# (from, to): includes allowed between two folders of one layer, in that direction only.
# None today: folders of one layer stay apart.
SIDEWAYS_ALLOWED = set()

# The folders of the game proper, between the platform and the composition on top; the
# stats count includes between them.
GAME_LAYERS = range(2, 8)

SOURCE_EXTENSIONS = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^">\n]+)[">]', re.MULTILINE)
BLOCK_COMMENT = re.compile(r"/\*.*?\*/", re.DOTALL)
LINE_COMMENT = re.compile(r"//[^\n]*")

LAYER_OF = {folder: i for i, (_, folders) in enumerate(LAYERS) for folder in folders}


def folder_of(rel):
    """The checked folder of a path under src/: its first component."""
    parts = rel.split("/")
    return parts[0] if len(parts) > 1 else ""


def layer_name(folder):
    i = LAYER_OF[folder]
    return f"{i} {LAYERS[i][0]}"


def blank_comments(text):
    """Comments replaced by blanks of the same line count, so line numbers stay right."""
    keep_lines = lambda m: re.sub(r"[^\n]", " ", m.group(0))
    return LINE_COMMENT.sub(keep_lines, BLOCK_COMMENT.sub(keep_lines, text))


def source_files(src):
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_EXTENSIONS):
                yield os.path.relpath(os.path.join(root, name), src).replace(os.sep, "/")


def resolve(src, rel, quote, target):
    """The included file as a path under src/, or None when it is not one of ours.

    Quoted includes look beside the including file first, as the compiler does; both
    kinds then look from src/, the one include directory of the game's libraries.
    """
    candidates = []
    if quote == '"':
        candidates.append(os.path.join(os.path.dirname(rel), target))
    candidates.append(target)
    for c in candidates:
        path = os.path.normpath(c).replace(os.sep, "/")
        if not path.startswith("../") and os.path.isfile(os.path.join(src, path)):
            return path
    return None


class Include:
    def __init__(self, path, line, target, resolved):
        self.path, self.line, self.target, self.resolved = path, line, target, resolved
        self.source = folder_of(path)
        self.dest = folder_of(resolved) if resolved else None


def scan(src):
    includes = []
    for rel in source_files(src):
        with open(os.path.join(src, rel), encoding="utf-8", errors="replace") as f:
            text = blank_comments(f.read())
        for m in INCLUDE.finditer(text):
            quote, target = m.group(1), m.group(2).strip()
            line = text.count("\n", 0, m.start()) + 1
            resolved = resolve(src, rel, quote, target)
            if resolved or quote == '"':
                includes.append(Include(rel, line, target, resolved))
    return includes


def breach(inc):
    """Why this include breaks the order, or None when it is allowed."""
    if inc.source not in LAYER_OF:
        return f"{inc.source or 'src/'} is in no layer (add it to LAYERS in {SCRIPT})"
    if inc.resolved is None:
        return f"{inc.source} includes {inc.target}, which is no file under src/"
    if inc.dest not in LAYER_OF:
        return f"{inc.source} includes {inc.dest or inc.resolved}, which is in no layer"
    if inc.source == inc.dest:
        return None
    a, b = LAYER_OF[inc.source], LAYER_OF[inc.dest]
    if a > b:
        return None
    what = f"{inc.source} includes {inc.resolved}"
    if a < b:
        return f"{what} (layer {layer_name(inc.dest)} above layer {layer_name(inc.source)})"
    if (inc.source, inc.dest) in SIDEWAYS_ALLOWED:
        return None
    return f"{what} (sideways in layer {layer_name(inc.source)}; not in SIDEWAYS_ALLOWED)"


def check(src, includes):
    breaches = [(inc, why) for inc in includes if (why := breach(inc))]
    for inc, why in breaches:
        print(f"{os.path.join(src, inc.path)}:{inc.line}: {why}")
    if breaches:
        print(f"{len(breaches)} include(s) against the layer order; see {SCRIPT}.",
              file=sys.stderr)
    return 1 if breaches else 0


def unit_of(path):
    """A header and its source file count as one unit for cycles."""
    return os.path.splitext(path)[0]


def strongly_connected(graph):
    """Tarjan's components, iterative: the include graph of a big tree is deep."""
    index, low, on_stack, stack, components = {}, {}, set(), [], []
    counter = 0
    for root in sorted(graph):
        if root in index:
            continue
        work = [(root, iter(sorted(graph[root])))]
        index[root] = low[root] = counter
        counter += 1
        stack.append(root)
        on_stack.add(root)
        while work:
            node, edges = work[-1]
            advanced = False
            for nxt in edges:
                if nxt not in index:
                    index[nxt] = low[nxt] = counter
                    counter += 1
                    stack.append(nxt)
                    on_stack.add(nxt)
                    work.append((nxt, iter(sorted(graph[nxt]))))
                    advanced = True
                    break
                if nxt in on_stack:
                    low[node] = min(low[node], index[nxt])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    top = stack.pop()
                    on_stack.discard(top)
                    component.append(top)
                    if top == node:
                        break
                components.append(sorted(component))
    return components


def stats(includes):
    game = {f for i in GAME_LAYERS for f in LAYERS[i][1]}
    between = Counter()
    for inc in includes:
        if inc.dest and inc.source != inc.dest:
            between[(inc.source, inc.dest)] += 1

    sideways = sum(n for (a, b), n in between.items() if a in game and b in game)
    print(f"includes between distinct game folders ({', '.join(sorted(game))}): {sideways}")

    pairs = sorted({tuple(sorted(k)) for k in between if (k[1], k[0]) in between},
                   key=lambda p: -(between[p] + between[(p[1], p[0])]))
    print(f"folder pairs that include each other both ways: {len(pairs)}")
    for a, b in pairs:
        print(f"  {a} <-> {b}: {between[(a, b)]} / {between[(b, a)]}")

    against = Counter()
    for inc in includes:
        if breach(inc):
            against[(inc.source, inc.dest or "?")] += 1
    print(f"includes against the layer order: {sum(against.values())}")
    for (a, b), n in sorted(against.items(), key=lambda kv: (-kv[1], kv[0])):
        print(f"  {a} -> {b}: {n}")

    graph = defaultdict(set)
    for inc in includes:
        graph[unit_of(inc.path)]
        if inc.resolved and unit_of(inc.resolved) != unit_of(inc.path):
            graph[unit_of(inc.path)].add(unit_of(inc.resolved))
            graph[unit_of(inc.resolved)]
    cycles = [c for c in strongly_connected(graph) if len(c) > 1]
    cycles.sort(key=lambda c: (-len(c), c))
    print(f"include cycles (a header and its source as one unit): {len(cycles)}")
    for c in cycles:
        print(f"  {len(c)} units: {', '.join(c)}")
    return 0


SCRIPT = "scripts/check-layers.py"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--stats", action="store_true",
                        help="print counts instead of the list of breaches")
    parser.add_argument("--src", default=None,
                        help="the source tree to check (default: src/ of this checkout)")
    args = parser.parse_args()
    src = args.src or os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    src = os.path.relpath(src)
    if not os.path.isdir(src):
        print(f"{SCRIPT}: no source tree at {src}", file=sys.stderr)
        return 2
    includes = scan(src)
    return stats(includes) if args.stats else check(src, includes)


if __name__ == "__main__":
    sys.exit(main())
