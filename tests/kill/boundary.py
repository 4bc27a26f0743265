#!/usr/bin/env python3
"""Write-boundary test: the game is made to die at each file write of a seeded autoplay
run (the rename of each atomic write), once just after the rename and once just before
it; each time it is started again on what was left, and the same promises as the kill
test are checked. Random kills seldom land on these moments; this visits every one.

The run is traced first (FD_TEST_TRACE_WRITES) to learn its writes; the crash runs use
the game's test hook FD_TEST_CRASH_AT_WRITE=N[:before].

  boundary.py --game build/flitterdell              # the writes of the first level-up
  boundary.py --game build/flitterdell --all        # every write of the run
"""

import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gamefiles  # noqa: E402
import gamerun  # noqa: E402
import promises  # noqa: E402

WRITE = re.compile(r"^\[write\] (?:crash (?:after|before) write )?(\d+) (.*)$")
FRESH_PROFILE = {"coin": 0, "levelRewardOwed": 0, "rankRewardOwed": 0, "level": -1,
                 "matchCount": 1, "gameoverCount": 0}


class Look:
    """A stand-in folder look for a known profile."""

    def __init__(self, user):
        self.user, self.save = user, None


def trace(game, seed, frames, work):
    copies = os.path.join(work, "trace-copies")
    data = os.path.join(work, "trace-data")
    for d in (copies, data):
        shutil.rmtree(d, ignore_errors=True)
    os.makedirs(copies)
    env = dict(os.environ, FD_TEST_TRACE_WRITES=copies)
    p = subprocess.run(gamerun.base_args(game, data, seed) +
                       ["--autoplay", "--frames", str(frames)],
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env, timeout=300)
    writes = []
    for line in p.stderr.decode(errors="replace").splitlines():
        m = WRITE.match(line)
        if m:
            writes.append((int(m.group(1)), os.path.basename(m.group(2))))
    return writes, copies


def decoded(copies, n, name):
    if name not in gamefiles.RECORDS:
        return None
    with open(os.path.join(copies, "%d-%s" % (n, name)), "rb") as f:
        return gamefiles.decode_record(f.read(), gamefiles.RECORDS[name])


def level_ups(writes, copies):
    """[(first, last)] write numbers of each level-up: from the profile write that
    carries the new level to the saved match of the new level's first drop."""
    windows, level, opened = [], None, None
    for n, name in writes:
        rec = decoded(copies, n, name)
        if name == "userData.dat":
            if level is not None and rec.get("level", -1) > level and opened is None:
                opened = n
            level = rec.get("level", -1)
        elif name == "saveGame.dat" and opened is not None:
            # Files of older builds carry no level: the first saved match after it.
            if rec.get("isSave") and rec.get("level", level) == level:
                windows.append((opened, n))
                opened = None
    return windows


def crash_point(game, seed, frames, work, n, name, before, rules):
    """The findings of one crash point."""
    findings = promises.Findings()
    where = "write %d (%s) %s its rename" % (n, name, "before" if before else "after")
    work = os.path.join(work, "%d%s" % (n, "b" if before else "a"))
    data = os.path.join(work, "data")
    shutil.rmtree(data, ignore_errors=True)
    env = dict(os.environ, FD_TEST_CRASH_AT_WRITE="%d%s" % (n, ":before" if before else ""))
    p = subprocess.run(gamerun.base_args(game, data, seed) +
                       ["--autoplay", "--frames", str(frames)],
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env, timeout=300)
    said = [WRITE.match(l) for l in p.stderr.decode(errors="replace").splitlines()
            if l.startswith("[write] crash")]
    if not said or os.path.basename(said[0].group(2)) != name:
        findings.fail(where, "the run did not die there (exit %d)" % p.returncode)
        return findings
    crashed = gamefiles.Folder(data)
    promises.check_folder(where, crashed, findings)
    promises.check_step(where, Look(FRESH_PROFILE), crashed, rules, findings)
    # The start on what the crash left.
    dump = os.path.join(work, "dump.json")
    rc, state, errors = gamerun.quiet_start(game, data, seed, dump)
    if rc != 0 or state is None:
        findings.fail(where, "the start after the crash failed (exit %d)" % rc)
    else:
        promises.check_restore(where, crashed, state, findings)
    for e in errors:
        if not promises.expected_error(crashed, e):
            findings.fail(where, "error logged at start: " + e)
    started = gamefiles.Folder(data)
    promises.check_folder(where + ", after the start", started, findings)
    promises.check_step(where + ", the start", crashed, started, rules, findings)
    # Play on a little: whatever was owed is not paid twice, the level goes on.
    cont = gamerun.autoplay(game, data, seed + 1, frames=600)
    cont.wait(timeout=120)
    played = gamefiles.Folder(data)
    promises.check_folder(where + ", playing on", played, findings)
    promises.check_step(where + ", playing on", started, played, rules, findings)
    shutil.rmtree(work, ignore_errors=True)
    return findings


def main():
    ap = argparse.ArgumentParser(description=__doc__,
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", required=True)
    ap.add_argument("--assets", default=None)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--frames", type=int, default=None,
                    help="length of the traced run (default: 2600, or 6000 with --all, which "
                    "with seed 1 holds five level-ups, a rank and two tutorial levels)")
    ap.add_argument("--all", action="store_true", help="every write, not only a level-up's")
    ap.add_argument("--jobs", type=int, default=2, help="crash points tried at once")
    ap.add_argument("--work", default=None)
    args = ap.parse_args()

    if args.frames is None:
        args.frames = 6000 if args.all else 2600
    game = os.path.abspath(args.game)
    rules = promises.Rules.from_assets(
        args.assets or os.path.join(os.path.dirname(game), "assets"))
    work = args.work or tempfile.mkdtemp(prefix="fd-boundary-")
    os.makedirs(work, exist_ok=True)
    started = time.monotonic()
    writes, copies = trace(game, args.seed, args.frames, work)
    windows = level_ups(writes, copies)
    if not windows:
        print("write-boundary test: the traced run cleared no level; nothing to test")
        return 1
    if args.all:
        chosen = writes
    else:
        first, last = windows[0]
        chosen = [(n, name) for n, name in writes if first <= n <= last]
    points = [(n, name, before) for n, name in chosen for before in (False, True)]
    with concurrent.futures.ThreadPoolExecutor(max(1, args.jobs)) as pool:
        results = list(pool.map(
            lambda p: crash_point(game, args.seed, args.frames, work, *p, rules), points))
    findings = promises.Findings()
    for r in results:
        findings.merge(r)
    total = len(points)
    survived = sum(1 for r in results if not r.failures)
    print("write-boundary test: %d write boundaries survived out of %d (%d writes, %d level-ups "
          "in the run, writes %s) in %.0f s"
          % (survived, total, len(chosen), len(windows),
             ", ".join("%d-%d" % w for w in windows), time.monotonic() - started))
    rc = findings.report()
    if not args.work:
        shutil.rmtree(work, ignore_errors=True)
    return rc


if __name__ == "__main__":
    sys.exit(main())
