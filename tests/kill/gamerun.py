"""Starting the game headless on a data folder: a quiet start that shows what it
restored, and an autoplay run to be killed."""

import json
import os
import subprocess

FIXED_DT = "0.0166"
# The splash takes three seconds of game time; the match is up a few frames later.
FRAMES_TO_MATCH = 200

# Error lines the game writes on every headless start (no remote settings to fetch,
# the display's figures): not failures.
ROUTINE_ERRORS = (
    "Start init remote config", "start fetching remote config", "Failure Error",
    "Fetch failed for unknown reason", "DPI: ", "remoteconfig", "InitRemoteConfig",
    "isGameOver",
)


def base_args(game, data, seed):
    return [game, "--headless", "--offline", "--seed", str(seed), "--fixed-dt", FIXED_DT,
            "--data-dir", data]


def quiet_start(game, data, seed, dump_path, env=None, timeout=60):
    """Starts without a player, lets the match come up, dumps and quits. Answers the
    dump (None when there is none) and the error lines that are not routine."""
    if os.path.exists(dump_path):
        os.remove(dump_path)
    args = base_args(game, data, seed) + ["--frames", str(FRAMES_TO_MATCH),
                                          "--dump-state", dump_path]
    p = subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                       timeout=timeout, env=env)
    log = p.stderr.decode(errors="replace")
    dump = None
    if os.path.exists(dump_path):
        with open(dump_path) as f:
            dump = json.load(f)
    return p.returncode, dump, unexpected_errors(log)


def unexpected_errors(log):
    out = []
    for line in log.splitlines():
        if line.startswith("[error]") and not any(r in line for r in ROUTINE_ERRORS):
            out.append(line)
    return out


def autoplay(game, data, seed, frames=10 ** 8, env=None, stderr=subprocess.DEVNULL):
    """An autoplay run in the background."""
    args = base_args(game, data, seed) + ["--autoplay", "--frames", str(frames)]
    return subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=stderr, env=env)
