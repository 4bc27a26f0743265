#!/usr/bin/env python3
"""Kill test: an autoplay run on one data folder is killed with SIGKILL at a random
moment, again and again; after every kill the folder is read, and a quiet start shows
what the game restores from it. Fails (exit 1) on any broken promise:

  - every save file reads and none is set aside;
  - the profile never goes backwards: level, match count and coins change only by the
    game's rules, and a cleared level's reward is never lost;
  - a restored match is the one last saved and belongs to the profile's level.

  killtest.py --game build/flitterdell --kills 50
"""

import argparse
import os
import random
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gamefiles  # noqa: E402
import gamerun  # noqa: E402
import promises  # noqa: E402


def main():
    ap = argparse.ArgumentParser(description=__doc__,
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", required=True)
    ap.add_argument("--assets", default=None, help="the game's assets (for the rank table)")
    ap.add_argument("--kills", type=int, default=50)
    ap.add_argument("--seed", type=int, default=1, help="seed of the kill moments")
    ap.add_argument("--max-life", type=float, default=0.8,
                    help="longest run before its kill, in seconds")
    ap.add_argument("--work", default=None, help="keep the data folder here")
    ap.add_argument("--log", default=None, help="one line per kill: what the folder held")
    args = ap.parse_args()

    game = os.path.abspath(args.game)
    assets = args.assets or os.path.join(os.path.dirname(game), "assets")
    rules = promises.Rules.from_assets(assets)
    rng = random.Random(args.seed)
    work = args.work or tempfile.mkdtemp(prefix="fd-kill-")
    os.makedirs(work, exist_ok=True)
    data = os.path.join(work, "data")
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    dump = os.path.join(work, "dump.json")
    findings = promises.Findings()
    survived = 0
    started = time.monotonic()

    log = open(args.log, "w") if args.log else None
    still, longest_still, last_key = 0, 0, None
    prev = gamefiles.Folder(data)
    for k in range(1, args.kills + 1):
        where = "kill %d" % k
        before = len(findings.failures)
        # What the last kill left, and what a start makes of it.
        rc, state, errors = gamerun.quiet_start(game, data, k, dump)
        if rc != 0:
            findings.fail(where, "the start after the kill ended with exit code %d" % rc)
        for e in errors:
            if not promises.expected_error(prev, e):
                findings.fail(where, "error logged at start: " + e)
        if state is not None:
            promises.check_restore(where, prev, state, findings)
        elif rc == 0:
            findings.fail(where, "no state dump")
        after_start = gamefiles.Folder(data)
        promises.check_folder(where + " (after its start)", after_start, findings)
        promises.check_step(where + " (its start)", prev, after_start, rules, findings)

        proc = gamerun.autoplay(game, data, 1000 + k)
        # Now and then a longer life: a tutorial segment is not saved until it ends, so
        # short lives alone can keep a run on it for ever.
        long_life = rng.random() < 0.1
        life = rng.uniform(args.max_life, 4 * args.max_life) if long_life \
            else rng.uniform(0.0, args.max_life)
        time.sleep(life)
        proc.kill()
        proc.wait()
        now = gamefiles.Folder(data)
        promises.check_folder(where, now, findings)
        promises.check_step(where, after_start, now, rules, findings)
        if len(findings.failures) == before:
            survived += 1
        u, m = now.user or {}, now.save or {}
        key = (u.get("level"), u.get("matchCount"), u.get("coin"), m.get("moveCount"))
        still = still + 1 if key == last_key else 0
        longest_still, last_key = max(longest_still, still), key
        if log:
            log.write("%d life %.2f level %s match %s coins %s owed %s rank owed %s | saved %s "
                      "level %s drops %s score %s\n"
                      % (k, life, u.get("level"), u.get("matchCount"), u.get("coin"),
                         u.get("levelRewardOwed"), u.get("rankRewardOwed"), m.get("isSave"),
                         m.get("level"), m.get("moveCount"), m.get("score")))
            log.flush()
        prev = now

    user = prev.user or {}
    print("kill test: %d kills survived out of %d in %.0f s" %
          (survived, args.kills, time.monotonic() - started))
    print("  reached level index %s, match %s, %s coins; at most %d kills in a row without "
          "progress" % (user.get("level"), user.get("matchCount"), user.get("coin"),
                        longest_still))
    rc = findings.report()
    if not args.work:
        shutil.rmtree(work, ignore_errors=True)
    return rc


if __name__ == "__main__":
    sys.exit(main())
