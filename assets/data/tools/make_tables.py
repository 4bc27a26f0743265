#!/usr/bin/env python3
"""Writes the level tables, the shape buckets, the last-colour discounts and the remote
defaults in assets/data. Edit the curves here and run it again; the JSON files are what
the game reads. See ../README.md for the intent of each table."""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.dirname(HERE)
LEVELS = 150

# name -> (pressure at level 1, pressure gained by the plateau). Tuned with the balancing
# simulator (flitterdell --simulate; figures in ../README.md): above a pressure of about
# 0.6 the 8 x 8 board cannot be cleared for long whatever the player does, so the tables
# climb to plateaus between 0.08 and 0.56 instead of running up to 1.
TABLES = {
    "gameStatVeryEasy.json": (0.00, 0.08),
    "gameStatEasy.json": (0.03, 0.19),
    "gameStatMedium.json": (0.06, 0.30),
    "gameStatHard.json": (0.10, 0.36),
    "gameStatVeryHard.json": (0.14, 0.42),
}

# Ten-level rhythm on the piece mix only: build up to a peak on every tenth level, then
# a breather. Colours and grass never step back.
WAVE = [-0.02, -0.01, 0.0, 0.01, 0.02, -0.01, 0.0, 0.01, 0.02, 0.04]

# Shares at pressure 0 and pressure 1; everything in between is interpolated. The
# 5-tile share starts below zero, so five-tile pieces only arrive once a table has built
# up some pressure (about level 25 in the very easy table, at once in the very hard one).
SIZE_EASY = [0.12, 0.30, 0.38, 0.20, -0.06]
SIZE_HARD = [0.03, 0.12, 0.30, 0.33, 0.22]
# Distinct colours per piece size, fewest colours first.
CRB_EASY = {2: [0.70, 0.30], 3: [0.45, 0.50, 0.05], 4: [0.70, 0.30, 0.00], 5: [0.80, 0.20, 0.00]}
CRB_HARD = {2: [0.30, 0.70], 3: [0.15, 0.50, 0.35], 4: [0.30, 0.45, 0.25], 5: [0.40, 0.40, 0.20]}


def ramp(level):
    """0 at level 1, 1 at the last level; steep over the first 30 or so levels, then a
    long plateau."""
    k = RAMP_LEVELS
    return (1 - math.exp(-(level - 1) / k)) / (1 - math.exp(-(LEVELS - 1) / k))


RAMP_LEVELS = 15.0
COLOUR_STEPS, GRASS_PAIRS = 1.7, 11.0


def goal_centre(level):
    """The middle of a level's goal range: the first ten levels as they always were, then
    a smooth rise that flattens with the pressure, so no level asks for a jump in score."""
    early = [110, 150, 150, 200, 200, 200, 260, 260, 260, 260]
    if level <= len(early):
        return early[level - 1]
    return 260 + GOAL_RISE * (1 - math.exp(-(level - 10) / GOAL_LEVELS)) + GOAL_CREEP * (level - 10)


GOAL_RISE, GOAL_LEVELS, GOAL_CREEP = 120.0, 14.0, 0.3


def lerp(a, b, t):
    return [x + (y - x) * t for x, y in zip(a, b)]


def shares(values, digits=3):
    """Rounded shares that sum to exactly 1."""
    total = sum(values)
    r = [round(v / total, digits) for v in values]
    r[r.index(max(r))] += round(1 - sum(r), digits)
    return [round(x, digits) for x in r]


def level_entry(level, offset, span):
    base = min(1.0, offset + span * ramp(level))
    mix = min(1.0, max(0.0, base + WAVE[(level - 1) % 10]))
    # A fifth colour is the steepest single step there is, so only the two hardest tables
    # reach it, late; grass carries the rest of the pressure.
    colours = max(4, min(8, 4 + int(base * COLOUR_STEPS)))
    vacant = 2 * int(base * GRASS_PAIRS)
    size = shares([max(0.0, v) for v in lerp(SIZE_EASY, SIZE_HARD, mix)])
    crb = {k: lerp(CRB_EASY[k], CRB_HARD[k], mix) for k in CRB_EASY}
    if colours < 5:
        crb[5][2] = 0.0  # five distinct colours need five colours in play
    crb = {k: shares(v) for k, v in crb.items()}
    return {
        "Level": level,
        "Tile_count_max": max(i + 1 for i, s in enumerate(size) if s > 0),
        "Color_count": colours,
        "TCB_1": size[0], "TCB_2": size[1], "TCB_3": size[2], "TCB_4": size[3], "TCB_5": size[4],
        "TCB_2_100": crb[2][1], "TCB_2_50": crb[2][0],
        "TCB_3_100": crb[3][2], "TCB_3_67": crb[3][1], "TCB_3_34": crb[3][0],
        "TCB_4_100": crb[4][2], "TCB_4_75": crb[4][1], "TCB_4_50": crb[4][0],
        "TCB_5_100": crb[5][2], "TCB_5_80": crb[5][1], "TCB_5_60": crb[5][0],
        "Vacant_tile": vacant,
    }


