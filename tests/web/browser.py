"""The game's page in a headless Chromium of its own, driven through the
DevTools protocol: served by scripts/serve-web.sh, keys and clicks sent as
input events, the open box's text read where the page reads it out to screen
readers. Everything started here is stopped by close()."""

import base64
import json
import os
import shutil
import signal
import subprocess
import tempfile
import time
import urllib.request

import websocket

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
# The DevTools protocol's modifier bits.
CTRL = 2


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
    def __init__(self, build_dir, serve_script, scale=1):
        chromium = shutil.which("chromium")
        if chromium is None:
            raise Skip("no chromium")
        self.scale = scale
        self.work = tempfile.mkdtemp(prefix="kuno-web-")
        self.processes = []
        self.socket = None
        self.next_id = 0
        self.events = []  # what the browser told unasked, oldest first
        self.serve_script = serve_script
        self.address = ""
        self.serve(build_dir)
        browser = subprocess.Popen(
            [chromium, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
             f"--user-data-dir={self.work}/profile", "--remote-debugging-port=0",
             f"--force-device-scale-factor={scale}", "--window-size=900,700", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        self.processes.append(browser)
        port_file = f"{self.work}/profile/DevToolsActivePort"
        port = wait_until("Chromium's DevTools port",
                          lambda: os.path.exists(port_file) and open(port_file).readline().strip())
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
        page = next(t for t in targets if t["type"] == "page")
        self.socket = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=30)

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
            raise AssertionError(f"serve-web.sh printed no address: {self.address!r}")
        return server

    @staticmethod
    def stop(process):
        if process.poll() is None:
            os.killpg(process.pid, signal.SIGTERM)
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()

    def close(self):
        if self.socket is not None:
            self.socket.close()
        for process in reversed(self.processes):
            self.stop(process)
        shutil.rmtree(self.work, ignore_errors=True)

    def post(self, method, **params):
        """Sends a command without waiting for its answer (one that waits on a
        dialog, say), which is then dropped."""
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))

    def send(self, method, **params):
        self.post(method, **params)
        while True:
            message = json.loads(self.socket.recv())
            if "method" in message:
                self.events.append(message)
            elif message.get("id") == self.next_id:
                if "error" in message:
                    raise AssertionError(f"{method}: {message['error']}")
                return message["result"]

    def next_event(self, method, seconds=10.0):
        """The first event `method` the browser sends (or sent since it was last
        asked), with its parameters; None if none comes within the seconds."""
        deadline = time.monotonic() + seconds
        while True:
            for i, message in enumerate(self.events):
                if message["method"] == method:
                    del self.events[i]
                    return message.get("params", {})
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            self.socket.settimeout(left)
            try:
                message = json.loads(self.socket.recv())
                if "method" in message:
                    self.events.append(message)
            except (websocket.WebSocketTimeoutException, websocket.WebSocketConnectionClosedException):
                return None
            finally:
                self.socket.settimeout(30)

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise AssertionError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def open(self, page="kunoferch.html"):
        self.send("Page.navigate", url=self.address.rsplit("/", 1)[0] + "/" + page)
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
        code, key, dom_code = KEYS[name]
        text = key if len(key) == 1 else ""
        for kind in ("rawKeyDown", "char", "keyUp"):
            if kind == "char" and not text:
                continue
            self.send("Input.dispatchKeyEvent", type=kind, windowsVirtualKeyCode=code, nativeVirtualKeyCode=code,
                      key=key, code=dom_code, text=text if kind == "char" else "")

    def canvas_box(self):
        """The canvas's place on the page in CSS pixels: left, top, width, height."""
        return self.evaluate("(r => [r.left, r.top, r.width, r.height])"
                             "(document.getElementById('screen').getBoundingClientRect())")

    def click(self, x, y):
        """Clicks at layout pixel (x, y) of the game window."""
        left, top, width, _ = self.canvas_box()
        at = {"x": left + x * width / 740, "y": top + y * width / 740}
        for kind in ("mousePressed", "mouseReleased"):
            self.send("Input.dispatchMouseEvent", type=kind, button="left", clickCount=1, **at)

    def pixel(self, x, y):
        """The colour of the game window's layout pixel (x, y) as "#RRGGBB"."""
        return self.evaluate(f"""(c => {{
            const k = c.width / 740, d = c.getContext('2d').getImageData({x} * k, {y} * k, 1, 1).data;
            return '#' + [d[0], d[1], d[2]].map(v => v.toString(16).padStart(2, '0')).join('').toUpperCase();
        }})(document.getElementById('screen'))""")

    def ended(self):
        return self.evaluate("!document.getElementById('ended').hidden && document.getElementById('screen').hidden")

    def canvas_png(self, path):
        """Saves the canvas's device pixels as a PNG."""
        data = self.evaluate("document.getElementById('screen').toDataURL('image/png')")
        with open(path, "wb") as f:
            f.write(base64.b64decode(data.split(",", 1)[1]))
