"""The game's window on the desktop, as a player meets it, under Xvfb.

On a 1366 x 768 laptop screen the first window fits (at most 90 % of the
height, 9:16, centred) and carries the class of its desktop entry and an icon.
Moved and resized with xdotool and closed, it reopens where it was left; closed
in full screen, it reopens in full screen and F11 brings back the window it
came from. Left on the right of a 1920 x 1080 screen, it opens on the laptop
again fitted, since that place is off every screen there.

    window_place.py TRIPILE DESKTOP_ENTRY
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

TIMEOUT = 60.0


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def start_x_server(size):
    """A display of its own (Xvfb picks a free number and writes it to a pipe)."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", size + "x24", "-nolisten", "tcp"],
                              pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        fail("Xvfb did not start")
    return server, ":" + number


class Desktop:
    """One X screen and the game's runs on it, all on one data folder."""

    def __init__(self, tripile, data, size):
        self.tripile, self.data = tripile, data
        self.server, self.display = start_x_server(size)
        self.env = dict(os.environ, DISPLAY=self.display)
        self.game = None

    def run(self, *args):
        return subprocess.run([str(a) for a in args], env=self.env, capture_output=True, text=True, timeout=TIMEOUT, check=True).stdout

    def open_game(self, window_class):
        env = dict(self.env)
        if os.environ.get("TRIPILE_GAME_PRELOAD"):
            env["LD_PRELOAD"] = os.environ["TRIPILE_GAME_PRELOAD"]
        self.errors = open(os.path.join(self.data, "stderr.txt"), "w+", encoding="utf-8", errors="replace")
        self.game = subprocess.Popen([self.tripile, "--data", self.data], env=env,
                                     stdout=subprocess.DEVNULL, stderr=self.errors)
        found = self.run("xdotool", "search", "--sync", "--onlyvisible", "--class", "^%s$" % re.escape(window_class))
        self.window = found.split()[0]

    def geometry(self):
        """x, y, width, height of the game's window as the X server has it."""
        out = self.run("xdotool", "getwindowgeometry", "--shell", self.window)
        values = dict(line.split("=") for line in out.split())
        return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    def wait_for_geometry(self, wanted, what):
        deadline = time.time() + TIMEOUT
        while time.time() < deadline:
            if self.geometry() == wanted:
                return
            time.sleep(0.1)
        fail("%s: the window stays at %s, not %s" % (what, self.geometry(), wanted))

    def place(self, x, y, width, height):
        self.run("xdotool", "windowsize", self.window, width, height)
        self.run("xdotool", "windowmove", self.window, x, y)
        self.wait_for_geometry((x, y, width, height), "moved and resized by xdotool")

    def key(self, name):
        self.run("xdotool", "mousemove", "--window", self.window, 20, 20)
        self.run("xdotool", "key", name)

    def close_game(self):
        """As a session ends it: the game saves and quits by itself."""
        self.game.send_signal(signal.SIGTERM)
        status = self.game.wait(timeout=TIMEOUT)
        self.errors.seek(0)
        errors = self.errors.read()
        self.errors.close()
        if status != 0:
            fail("the game exited with status %d on SIGTERM: %s" % (status, errors[-2000:]))

    def stop(self):
        if self.game and self.game.poll() is None:
            self.game.kill()
        self.server.terminate()
        self.server.wait(timeout=TIMEOUT)


def startup_wm_class(desktop_entry):
    with open(desktop_entry, encoding="utf-8") as f:
        for line in f:
            if line.startswith("StartupWMClass="):
                return line.strip().split("=", 1)[1]
    fail("the desktop entry names no StartupWMClass")


def check_first_window(laptop, window_class):
    x, y, width, height = laptop.geometry()
    if height > 0.9 * 768 or abs(width / height - 9 / 16) > 0.01:
        fail("first window %dx%d on a 1366x768 screen: not within 90 %% of its height at 9:16" % (width, height))
    if abs(x - (1366 - width) // 2) > 1 or abs(y - (768 - height) // 2) > 1:
        fail("first window at %d,%d is not centred" % (x, y))
    wm_class = laptop.run("xprop", "-id", laptop.window, "WM_CLASS")
    if '"%s"' % window_class not in wm_class:
        fail("the window's %s does not match StartupWMClass=%s" % (wm_class.strip(), window_class))
    icon = laptop.run("xprop", "-id", laptop.window, "-notype", "_NET_WM_ICON")
    if not re.search(r"Icon \(\d+ x \d+\)", icon):
        fail("the window has no icon: " + icon[:200])
    print("first window %dx%d at %d,%d; %s; icon set" % (width, height, x, y, wm_class.strip()), flush=True)


def main():
    tripile, desktop_entry = sys.argv[1], sys.argv[2]
    window_class = startup_wm_class(desktop_entry)
    data = tempfile.mkdtemp(prefix="tripile-window-")
    laptop = Desktop(tripile, data, "1366x768")
    monitor = Desktop(tripile, data, "1920x1080")
    try:
        laptop.open_game(window_class)
        first = laptop.geometry()
        check_first_window(laptop, window_class)
        laptop.place(200, 40, 405, 720)
        laptop.close_game()

        laptop.open_game(window_class)
        laptop.wait_for_geometry((200, 40, 405, 720), "reopened")
        laptop.key("F11")
        laptop.wait_for_geometry((0, 0, 1366, 768), "F11")
        laptop.close_game()
        laptop.open_game(window_class)
        laptop.wait_for_geometry((0, 0, 1366, 768), "reopened in full screen")
        laptop.key("F11")
        laptop.wait_for_geometry((200, 40, 405, 720), "F11 after reopening in full screen")
        laptop.close_game()
        print("reopened where it was left, in full screen and out of it", flush=True)

        monitor.open_game(window_class)
        monitor.wait_for_geometry((200, 40, 405, 720), "on a larger screen")
        monitor.place(1500, 300, 405, 720)
        monitor.close_game()
        laptop.open_game(window_class)
        laptop.wait_for_geometry(first, "reopened on a screen its place is off")
        laptop.close_game()
        print("a place off every screen is dropped: fitted again at %s" % (first,), flush=True)
    finally:
        laptop.stop()
        monitor.stop()
    shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    main()