def write(name, data, compact_rows=False):
    path = os.path.join(OUT, name)
    with open(path, "w") as f:
        if compact_rows:
            key = next(iter(data))
            f.write('{\n  "%s": [\n' % key)
            rows = [json.dumps(r, separators=(", ", ": ")) for r in data[key]]
            f.write(",\n".join("    " + r for r in rows))
            f.write("\n  ]\n}\n")
        else:
            json.dump(data, f, indent=2)
            f.write("\n")


# Shapes, drawn as rows of '#' (tile) and '.' (no tile).
def rotations(rows):
    out = []
    g = [list(r) for r in rows]
    for _ in range(4):
        s = ["".join(r) for r in g]
        if s not in out:
            out.append(s)
        g = [list(r) for r in zip(*g[::-1])]  # a quarter turn clockwise
    return out


def with_mirrors(rows):
    out = rotations(rows)
    for s in rotations([r[::-1] for r in rows]):
        if s not in out:
            out.append(s)
    return out


SHAPES = {
    1: [["#"]],
    2: [["##"]],
    3: [["###"], ["#.", "##"]],
    4: [["####"], ["##", "##"], ["###", ".#."], [".##", "##."], ["##.", ".##"],
        ["#.", "#.", "##"], [".#", ".#", "##"]],
    5: [["#####"], ["##", "##", "#."], ["#.", "#.", "#.", "##"], ["#.#", "###"]],
}


def bucket(size):
    seen = []
    for base in SHAPES[size]:
        for s in with_mirrors(base):
            if s not in seen:
                seen.append(s)
    return {"tilesShapes": [{"rows": [{"cols": [c == "#" for c in r]} for r in s]} for s in seen]}


def main():
    for name, (offset, span) in TABLES.items():
        entries = [level_entry(l, offset, span) for l in range(1, LEVELS + 1)]
        write(name, {"gameStatEntitys": entries}, compact_rows=True)

    buckets = [bucket(k) for k in range(1, 6)]
    with open(os.path.join(OUT, "tileShapes.json"), "w") as f:
        f.write('{\n  "tileShapes": [\n')
        parts = []
        for b in buckets:
            shapes = [json.dumps(s, separators=(",", ":")) for s in b["tilesShapes"]]
            parts.append('    {"tilesShapes": [\n      ' + ",\n      ".join(shapes) + "\n    ]}")
        f.write(",\n".join(parts) + "\n  ]\n}\n")

    # One goal band per level up to the tables' end, each +-12 % around its centre, then
    # bands for any level past it.
    goals = []
    for level in range(1, LEVELS + 1):
        c = goal_centre(level)
        goals.append({"lvlFrom": level, "lvlTo": level,
                      "goalMin": int(round(c * 0.88 / 5) * 5), "goalMax": int(round(c * 1.12 / 5) * 5)})
    top = goal_centre(LEVELS)
    goals.append({"lvlFrom": LEVELS + 1, "lvlTo": 100000,
                  "goalMin": int(round(top * 0.88 / 5) * 5), "goalMax": int(round(top * 1.12 / 5) * 5)})
    write("goal_table.json", {"goalConfigs": goals}, compact_rows=True)

    write("lastColorDiscountConfigs.json", {"lastColorDiscountConfigs": [
        {"lvlFrom": 1, "lvlTo": 3, "discount": 0.10},
        {"lvlFrom": 4, "lvlTo": 10, "discount": 0.07},
        {"lvlFrom": 11, "lvlTo": 20, "discount": 0.05},
        {"lvlFrom": 21, "lvlTo": 40, "discount": 0.035},
        {"lvlFrom": 41, "lvlTo": 80, "discount": 0.02},
        {"lvlFrom": 81, "lvlTo": 99999, "discount": 0.01},
    ]}, compact_rows=True)

    def diffs(rates, types):
        bands = [300, 800, 2000, 5000, 99999999]
        return {"difficultiesData": [
            {"scoreBelow": b, "shapeRate": r, "types": t, "duplicateItem": 2}
            for b, r, t in zip(bands, rates, types)]}

    write("remoteConfigDefaults.json", {
        "difficulties": diffs([[30, 40, 30, 0], [20, 35, 35, 10], [10, 30, 40, 20],
                               [5, 25, 40, 30], [5, 20, 40, 35]], [4, 5, 6, 6, 7]),
        "easyDifficulties": diffs([[40, 40, 20, 0], [30, 40, 25, 5], [20, 35, 35, 10],
                                   [10, 35, 35, 20], [10, 30, 40, 20]], [4, 4, 5, 5, 6]),
        "hardDifficulties": diffs([[20, 40, 30, 10], [10, 30, 40, 20], [5, 25, 40, 30],
                                   [5, 20, 35, 40], [0, 20, 35, 45]], [5, 6, 6, 7, 8]),
        "goalConfigData": {"goalConfigs": []},
        "lastColorDiscount": {"lastColorDiscountConfigs": []},
        "occupiedTile": {"occupiedDatas": []},
        "listVersion": {"listVersions": []},
    })


if __name__ == "__main__":
    main()
