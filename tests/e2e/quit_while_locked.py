"""A window run whose store another program holds across the quit.

The game plays E-1 by itself in a real window (--autoplay) while a second
program holds a write lock on its store, so the win cannot be saved when it is
won; the quit then waits for the store, with a note on the screen, and keeps
the win once the lock goes. The screenshot of the wait is kept for a look.
"""
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

TIMEOUT = 120.0
HELD_INTO_THE_QUIT = 3.0  # seconds the lock stays after the quit has begun to wait


def game_env():
    """The game's environment: under the leak checker it alone keeps the GL driver loaded."""
    env = dict(os.environ)
    if env.get("TRIPILE_GAME_PRELOAD"):
        env["LD_PRELOAD"] = env["TRIPILE_GAME_PRELOAD"]
    return env


def fail(message, data):
    print("FAIL: " + message + " (the run's log and store are kept in " + data + ")", flush=True)
    sys.exit(1)


def log_text(data):
    try:
        with open(os.path.join(data, "tripile.log"), encoding="utf-8", errors="replace") as f:
            return f.read()
    except FileNotFoundError:
        return ""


def wait_for(what, ready, data, game):
    deadline = time.time() + TIMEOUT
    while time.time() < deadline:
        if ready():
            return
        if game.poll() is not None:
            fail("the game ended (status %d) before %s" % (game.returncode, what), data)
        time.sleep(0.1)
    fail("no " + what + " within %d s" % TIMEOUT, data)


def main(tripile, lock_holder, shots):
    data = tempfile.mkdtemp(prefix="tripile-quit-locked-")
    store = os.path.join(data, "prefs.sqlite")
    subprocess.run([tripile, "--headless", "--frames", "1", "--data", data], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=game_env())
    holder = subprocess.Popen([lock_holder, store, "writer"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    if holder.stdout.readline().strip() != "held":
        fail("the lock holder could not take the store", data)
    game = subprocess.Popen([tripile, "--data", data, "--scene", "MainGame", "--diff", "0", "--level", "0",
                             "--seed", "1", "--autoplay", "--ads", "none"],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=game_env())
    wait_for("wait at the quit", lambda: "Quit waits" in log_text(data), data, game)
    time.sleep(HELD_INTO_THE_QUIT / 2)
    shot = os.path.join(shots, "quit_while_locked.png")
    if shutil.which("import"):  # ImageMagick, where it is installed: a picture of the wait to look at
        subprocess.run(["import", "-window", "root", shot], check=False)
    if "Store notice: Saving your progress before closing" not in log_text(data):
        fail("no note on the screen while the quit waits", data)
    if game.poll() is not None:
        fail("the game did not wait for the store", data)
    time.sleep(HELD_INTO_THE_QUIT / 2)
    holder.stdin.close()
    holder.wait()
    try:
        game.wait(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        game.kill()
        fail("the game did not end once the lock went", data)
    result = game.stdout.read().strip().splitlines()
    if not result or not result[-1].startswith("result: won"):
        fail("the level was not won: %s" % result, data)
    log = log_text(data)
    if "Quit saved everything after" not in log or " lost, never saved" in log:
        fail("the quit did not save the win", data)
    with sqlite3.connect(store) as db:
        wins = db.execute("SELECT ival FROM prefs WHERE key = 'RecordCount0_0'").fetchone()
    if not wins or wins[0] != 1:
        fail("the store holds %s wins of E-1, not 1" % (wins,), data)
    print("the win was kept once the lock went", flush=True)
    shutil.rmtree(data)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3])
