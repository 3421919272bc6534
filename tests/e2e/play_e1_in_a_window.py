"""Plays E-1 in the game's window as a player would, with xdotool alone.

The game runs with --test-report-taps, so its log tells where its buttons are,
where a tap takes a tile, the camera's angles and whether it has settled (in
game time); this script reads the log and answers with window-system mouse
presses, moves and releases. It waits only on what the game reports: a press
goes in when the screen takes presses, a drag ends when the camera has turned
far enough, tiles are read once the camera has settled. The wall clock only
bounds how long it waits before it calls the run broken. The first run starts
with the consent dialog (answered "Allow", as a player would), house ads stay
on: the menu's banner is left alone and the interstitial card that follows the
level is closed with its own button.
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

TIMEOUT = 120.0  # seconds of wall clock after which a step that never came is a failure
DRAG_STEP = 8  # pixels a drag moves between two reports of the camera
DATA = None  # the run's data folder


def game_env():
    """The game's environment: under the leak checker it alone keeps the GL driver loaded."""
    env = dict(os.environ)
    if env.get("TRIPILE_GAME_PRELOAD"):
        env["LD_PRELOAD"] = env["TRIPILE_GAME_PRELOAD"]
    return env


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
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=game_env())
        self.log_path = os.path.join(data, "tripile.log")
        self.offset = 0
        self.lines = []
        self.buttons = {}
        self.busy = True
        self.releases = 0
        self.taps = None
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
                words = line.split()[1:]
                fields = dict(w.split("=", 1) for w in words if "," not in w)
                self.busy = fields.get("busy") != "0"
                self.releases = int(fields.get("releases", self.releases))
                self.buttons = dict(Button(w) for w in words if "," in w)
            elif line.startswith("test-taps"):
                self.taps = Taps(line)

    def settled(self):
        """The board takes taps, no press is held and the camera has stood still (in game time)."""
        return self.taps and (self.taps.over or (self.taps.ready and self.taps.settled))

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
        """A press and a release; back once the game has handled the release."""
        released = self.releases
        self.move(x, y)
        self.xdotool("mousedown", 1)
        self.xdotool("mouseup", 1)
        self.wait("the game to handle the tap", lambda: self.releases > released)

    def drag(self, x, y, degrees):
        """A drag to the right from (x, y) that goes on until the game reports the camera turned
        by `degrees`; each step waits for the game's report of the turn it made."""
        look = self.taps.look
        released = self.releases
        self.move(x, y)
        self.xdotool("mousedown", 1)
        while abs(self.taps.look - look) < degrees and not self.taps.over:
            before = self.taps.look
            self.xdotool("mousemove_relative", "--", DRAG_STEP, 0)
            self.wait("the camera to follow the drag", lambda: self.taps.look != before or self.taps.over)
        self.xdotool("mouseup", 1)
        self.wait("the camera to settle after the drag", lambda: self.releases > released and self.settled())
        return self.taps.look - look

    def tap_button(self, name):
        """Waits for a button whose path ends with `name` on a screen that takes presses, taps it."""
        x, y = self.wait("the button " + name, lambda: not self.busy and self.button(name))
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
    """One "test-taps" report: its frame, whether the board takes taps and the camera has settled,
    the camera's angles, the tray and the tiles a tap takes."""

    def __init__(self, line):
        fields = dict(w.split("=", 1) for w in line.split()[1:] if not w.startswith("tile="))
        self.frame = int(fields["frame"])
        self.ready = fields["ready"] == "1"
        self.over = int(fields["over"])
        self.settled = fields["settled"] == "1"
        self.look = float(fields["look"])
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
    game.wait("play to begin", lambda: game.settled() and game.taps.lit())

    # A drag that starts on a tile turns the camera and takes nothing: taps happen on release.
    start = game.taps.lit()[0]
    takes = len(game.events("take"))
    turned = game.drag(start["x"], start["y"], 30.0)
    if len(game.events("take")) != takes or game.taps.tray:
        fail("a drag that started on tile %d took a tile" % start["tile"])
    print("the drag turned the camera %.1f degrees and took nothing" % turned, flush=True)

    misses = turns = 0
    while not game.events("won") and misses < 10 and turns < 16:
        if game.events("lost"):
            fail("the level was lost: " + game.events("lost")[0])
        taps = game.wait("the board to take a tap", lambda: game.taps if game.settled() else None)
        if taps.over:
            break
        if matching(taps.tray) or (not taps.tiles and taps.tray):  # a match (or the last one) on its way
            game.wait("the tray's match", lambda: game.taps.tray != taps.tray or game.events("won"))
            continue
        if not taps.tiles:  # the last tiles are on their way: the level ends
            game.wait("the level's end", lambda: game.taps.over or game.taps.tiles)
            continue
        tile = choose(taps)
        if not tile:  # turn the pile, as a player would, to see more of it
            game.drag(270, 500, 40.0)
            turns += 1
            continue
        takes = len(game.events("take"))
        game.tap(tile["x"], tile["y"])  # handled by the time it returns: a tile taken is logged
        misses = 0 if len(game.events("take")) > takes else misses + 1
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
                         capture_output=True, text=True, timeout=TIMEOUT * 2, env=game_env())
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
