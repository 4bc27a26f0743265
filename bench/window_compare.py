#!/usr/bin/env python3
"""Whole-process figures of the game in a window, a base build against this one.

Builds the base (a commit, by default main) in a temporary folder, starts an Xvfb
server, and runs both games in turn (base, new, base, new, ...) with the same renderer,
flags and fresh data folders, printing the medians and the ratio new / base of:

  first frame      start of the process to its first presented frame (seconds)
  idle CPU         CPU seconds per second on the match with no input, 540x960 and 1080x1920
  autoplay CPU     CPU seconds per second while --autoplay plays in the window
  longest frame    the longest time between two frame starts from 2.5 s after the first
                   frame (the switch from the splash to the match and the match itself),
                   and during the splash
  peak memory      the process's peak resident set (VmHWM)

CPU and memory come from /proc; frame times from bench/frame_probe.c, preloaded into both
games (it times SDL_PollEvent and SDL_RenderPresent and changes nothing).

Usage: bench/window_compare.py [--base COMMIT | --base-binary PATH] [--new PATH]
                               [--runs N] [--jobs N] [--seconds S]
"""
import argparse
import math
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
TICKS = os.sysconf("SC_CLK_TCK")
SPLASH_SECONDS = 2.5  # the splash lasts three seconds from the first frame


def log(msg):
    print(msg, file=sys.stderr, flush=True)


def build_base(commit, tmp, jobs):
    src = os.path.join(tmp, "base-src")
    subprocess.run(["git", "-C", ROOT, "worktree", "add", "--detach", src, commit], check=True,
                   stdout=subprocess.DEVNULL)
    build = os.path.join(src, "build")
    log(f"building {commit} in {src} ...")
    subprocess.run(["cmake", "-S", src, "-B", build, "-DCMAKE_BUILD_TYPE=Release"], check=True,
                   stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build, "-j", str(jobs), "--target", "flitterdell"],
                   check=True, stdout=subprocess.DEVNULL)
    return src, os.path.join(build, "flitterdell")


def build_probe(tmp):
    out = os.path.join(tmp, "frame_probe.so")
    cflags = subprocess.run(["pkg-config", "--cflags", "sdl2"], check=True,
                            capture_output=True, text=True).stdout.split()
    subprocess.run(["cc", "-shared", "-fPIC", "-O2", *cflags, os.path.join(HERE, "frame_probe.c"),
                    "-o", out, "-ldl"], check=True)
    return out


def start_xvfb():
    for n in range(90, 200):
        if os.path.exists(f"/tmp/.X{n}-lock") or os.path.exists(f"/tmp/.X11-unix/X{n}"):
            continue
        proc = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1200x2000x24", "-nolisten",
                                 "tcp", "-noreset"], stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{n}"):
                return proc, f":{n}"
            if proc.poll() is not None:
                break
            time.sleep(0.05)
        proc.kill()
    raise SystemExit("window_compare: no Xvfb display could be started")


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime of every thread


def peak_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def read_probe(path):
    first, frames = None, []
    if not os.path.exists(path):
        return first, frames
    with open(path) as f:
        for line in f:
            key, value = line.split()
            if key == "first_present":
                first = float(value) if float(value) >= 0 else None
            else:
                frames.append(float(value))
    return first, frames


def longest_gap(frames, start, end):
    inside = [t for t in frames if start <= t <= end]
    gaps = [b - a for a, b in zip(inside, inside[1:])]
    return max(gaps) if gaps else float("nan")


def probe_env(display, probe, probe_out):
    """The environment of a game run in a window on `display` with the frame probe in it."""
    env = dict(os.environ, DISPLAY=display, LD_PRELOAD=probe, FD_PROBE_OUT=probe_out,
               SDL_AUDIODRIVER="dummy")
    env.pop("SDL_VIDEODRIVER", None)  # the window, not a headless driver
    return env


def end_run(proc, probe_out, data):
    """Ends a game run (SIGTERM, so the probe writes its file; a kill if that hangs) and
    returns the probe's first present and frames; the run's data folder goes."""
    if proc.poll() is None:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(timeout=30)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
    first, frames = read_probe(probe_out)
    shutil.rmtree(data, ignore_errors=True)
    return first, frames


def run_game(binary, args, display, xvfb, probe, tmp, settle, seconds):
    data = tempfile.mkdtemp(dir=tmp)
    probe_out = os.path.join(data, "probe.txt")
    env = probe_env(display, probe, probe_out)
    cmd = [binary, "--seed", "1", "--offline", "--data-dir", data, *args]
    t0 = time.monotonic()
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(settle)
        if proc.poll() is not None:
            raise SystemExit(f"window_compare: {' '.join(cmd)} ended early ({proc.returncode})")
        c0, x0, w0 = cpu_ticks(proc.pid), cpu_ticks(xvfb.pid), time.monotonic()
        time.sleep(seconds)
        c1, x1, w1 = cpu_ticks(proc.pid), cpu_ticks(xvfb.pid), time.monotonic()
        peak = peak_kib(proc.pid)
        t_end = time.monotonic()
    finally:
        first, frames = end_run(proc, probe_out, data)
    wall = w1 - w0
    out = {
        "cpu": (c1 - c0) / TICKS / wall,
        "xvfb": (x1 - x0) / TICKS / wall,
        "peak": peak / 1024.0,
        "first": (first - t0) if first is not None else float("nan"),
    }
    if first is not None:
        out["gap_after"] = longest_gap(frames, first + SPLASH_SECONDS, t_end) * 1000
        out["gap_splash"] = longest_gap(frames, first + 0.3, first + SPLASH_SECONDS) * 1000
    return out


