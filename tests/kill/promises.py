"""The promises a crash must never break, as checks between two looks at the data folder
and between a folder and the match the next start restored from it."""

import json
import os

LEVEL_REWARD = 10      # coins a cleared level pays (the level-complete popup)
REVIVE_STEP = 50       # revive prices are 100, 150, 200, ... coins
FIRST_REVIVE = 100


class Rules:
    """What the authored tables say about progress: the rank rewards by level index and
    the last level index (clearing the last level pays again and stays on it)."""

    def __init__(self, ranks, last_level):
        self.ranks, self.last_level = ranks, last_level

    @classmethod
    def from_assets(cls, assets, up_to=10000):
        data = os.path.join(assets, "data")
        with open(os.path.join(data, "rank_table.json")) as f:
            table = json.load(f)
        rows = [r for r in table.get("rankingConfigsData", [])
                if r.get("levelRequirement", -1) >= 0]
        ranks = {r["levelRequirement"]: r.get("reward", 0) for r in rows}
        if rows:
            # Past the table the last rank comes again every gapMaxRank levels.
            last, gap = rows[-1], max(1, table.get("gapMaxRank", 1))
            for lvl in range(last["levelRequirement"] + gap, up_to, gap):
                ranks[lvl] = last.get("reward", 0)
        lengths = []
        for name in os.listdir(data):
            if name.startswith("gameStat") and name.endswith(".json"):
                with open(os.path.join(data, name)) as f:
                    lengths.append(len(json.load(f).get("gameStatEntitys", [])))
        return cls(ranks, max(min(lengths, default=1) - 1, 0))


def coins_total(user):
    # The rewards of the last cleared level and of the rank it reached count as the
    # player's from the level change on.
    return (user.get("coin", 0) + user.get("levelRewardOwed", 0)
            + user.get("rankRewardOwed", 0))


class Findings:
    def __init__(self):
        self.failures = []
        self.rank_rewards_lost = []  # where a rank's reward went missing (each a failure)
        self.revives_seen = 0
        self.stale_matches = 0   # saved matches of another level, not resumed
        self.restored = 0        # starts that resumed a saved match
        self.fresh = 0           # starts that began a new match

    def merge(self, other):
        self.failures += other.failures
        for k in ("rank_rewards_lost", "revives_seen", "stale_matches", "restored", "fresh"):
            setattr(self, k, getattr(self, k) + getattr(other, k))

    def report(self):
        """Prints the counts and the first failures; answers the exit code."""
        print("  %d starts resumed a match, %d began a new one; %d saved matches of a past "
              "level set aside by the game; %d revives; %d rank rewards lost"
              % (self.restored, self.fresh, self.stale_matches, self.revives_seen,
                 len(self.rank_rewards_lost)))
        for f in self.failures[:40]:
            print("  FAIL " + f)
        return 1 if self.failures else 0

    def fail(self, where, what):
        self.failures.append("%s: %s" % (where, what))


def check_folder(where, folder, findings):
    """Every file reads; nothing was set aside."""
    for p in folder.problems:
        findings.fail(where, "unreadable file: " + p)
    for n in folder.set_aside:
        findings.fail(where, "file set aside: " + n)
    save, user = folder.save, folder.user
    if save and user and save.get("isSave"):
        goal = save.get("goal")
        if goal is not None and save.get("score", 0) >= goal:
            findings.fail(where, "saved match already reached its goal (%d of %d)"
                          % (save["score"], goal))
        if has_stale_match(folder):
            findings.stale_matches += 1


def has_stale_match(folder):
    save, user = folder.save, folder.user
    return bool(save and user and save.get("isSave") and save.get("level") is not None
                and save["level"] != user.get("level"))


def expected_error(folder, line):
    """A crash between the level change and the next saved match leaves a match of the
    past level; the start says so at error level and begins the new level's match."""
    return has_stale_match(folder) and "holds a match of level index" in line


