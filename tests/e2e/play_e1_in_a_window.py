"""Plays E-1 in the game's window as a player would, with xdotool alone.

The game runs with --test-report-taps, so its log tells where its buttons are
and where a tap takes a tile; this script reads the log and answers with
window-system mouse presses, moves and releases. The first run starts with the
consent dialog (answered "Allow", as a player would), house ads stay on: the
menu's banner is left alone and the interstitial card that follows the level
is closed with its own button.
"""
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time
from collections import Counter

TIMEOUT = 60.0  # seconds for any one step
DATA = None  # the run's data folder


def fail(message):
    print("FAIL: " + message, flush=True)
    if DATA:
        print("the run's log, store and replay are kept in " + DATA, flush=True)
    sys.exit(1)


class Game:
    """The running game: its log as it grows, and the window it plays in."""

    def __init__(self, tripile, data):
        self.data = data
        self.replay = os.path.join(data, "e2e.replay")
        self.process = subprocess.Popen(
            [tripile, "--data", data, "--seed", "1", "--test-report-taps", "--record", self.replay],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.log_path = os.path.join(data, "tripile.log")
        self.offset = 0
        self.lines = []
        self.buttons = {}
        self.taps = None
        self.taps_at = 0.0  # when the last report came
        self.window = self.find_window()

    def find_window(self):
        out = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Tripile$"],
                             capture_output=True, text=True, timeout=TIMEOUT).stdout.split()
        if not out:
            fail("no Tripile window appeared")
        return out[0]

    def read_log(self):
        if self.process.poll() is not None:
            fail("the game exited with status %d" % self.process.returncode)
        if not os.path.exists(self.log_path):
            return
        with open(self.log_path, encoding="utf-8", errors="replace") as f:
            f.seek(self.offset)
            text = f.read()
        complete = text[:text.rfind("\n") + 1]
        self.offset += len(complete.encode("utf-8", errors="replace"))
        for line in complete.splitlines():
            self.lines.append(line)
            if line.startswith("test-buttons"):
                self.buttons = dict(Button(word) for word in line.split()[1:])
            elif line.startswith("test-taps"):
                self.taps = Taps(line)
                self.taps_at = time.time()

    def settled(self):
        """The board takes taps and has held still a moment (the camera eases after a drag)."""
        return self.taps and (self.taps.over or (self.taps.ready and time.time() - self.taps_at > 0.3))

    def wait(self, what, ready, timeout=TIMEOUT):
        deadline = time.time() + timeout
        while time.time() < deadline:
            self.read_log()
            result = ready()
            if result:
                return result
            time.sleep(0.05)
        if timeout < TIMEOUT:
            return None
        fail("waited %d s for %s" % (TIMEOUT, what))

    def events(self, kind):
        return [l for l in self.lines if re.match(r"event \d+ %s\b" % kind, l)]

    # --- window-system input: pointer moves, presses and releases ---
    def xdotool(self, *args):
        subprocess.run(["xdotool"] + [str(a) for a in args], check=True, timeout=TIMEOUT)

    def move(self, x, y):
        self.xdotool("mousemove", "--window", self.window, x, y)

    def tap(self, x, y):
        self.move(x, y)
        time.sleep(0.05)
        self.xdotool("mousedown", 1)
        time.sleep(0.08)
        self.xdotool("mouseup", 1)

    def drag(self, x, y, dx, steps):
        self.move(x, y)
        time.sleep(0.05)
        self.xdotool("mousedown", 1)
        for _ in range(steps):
            time.sleep(0.04)
            self.xdotool("mousemove_relative", "--", dx, 0)
        time.sleep(0.1)
        self.xdotool("mouseup", 1)

    def tap_button(self, name):
        """Waits for a button whose path ends with `name`, looks at it a moment, taps it."""
        self.wait("the button " + name, lambda: self.button(name))
        time.sleep(0.7)  # screens ignore presses while they open
        self.read_log()
        x, y = self.wait("the button " + name, lambda: self.button(name))
        self.tap(x, y)

    def button(self, name):
        for path, at in self.buttons.items():
            if path == name or path.endswith("/" + name):
                return at
        return None


def Button(word):
    path, at = word.rsplit("=", 1)
    x, y = at.split(",")
    return path, (int(x), int(y))


class Taps:
    """One "test-taps" report: whether the board takes taps, the tray and the tiles a tap takes."""

    def __init__(self, line):
        fields = dict(w.split("=", 1) for w in line.split()[1:] if not w.startswith("tile="))
        self.ready = fields["ready"] == "1"
        self.over = int(fields["over"])
        self.tray = [] if fields["tray"] == "-" else [int(f) for f in fields["tray"].split(",")]
        self.tiles = []
        for w in line.split():
            if w.startswith("tile="):
                tile, shape, face, x, y = (int(v) for v in w[5:].split(","))
                self.tiles.append({"tile": tile, "shape": shape, "face": face, "x": x, "y": y})

    def lit(self):
        return [t for t in self.tiles if t["face"] != 0]


def matching(tray):
    """The tray holds three equal faces: they leave in a moment."""
    return any(n >= 3 for n in Counter(tray).values())


