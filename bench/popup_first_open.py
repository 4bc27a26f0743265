#!/usr/bin/env python3
"""The longest frame of each popup's first opening, in a window, a base build against this one.

A profile past the tutorial is made first (a seeded headless autoplay run), so the menus
answer taps. Each build then runs in a window under Xvfb with bench/frame_probe.c
preloaded, from a copy of that profile, driven by one script that opens the menu, the
shop, the settings, the guide, the rating card, the statistics, the leaderboard toast and
the rank list, each for the first time of the run, with quiet frames between them. The
script counts frames, so frame k of the probe is the frame after script frame k; for every
popup this prints the longest frame from its tap to the next step, at its first opening and
at a second one later in the run (which builds nothing: what the two share is drawing). A second run per build
lets the autoplayer play on from the profile, which opens the end-of-match banner, the
level-complete popup and the tips as the levels end; it prints every frame above 16.7 ms
after the splash with its time, and the longest.

Before the window runs the same script runs headless with a dump after each step, and a
step whose popup did not open is an error, so the figures are of what they say.

Usage: bench/popup_first_open.py [--base-binary PATH] [--new PATH] [--runs N]
                                 [--sizes 540x960,1080x1920] [--autoplay-seconds S]
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import window_compare  # noqa: E402  (the probe and the X server)

SETTLE_FRAMES = 400  # the splash and the switch to the match, with room to spare
OPEN_FRAMES = 90     # after a tap: the popup builds and plays its opening
QUIET_FRAMES = 60    # after a close

# (label, popup kind that must be open after the step, commands). Taps are canvas units.
PAUSE = "tap 102 95"
STEPS = [
    ("menu", "MENU", [PAUSE]),
    (None, None, ["key back"]),
    ("shop", "SHOP_MENU", ["tap 916 97"]),
    (None, None, ["key back"]),
    (None, "MENU", [PAUSE]),
    ("settings", "PAUSE_MENU", ["tap 370 830"]),
    ("guide", "GUIDE_MENU", ["tap 540 1070"]),
    (None, "PAUSE_MENU", ["key back"]),
    ("rating", "RATING_GAME", ["tap 540 1220"]),
    (None, "PAUSE_MENU", ["key back"]),
    (None, None, ["key back"]),
    (None, "MENU", [PAUSE]),
    ("statistics", "STATISTICS", ["tap 370 990"]),
    (None, None, ["key back"]),
    (None, "MENU", [PAUSE]),
    ("leaderboard toast", "NOTI_TOAST", ["tap 370 1150"]),
    (None, None, ["key back", "frames 120"]),
    ("rank list", "RANKING_SCORE", ["tap 350 99"]),
    (None, None, ["key back"]),
]


def log(msg):
    print(msg, file=sys.stderr, flush=True)


# The same again: every popup's second opening, which builds nothing, for comparison.
ALL_STEPS = STEPS + [(label and label + " again", kind, cmds) for label, kind, cmds in STEPS]


def script_text(dump_dir=None):
    """The script, and for each labelled step the frame span it covers."""
    lines = [f"frames {SETTLE_FRAMES}"]
    frame = SETTLE_FRAMES
    spans = []
    for i, (label, _, cmds) in enumerate(ALL_STEPS):
        start = frame
        for c in cmds:
            lines.append(c)
            if c.startswith("frames "):
                frame += int(c.split()[1])
        wait = OPEN_FRAMES if label else QUIET_FRAMES
        lines.append(f"frames {wait}")
        frame += wait
        if dump_dir:
            lines.append(f"dump {os.path.join(dump_dir, f'step{i}.json')}")
        if label:
            spans.append((label, start, frame))
    lines.append("quit")
    return "\n".join(lines) + "\n", spans


def make_profile(binary, tmp):
    prof = os.path.join(tmp, "profile")
    subprocess.run([binary, "--headless", "--seed", "1", "--fixed-dt", "0.0166", "--autoplay",
                    "--offline", "--frames", "3000", "--data-dir", prof],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return prof


def check_script(binary, prof, tmp):
    dumps = tempfile.mkdtemp(dir=tmp)
    data = os.path.join(dumps, "data")
    shutil.copytree(prof, data)
    path = os.path.join(dumps, "check.txt")
    text, _ = script_text(dumps)
    with open(path, "w") as f:
        f.write(text)
    subprocess.run([binary, "--headless", "--seed", "1", "--fixed-dt", "0.0166", "--offline",
                    "--data-dir", data, "--script", path],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for i, (label, kind, cmds) in enumerate(ALL_STEPS):
        with open(os.path.join(dumps, f"step{i}.json")) as f:
            open_kinds = [p["type"] for p in json.load(f)["popups"]]
        if kind and kind not in open_kinds:
            raise SystemExit(f"popup_first_open: step {i} ({' / '.join(cmds)}) should leave "
                             f"{kind} open; open: {open_kinds} ({binary})")
        if kind is None and label is None and open_kinds:
            raise SystemExit(f"popup_first_open: step {i} should close everything; open: "
                             f"{open_kinds} ({binary})")


def run_window(binary, args, prof, display, probe, tmp, seconds=None):
    data = tempfile.mkdtemp(dir=tmp)
    shutil.copytree(prof, os.path.join(data, "d"))
    probe_out = os.path.join(data, "probe.txt")
    env = window_compare.probe_env(display, probe, probe_out)
    cmd = [binary, "--seed", "1", "--offline", "--data-dir", os.path.join(data, "d"), *args]
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        if seconds is None:
            proc.wait(timeout=300)
        else:
            time.sleep(seconds)
    finally:
        first, frames = window_compare.end_run(proc, probe_out, data)
    return first, frames


def frame_ms(frames, k):
    """Duration of loop frame k (1-based): from its start to the next frame's start."""
    if k < 1 or k >= len(frames):
        return float("nan")
    return (frames[k] - frames[k - 1]) * 1000


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--base-binary", required=True)
    ap.add_argument("--new", default=os.path.join(ROOT, "build", "flitterdell"))
    ap.add_argument("--runs", type=int, default=2)
    ap.add_argument("--sizes", default="540x960,1080x1920")
    ap.add_argument("--autoplay-seconds", type=float, default=60)
    opts = ap.parse_args()
    builds = (("base", opts.base_binary), ("new", opts.new))
    tmp = tempfile.mkdtemp(prefix="fd-popup-open-")
    xvfb = None
    try:
        prof = make_profile(opts.base_binary, tmp)
        for _, binary in builds:
            check_script(binary, prof, tmp)
        script, spans = script_text()
        script_path = os.path.join(tmp, "popups.txt")
        with open(script_path, "w") as f:
            f.write(script)
        probe = window_compare.build_probe(tmp)
        xvfb, display = window_compare.start_xvfb()
        sizes = opts.sizes.split(",")
        longest = {}  # (size, label, build) -> [ms per run]
        lists = {}
        for r in range(opts.runs):
            for size in sizes:
                for name, binary in builds:
                    _, frames = run_window(binary, ["--size", size, "--script", script_path],
                                           prof, display, probe, tmp)
                    for label, start, end in spans:
                        times = [frame_ms(frames, k) for k in range(start, end + 1)]
                        times = [t for t in times if t == t]
                        longest.setdefault((size, label, name), []).append(max(times))
                        if r == 0:
                            lists[(size, label, name)] = sorted(times, reverse=True)[:5]
                    log(f"run {r + 1}/{opts.runs} {size} {name}: {len(frames)} frames")
        with open("/proc/loadavg") as f:
            load = " ".join(f.read().split()[:3])
        print(f"each popup's first opening and its second, longest frame from its tap to the "
              f"next step, medians of {opts.runs} runs; load average {load}")
        print(f"{'':20}" + "".join(f"{s + ' ' + n:>22}" for s in sizes for n, _ in builds))
        firsts = [label for label, _, _ in spans if not label.endswith(" again")]
        for label in firsts:
            cells = [(statistics.median(longest[(s, label, n)]),
                      statistics.median(longest[(s, label + " again", n)]))
                     for s in sizes for n, _ in builds]
            print(f"{label:20}" + "".join(f"{a:8.1f} / {b:5.1f} ms" for a, b in cells))
        print("the five longest frames of each step, first run:")
        for label, _, _ in spans:
            for s in sizes:
                for n, _ in builds:
                    shown = ", ".join(f"{t:.1f}" for t in lists[(s, label, n)])
                    print(f"  {label:18} {s:10} {n:5} {shown}")

        print(f"autoplay from the profile for {opts.autoplay_seconds:.0f} s, frames above "
              f"16.7 ms from {window_compare.SPLASH_SECONDS} s after the first frame:")
        for size in sizes:
            for name, binary in builds:
                first, frames = run_window(binary, ["--size", size, "--autoplay"], prof, display,
                                           probe, tmp, seconds=opts.autoplay_seconds)
                if first is None:
                    print(f"  {size} {name}: no frame presented")
                    continue
                late = [(b - first, (c - b) * 1000) for b, c in zip(frames, frames[1:])
                        if b >= first + window_compare.SPLASH_SECONDS]
                slow = [(t, ms) for t, ms in late if ms > 16.7]
                worst = max((ms for _, ms in late), default=float("nan"))
                shown = ", ".join(f"{ms:.1f} at {t:.1f} s" for t, ms in slow[:40])
                print(f"  {size} {name}: longest {worst:.1f} ms over {len(late)} frames; "
                      f"{len(slow)} above 16.7 ms: {shown}")
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
