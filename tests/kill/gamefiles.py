"""Reads the game's data folder the way a checker needs it: every record file decoded
and checked field by field, the analytics store checked by SQLite, leftovers listed."""

import json
import os
import sqlite3
import zlib

MAGIC = b"FDSAVE"
RECORDS = {
    "userData.dat": "UserDataModel",
    "saveGame.dat": "SaveGameModel",
    "gameTuneData.dat": "GameTuneModel",
    "userAdvInformation.dat": "LocalNotificationModel",
}
JSON_FILES = ("remoteConfig.json", "notifications.json")
ANALYTICS = "analytics.db"

# The fields the checks lean on, with the JSON types a good file holds.
INT = (int,)
USER_FIELDS = {
    "coin": INT, "level": INT, "matchCount": INT, "gameoverCount": INT,
    "rotateItem": INT, "tutorialStep": INT, "levelRewardOwed": INT, "rankRewardOwed": INT,
    "isSfxOn": (bool,), "isVibrateOn": (bool,), "isNewMatch": (bool,),
}
SAVE_FIELDS = {
    "isSave": (bool,), "holderArr": (dict,), "freeRotate": INT, "score": INT,
    "matchCount": INT, "moveCount": INT, "rotateUsed": INT,
}


class FileProblem(Exception):
    pass


def decode_record(data, type_name):
    """The record's JSON object; FileProblem when the bytes are not a good record."""
    nl = data.find(b"\n")
    if nl < 0 or nl > 200:
        raise FileProblem("no header line")
    head = data[:nl].split()
    if len(head) != 5 or head[0] != MAGIC:
        raise FileProblem("bad header %r" % data[:nl][:80])
    if head[2].decode("ascii", "replace") != type_name:
        raise FileProblem("holds a %s, not a %s" % (head[2].decode(errors="replace"), type_name))
    body = data[nl + 1:]
    try:
        length = int(head[3])
    except ValueError:
        raise FileProblem("bad length field")
    if len(body) != length:
        raise FileProblem("cut short or padded: %d of %d bytes" % (len(body), length))
    if "%08x" % zlib.crc32(body) != head[4].decode("ascii", "replace"):
        raise FileProblem("checksum does not match")
    try:
        obj = json.loads(body)
    except ValueError as e:
        raise FileProblem("payload is not JSON: %s" % e)
    if not isinstance(obj, dict):
        raise FileProblem("payload is not an object")
    return obj


def check_fields(obj, fields, name):
    for key, types in fields.items():
        if key not in obj:
            continue  # a missing member keeps its default
        v = obj[key]
        ok = isinstance(v, types) and not (types == INT and isinstance(v, bool))
        if not ok:
            raise FileProblem("%s.%s is %r" % (name, key, v))


def grid(row_int):
    """A RowInt record as a list of rows, or None when it is none."""
    if row_int is None:
        return None
    if not isinstance(row_int, dict) or not isinstance(row_int.get("rows", []), list):
        raise FileProblem("grid is not a RowInt: %r" % (row_int,))
    rows = []
    for r in row_int.get("rows", []):
        cols = r.get("cols", []) if isinstance(r, dict) else None
        if not isinstance(cols, list) or not all(isinstance(c, int) for c in cols):
            raise FileProblem("grid row is not a list of whole numbers")
        rows.append(cols)
    return rows


def check_saved_match(save):
    check_fields(save, SAVE_FIELDS, "saveGame")
    board = grid(save.get("holderArr"))
    if save.get("isSave") and board and len({len(r) for r in board}) != 1:
        raise FileProblem("saved board is not rectangular")
    groups = save.get("listGroup")
    if groups is not None:
        info = groups.get("groupsInfo", []) if isinstance(groups, dict) else None
        if not isinstance(info, list):
            raise FileProblem("listGroup.groupsInfo is not a list")
        for slot in info:
            grid(slot.get("groupArr"))
            if not 0 <= slot.get("curRotate", 0) <= 3:
                raise FileProblem("a piece turned %r times" % slot.get("curRotate"))


class Folder:
    """One look at the data folder."""

    def __init__(self, path):
        self.path = path
        self.records = {}    # file name -> decoded object
        self.problems = []   # "file: why"
        self.set_aside = sorted(n for n in os.listdir(path) if ".bad" in n) \
            if os.path.isdir(path) else []
        for name, type_name in RECORDS.items():
            full = os.path.join(path, name)
            if not os.path.exists(full):
                continue
            try:
                with open(full, "rb") as f:
                    obj = decode_record(f.read(), type_name)
                if name == "userData.dat":
                    check_fields(obj, USER_FIELDS, "userData")
                elif name == "saveGame.dat":
                    check_saved_match(obj)
                self.records[name] = obj
            except (FileProblem, OSError) as e:
                self.problems.append("%s: %s" % (name, e))
        for name in JSON_FILES:
            full = os.path.join(path, name)
            if os.path.exists(full):
                try:
                    with open(full, "rb") as f:
                        json.loads(f.read())
                except (ValueError, OSError) as e:
                    self.problems.append("%s: %s" % (name, e))
        db = os.path.join(path, ANALYTICS)
        if os.path.exists(db):
            self.problems.extend(check_sqlite(db))

    @property
    def user(self):
        return self.records.get("userData.dat")

    @property
    def save(self):
        return self.records.get("saveGame.dat")


def check_sqlite(path):
    try:
        con = sqlite3.connect(path, timeout=5)
        try:
            rows = con.execute("PRAGMA integrity_check").fetchall()
        finally:
            con.close()
    except sqlite3.Error as e:
        return ["%s: %s" % (ANALYTICS, e)]
    if rows != [("ok",)]:
        return ["%s: integrity check says %r" % (ANALYTICS, rows[:3])]
    return []