def median(values):
    values = [v for v in values if v == v]
    return statistics.median(values) if values else float("nan")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--base", default="main", help="commit of the base build (default main)")
    ap.add_argument("--base-binary", help="an already built base game instead of --base")
    ap.add_argument("--new", default=os.path.join(ROOT, "build", "flitterdell"))
    ap.add_argument("--runs", type=int, default=3, help="runs of each kind and build")
    ap.add_argument("--jobs", type=int, default=4, help="build jobs for the base")
    ap.add_argument("--seconds", type=float, default=6, help="measured seconds a run")
    opts = ap.parse_args()
    if not os.access(opts.new, os.X_OK):
        raise SystemExit(f"window_compare: no game at {opts.new} (build it first)")
    for tool in ("Xvfb", "cc", "pkg-config", "git", "cmake"):
        if not shutil.which(tool):
            raise SystemExit(f"window_compare: {tool} is needed")

    tmp = tempfile.mkdtemp(prefix="fd-window-compare-")
    base_src = None
    xvfb = None
    try:
        if opts.base_binary:
            base = opts.base_binary
        else:
            base_src, base = build_base(opts.base, tmp, opts.jobs)
        probe = build_probe(tmp)
        xvfb, display = start_xvfb()
        settle = 5.0  # past the splash
        kinds = [
            ("idle 540x960", ["--size", "540x960"]),
            ("idle 1080x1920", ["--size", "1080x1920"]),
            ("autoplay 540x960", ["--size", "540x960", "--autoplay"]),
        ]
        results = {(k, b): [] for k, _ in kinds for b in ("base", "new")}
        for r in range(opts.runs):
            for name, args in kinds:
                for label, binary in (("base", base), ("new", opts.new)):
                    res = run_game(binary, args, display, xvfb, probe, tmp, settle, opts.seconds)
                    results[(name, label)].append(res)
                    log(f"run {r + 1}/{opts.runs} {name:17} {label:4}: cpu {res['cpu']:.3f}/s, "
                        f"first frame {res['first'] * 1000:.0f} ms, longest frame "
                        f"{res.get('gap_after', float('nan')):.1f} ms, peak {res['peak']:.0f} MiB")
        with open("/proc/loadavg") as f:
            load = " ".join(f.read().split()[:3])
        rows = []

        def row(title, key, kind_names, unit, fmt, target=""):
            b = median([x[key] for k in kind_names for x in results[(k, "base")]])
            n = median([x[key] for k in kind_names for x in results[(k, "new")]])
            ratio = n / b if b else float("nan")
            rows.append((title, fmt.format(b) + unit, fmt.format(n) + unit, f"{ratio:.2f}", target))

        everything = [k for k, _ in kinds]
        row("first frame", "first", everything, " s", "{:.3f}", "<= 0.5")
        row("idle CPU 540x960", "cpu", ["idle 540x960"], " /s", "{:.3f}", "<= 0.3")
        row("idle CPU 1080x1920", "cpu", ["idle 1080x1920"], " /s", "{:.3f}", "<= 0.3")
        row("autoplay CPU 540x960", "cpu", ["autoplay 540x960"], " /s", "{:.3f}", "<= 0.5")
        row("X server CPU, idle 540x960", "xvfb", ["idle 540x960"], " /s", "{:.3f}")
        row("longest frame after splash", "gap_after", everything, " ms", "{:.1f}", "new <= 20 ms")
        for k, _ in kinds:  # the worst run of each kind: one long frame is what a player sees
            # Runs that measured nothing are left out (max over a NaN depends on the order).
            b = max((x["gap_after"] for x in results[(k, "base")]
                     if not math.isnan(x.get("gap_after", float("nan")))), default=0)
            n = max((x["gap_after"] for x in results[(k, "new")]
                     if not math.isnan(x.get("gap_after", float("nan")))), default=0)
            rows.append((f"  worst run, {k}", f"{b:.1f} ms", f"{n:.1f} ms",
                         f"{n / b if b else float('nan'):.2f}", "new <= 20 ms"))
        row("longest frame in splash", "gap_splash", everything, " ms", "{:.1f}")
        row("peak memory 540x960 idle", "peak", ["idle 540x960"], " MiB", "{:.0f}", "<= 0.7")
        row("peak memory 1080x1920 idle", "peak", ["idle 1080x1920"], " MiB", "{:.0f}", "<= 0.7")
        row("peak memory autoplay", "peak", ["autoplay 540x960"], " MiB", "{:.0f}", "<= 0.7")
        print(f"window runs under Xvfb, {opts.runs} of each, medians; load average {load}; "
              f"base {opts.base_binary or opts.base}")
        widths = [max(len(r[i]) for r in rows + [("", "base", "new", "new/base", "target")])
                  for i in range(5)]
        header = ("", "base", "new", "new/base", "target")
        for r in [header] + rows:
            print("  ".join(c.ljust(widths[i]) if i == 0 else c.rjust(widths[i])
                            for i, c in enumerate(r)))
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        if base_src:
            subprocess.run(["git", "-C", ROOT, "worktree", "remove", "--force", base_src],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