def choose(taps):
    """A tile of a face that makes a triple with the tray and the tiles in reach, the one most
    in the tray first; None when no face can (the camera must turn) or the tray has one slot
    left that would not make a triple."""
    lit = taps.lit()
    held, free = Counter(taps.tray), Counter(t["face"] for t in lit)
    faces = [f for f in free if held[f] + free[f] >= 3]
    if not faces:
        return None
    face = max(faces, key=lambda f: (held[f], free[f]))
    if len(taps.tray) >= 5 and held[face] < 2:
        return None
    return next(t for t in lit if t["face"] == face)


def main():
    global DATA
    tripile = sys.argv[1]
    DATA = tempfile.mkdtemp(prefix="tripile-e2e-")
    game = Game(tripile, DATA)
    try:
        play(game)
    finally:
        if game.process.poll() is None:
            game.process.kill()
    check_replay(game, tripile)
    print("ok: E-1 won in the window and replayed the same", flush=True)
    shutil.rmtree(DATA)


def play(game):
    # The first scene passes on to the start scene, which asks for consent on a first run.
    game.tap_button("PbAllow")
    print("consent answered", flush=True)
    game.tap_button("MenuGroup/Canvas/PbEasy")
    game.tap_button("LvCell0/Button")
    print("E-1 chosen in the level selection", flush=True)
    game.wait("play to begin", lambda: game.taps and game.taps.ready and game.taps.lit())

    # A drag that starts on a tile turns the camera and takes nothing: taps happen on release.
    start = game.taps.lit()[0]
    takes = len(game.events("take"))
    game.drag(start["x"], start["y"], 14, 12)
    time.sleep(0.5)
    game.wait("the board after the drag", lambda: game.taps.ready)
    if len(game.events("take")) != takes or game.taps.tray:
        fail("a drag that started on tile %d took a tile" % start["tile"])
    after = next((t for t in game.taps.tiles if t["tile"] == start["tile"]), None)
    if after and abs(after["x"] - start["x"]) + abs(after["y"] - start["y"]) < 10:
        fail("the drag did not turn the camera (tile %d stayed at %d,%d)" % (start["tile"], after["x"], after["y"]))
    print("the drag turned the camera and took nothing", flush=True)

    misses = turns = 0
    while not game.events("won") and misses < 10 and turns < 16:
        if game.events("lost"):
            fail("the level was lost: " + game.events("lost")[0])
        taps = game.wait("the board to take a tap", lambda: game.taps if game.settled() else None)
        if taps.over:
            break
        if matching(taps.tray) or (not taps.tiles and taps.tray):  # a match (or the last one) on its way
            game.wait("the tray's match", lambda: game.taps.tray != taps.tray or game.events("won"), timeout=3.0)
            continue
        tile = choose(taps)
        if not tile:  # turn the pile, as a player would, to see more of it
            game.drag(270, 500, 12, 10)
            turns += 1
            continue
        game.tap(tile["x"], tile["y"])
        gone = game.wait("tile %d to go" % tile["tile"],
                         lambda: all(t["tile"] != tile["tile"] or t["face"] == 0 for t in game.taps.tiles)
                         or game.taps.over, timeout=3.0)
        misses = 0 if gone else misses + 1
    won = game.wait("the win", lambda: game.events("won"))[0]
    score = int(re.search(r"score=(\d+)", won).group(1))
    print("won: " + won, flush=True)

    # The final dialog offers the next level and the level selection; then the interstitial card.
    game.wait("the final dialog", lambda: game.button("ButtonNextDialog") and game.button("ButtonLevelsDialog"))
    game.tap_button("ButtonLevelsDialog")
    game.tap_button("PbClose")
    game.wait("the level selection", lambda: game.button("LvCell1/Button"))
    game.process.terminate()  # the window's close: the game quits cleanly and ends its replay
    game.process.wait(timeout=TIMEOUT)
    game.score = score
    check_record(game, score)


def check_record(game, score):
    db = sqlite3.connect(os.path.join(game.data, "prefs.sqlite"))
    stored = dict(db.execute("SELECT key, ival FROM prefs WHERE kind = 0"))
    db.close()
    expected = {"RecordBest0_0": score, "RecordCount0_0": 1, "RunMaxLevel": 1}
    for key, value in expected.items():
        if stored.get(key) != value:
            fail("the store holds %s = %s, not %s" % (key, stored.get(key), value))
    print("stored: " + ", ".join("%s=%d" % kv for kv in expected.items()), flush=True)


def check_replay(game, tripile):
    replayed = os.path.join(game.data, "replayed")
    out = subprocess.run([tripile, "--replay", game.replay, "--headless", "--data", replayed],
                         capture_output=True, text=True, timeout=TIMEOUT * 2)
    last = out.stdout.strip().splitlines()[-1] if out.stdout.strip() else ""
    if out.returncode != 0 or last != "result: won score %d" % game.score:
        fail("the replay ended '%s' (status %d): %s" % (last, out.returncode, out.stderr[-300:]))
    recorded = [l for l in game.lines if l.startswith("event ")]
    with open(os.path.join(replayed, "tripile.log"), encoding="utf-8") as f:
        played = [l.rstrip("\n") for l in f if l.startswith("event ")]
    if played[:len(recorded)] != recorded:
        fail("the replay played other game events than the window")
    print("replayed headless: " + last, flush=True)


if __name__ == "__main__":
    main()