def check_step(where, before, after, rules, findings):
    """The profile between two looks: it only moves forward, by the game's rules."""
    a, b = before.user, after.user
    if a is None or b is None:
        return
    for key in ("matchCount", "gameoverCount", "level"):
        if b.get(key, 0) < a.get(key, 0):
            findings.fail(where, "%s went back from %d to %d" % (key, a[key], b[key]))
    start = max(a.get("level", -1), 0)
    cleared = b.get("level", -1) - start
    matches = b.get("matchCount", 1) - a.get("matchCount", 1)
    losses = b.get("gameoverCount", 0) - a.get("gameoverCount", 0)
    # A level advances when its goal is reached; the match is counted a moment later.
    if cleared > matches + 1:
        findings.fail(where, "level rose by %d in %d matches" % (cleared, matches))
    if cleared < 0:
        return
    # On the last level a clear leaves the level where it is: only the matches tell. A
    # match that ends without a loss was cleared; one clear may be counted before its match
    # ends, and one may have been counted by the look before.
    least = most = cleared
    if a.get("level", -1) >= rules.last_level:
        least = max(cleared, matches - losses - 1)
        most = max(cleared, matches - losses + 1)
    elif b.get("level", -1) >= rules.last_level:
        most = max(cleared, matches - losses + 1)
    reached = [lvl for lvl in rules.ranks if start < lvl <= b.get("level", -1)]
    rank_coins = sum(rules.ranks[lvl] for lvl in reached)
    moved = coins_total(b) - coins_total(a)
    residuals = [moved - LEVEL_REWARD * c - rank_coins for c in range(least, most + 1)]
    if any(r == 0 or is_revive_spend(r) for r in residuals):
        if all(r != 0 for r in residuals):
            findings.revives_seen += 1
        return
    # A rank's coins are the player's from the level change on, paid or owed: coins that
    # add up only without one of them were lost.
    for lvl in reached:
        if any(r + rules.ranks[lvl] == 0 or is_revive_spend(r + rules.ranks[lvl])
               for r in residuals):
            findings.rank_rewards_lost.append(where)
            findings.fail(where, "rank reward lost: rank of level index %d, %d coins"
                          % (lvl, rules.ranks[lvl]))
            return
    findings.fail(where, "coins moved by %+d with %d level(s) cleared (%d + %d owed for them)"
                  % (moved, cleared, LEVEL_REWARD * cleared, rank_coins))


def is_revive_spend(residual):
    return residual <= -FIRST_REVIVE and residual % REVIVE_STEP == 0


def check_restore(where, folder, dump, findings):
    """The match a start shows is the one the folder held, of the profile's level."""
    user, save = folder.user, folder.save
    match = dump.get("match")
    if match is None:
        findings.fail(where, "the match scene did not come up")
        return
    if user is not None:
        if match.get("profile", {}).get("level") != user.get("level"):
            findings.fail(where, "profile level %r read as %r"
                          % (user.get("level"), match.get("profile", {}).get("level")))
        if match.get("curIndexLevel") != max(user.get("level", 0), 0):
            findings.fail(where, "match plays level index %r, profile is at %r"
                          % (match.get("curIndexLevel"), user.get("level")))
    resumable = (save is not None and save.get("isSave") and user is not None
                 and save.get("level", user.get("level")) == user.get("level"))
    if not resumable:
        findings.fresh += 1
        if match.get("score") != 0 or match.get("moveCount") != 0:
            findings.fail(where, "no match to resume, yet it starts on score %r after %r drops"
                          % (match.get("score"), match.get("moveCount")))
        return
    findings.restored += 1
    want = {
        "score": save.get("score", 0),
        "moveCount": save.get("moveCount", 0),
        "matchCount": save.get("matchCount", 0),
        "rotateFree": save.get("freeRotate", 5),
    }
    if save.get("goal") is not None:
        want["goal"] = save["goal"]
    for key, value in want.items():
        if match.get(key) != value:
            findings.fail(where, "restored %s is %r, saved %r" % (key, match.get(key), value))
    board = [r["cols"] for r in save.get("holderArr", {}).get("rows", [])]
    if dump.get("board", {}).get("cells") != board:
        findings.fail(where, "restored board differs from the saved one")
    slots = (save.get("listGroup") or {}).get("groupsInfo", [])
    tray = dump.get("tray", [])
    for i, slot in enumerate(slots):
        shown = tray[i] if i < len(tray) else {}
        saved_grid = slot.get("groupArr")
        if saved_grid is None:
            if shown.get("active"):
                findings.fail(where, "tray slot %d was empty, restored with a piece" % i)
            continue
        rows = [r["cols"] for r in saved_grid.get("rows", [])]
        if not shown.get("active") or shown.get("grid") != rows \
                or shown.get("countRotate", 0) != slot.get("curRotate", 0):
            findings.fail(where, "tray slot %d restored as %r, saved %r turned %d"
                          % (i, shown.get("grid"), rows, slot.get("curRotate", 0)))
