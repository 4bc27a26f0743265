#!/usr/bin/env python3
"""Soak: a long headless autoplay run across levels (a million frames by default), its
memory sampled from /proc. Fails (exit 1) when

  - the peak resident memory at the end is more than 5 % above the peak of the first
    minute, or of the first fifth of the run when it is shorter than five minutes (a
    million headless frames take about half a minute here), so a leak or a cache that
    never stops growing shows;
  - anything is logged at error level beyond the routine lines of a headless start;
  - the analytics store ends above its cap (20 MB, the store's own limit);
  - the game does not end by itself with exit code 0.

  soak.py --game build/flitterdell [--frames 1000000]
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "kill"))
import gamefiles  # noqa: E402
import gamerun  # noqa: E402

ANALYTICS_CAP = 20_000_000


def status_kb(pid, field):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def main():
    ap = argparse.ArgumentParser(description=__doc__,
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", required=True)
    ap.add_argument("--frames", type=int, default=1_000_000)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--warmup", type=float, default=60.0,
                    help="seconds after which the memory must stay flat (at most a fifth of "
                         "the run)")
    ap.add_argument("--tolerance", type=float, default=0.05)
    ap.add_argument("--work", default=None)
    args = ap.parse_args()

    work = args.work or tempfile.mkdtemp(prefix="fd-soak-")
    os.makedirs(work, exist_ok=True)
    data = os.path.join(work, "data")
    shutil.rmtree(data, ignore_errors=True)
    log_path = os.path.join(work, "soak.log")
    dump = os.path.join(work, "dump.json")
    started = time.monotonic()
    with open(log_path, "wb") as log:
        p = subprocess.Popen(gamerun.base_args(os.path.abspath(args.game), data, args.seed) +
                             ["--autoplay", "--frames", str(args.frames), "--dump-state", dump],
                             stdout=subprocess.DEVNULL, stderr=log)
        samples = []
        while p.poll() is None:
            rss, hwm = status_kb(p.pid, "VmRSS"), status_kb(p.pid, "VmHWM")
            # The first samples can still be the launcher before exec.
            if rss is not None and rss >= 4096:
                samples.append((time.monotonic() - started, rss, hwm))
            time.sleep(0.1)
        rc = p.returncode
    elapsed = time.monotonic() - started
    warmup = min(args.warmup, elapsed / 5)
    warm = [x for x in samples if x[0] <= warmup]
    warm_peak = warm[-1][2] if warm else None
    final_peak = samples[-1][2] if samples else None
    with open(log_path, errors="replace") as f:
        errors = gamerun.unexpected_errors(f.read())
    folder = gamefiles.Folder(data)
    db = os.path.join(data, gamefiles.ANALYTICS)
    db_bytes = os.path.getsize(db) if os.path.exists(db) else 0
    user = folder.user or {}

    failures = []
    if rc != 0:
        failures.append("the run ended with exit code %d" % rc)
    if warm_peak is None or final_peak is None:
        failures.append("the run was too short to measure (%.0f s)" % elapsed)
    elif final_peak > warm_peak * (1 + args.tolerance):
        failures.append("peak memory grew from %d KiB after the first %.1f s to %d KiB"
                        % (warm_peak, warmup, final_peak))
    for e in errors[:20]:
        failures.append("error logged: " + e)
    if db_bytes > ANALYTICS_CAP:
        failures.append("analytics store is %d bytes, above its cap of %d" % (db_bytes, ANALYTICS_CAP))
    failures.extend("data folder: " + p for p in folder.problems)

    print("soak: %d frames in %.0f s; reached level index %s after %s matches"
          % (args.frames, elapsed, user.get("level"), user.get("matchCount")))
    if samples:
        mid = samples[len(samples) // 2]
        print("  resident memory: %d KiB at %.1f s, peak %s KiB after the first %.1f s, "
              "%d KiB at %.0f s, %d KiB at the end; peak %d KiB at the end (%d samples)"
              % (samples[0][1], samples[0][0], warm_peak, warmup, mid[1], mid[0],
                 samples[-1][1], final_peak, len(samples)))
    print("  analytics store %d bytes (cap %d); %d error lines beyond the routine ones"
          % (db_bytes, ANALYTICS_CAP, len(errors)))
    for f in failures:
        print("  FAIL " + f)
    if not args.work:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
