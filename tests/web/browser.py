"""The game's page in a headless browser of its own: served by
scripts/serve_web.sh, keys and clicks sent as the browser's input, the open
box's text read where the page reads it out to screen readers, its canvas's
pixels read back. What differs between browsers, how one is started and
spoken to, is in chromium.py and firefox.py. Everything started here is
stopped by close(), also where the start fails."""

import base64
import os
import shutil
import signal
import subprocess
import tempfile
import time

# Virtual-key codes and DOM key names of the keys the cases press.
KEYS = {
    "Return": (13, "Enter", "Enter"),
    "Escape": (27, "Escape", "Escape"),
    "space": (32, " ", "Space"),
    "Right": (39, "ArrowRight", "ArrowRight"),
    "Left": (37, "ArrowLeft", "ArrowLeft"),
    "a": (65, "a", "KeyA"),
    "w": (87, "w", "KeyW"),
}
# The size of the browser's viewport in CSS pixels, room for the game's 740 x 500.
VIEWPORT = (900, 700)


class Skip(Exception):
    """What the case needs is not on this machine."""


def wait_until(what, check, seconds=20.0):
    """Returns check()'s first truthy value, asked until the deadline."""
    deadline = time.monotonic() + seconds
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.02)


class Page:
    """A browser showing the page; a subclass starts it (start()) and speaks
    its protocol: evaluate(), navigate(), press(), click_at(),
    screenshot_png() and disconnect()."""

    def __init__(self, build_dir, serve_script, scale=1):
        self.scale = scale
        self.work = tempfile.mkdtemp(prefix="kuno-web-")
        self.processes = []
        self.serve_script = serve_script
        self.address = ""
        try:
            self.serve(build_dir)
            self.start()
        except BaseException:
            self.close()
            raise

    def serve(self, build_dir, port=0):
        """Serves the page from build_dir (at a free port, or the one given), at
        the address the page opens from then on; returns the server, to be
        stopped with stop()."""
        server = subprocess.Popen(["bash", self.serve_script],
                                  env={**os.environ, "BUILD_DIR": build_dir, "PORT": str(port)},
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                                  start_new_session=True)
        self.processes.append(server)
        self.address = server.stdout.readline().strip()
        if not self.address.startswith("http://127.0.0.1:"):
            raise AssertionError(f"serve_web.sh printed no address: {self.address!r}")
        return server

    @staticmethod
    def program(name):
        """The browser's program; skips the case where it is not installed."""
        path = shutil.which(name)
        if path is None:
            raise Skip(f"no {name}")
        return path

    def launch(self, command, env=None):
        """Starts the browser in a process group of its own (so that stop()
        ends every process it starts), its output kept in the log."""
        with open(self.log_path(), "ab") as log:
            browser = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=log, stderr=log, env=env,
                                       start_new_session=True)
        self.processes.append(browser)
        return browser

    def log_path(self):
        return os.path.join(self.work, "browser.log")

    def log(self):
        with open(self.log_path(), encoding="utf-8", errors="replace") as f:
            return f.read()

    @staticmethod
    def stop(process):
        """Ends the process and every process of its group, asking first."""
        if process.poll() is None:
            os.killpg(process.pid, signal.SIGTERM)
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                pass
        # What the group's leader started may outlive it.
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        process.wait()

        def group_ended():
            try:
                os.killpg(process.pid, 0)
            except ProcessLookupError:
                return True
            return False

        wait_until(f"the processes {os.path.basename(process.args[0])} started to end", group_ended, seconds=10)

    def close(self):
        try:
            self.disconnect()
        finally:
            for process in reversed(self.processes):
                self.stop(process)
            shutil.rmtree(self.work, ignore_errors=True)

    def open(self, page="kunoferch.html"):
        self.navigate(self.address.rsplit("/", 1)[0] + "/" + page)
        self.wait_for_game()

    def wait_for_game(self):
        wait_until("the game's window", lambda: self.evaluate(
            "document.readyState === 'complete' && document.activeElement === document.getElementById('screen')"))

    def box_text(self):
        return self.evaluate("(document.getElementById('box-text') || {}).textContent || ''")

    def answer_box(self, expected):
        """Waits for a box, checks its text and closes it with Enter."""
        text = wait_until(f"a box saying {expected!r}", self.box_text)
        assert text == expected, f"the box says {text!r}, expected {expected!r}"
        self.key("Return")
        wait_until("the box to close", lambda: self.box_text() == "")

    def key(self, name):
        """Presses and releases the key `name` of KEYS."""
        self.press(*KEYS[name])

    def canvas_box(self):
        """The canvas's place on the page in CSS pixels: left, top, width, height."""
        return self.evaluate("(r => [r.left, r.top, r.width, r.height])"
                             "(document.getElementById('screen').getBoundingClientRect())")

    def click(self, x, y):
        """Clicks at layout pixel (x, y) of the game window."""
        left, top, width, _ = self.canvas_box()
        self.click_at(left + x * width / 740, top + y * width / 740)

    def pixel(self, x, y):
        """The colour of the game window's layout pixel (x, y) as "#RRGGBB"."""
        return self.evaluate(f"""(c => {{
            const k = c.width / 740, d = c.getContext('2d').getImageData({x} * k, {y} * k, 1, 1).data;
            return '#' + [d[0], d[1], d[2]].map(v => v.toString(16).padStart(2, '0')).join('').toUpperCase();
        }})(document.getElementById('screen'))""")

    def ended(self):
        return self.evaluate("!document.getElementById('ended').hidden && document.getElementById('screen').hidden")

    def screenshot(self, path):
        """Saves what the viewport shows as a PNG."""
        with open(path, "wb") as f:
            f.write(base64.b64decode(self.screenshot_png()))

    def canvas_png(self, path):
        """Saves the canvas's device pixels as a PNG."""
        data = self.evaluate("document.getElementById('screen').toDataURL('image/png')")
        with open(path, "wb") as f:
            f.write(base64.b64decode(data.split(",", 1)[1]))
