"""The page in a headless Chromium, driven through the DevTools protocol."""

import json
import os
import time
import urllib.request

import websocket

from browser import KEYS, VIEWPORT, Page, wait_until

# The DevTools protocol's modifier bits.
CTRL = 2


class Chromium(Page):
    def start(self):
        chromium = self.program("chromium")
        self.socket = None
        self.next_id = 0
        self.events = []  # what the browser told unasked, oldest first
        self.launch([chromium, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                     f"--user-data-dir={self.work}/profile", "--remote-debugging-port=0",
                     f"--force-device-scale-factor={self.scale}", "--window-size={},{}".format(*VIEWPORT),
                     "about:blank"])
        port_file = f"{self.work}/profile/DevToolsActivePort"
        port = wait_until("Chromium's DevTools port",
                          lambda: os.path.exists(port_file) and open(port_file).readline().strip())
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
        page = next(t for t in targets if t["type"] == "page")
        self.socket = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=30)

    def disconnect(self):
        if getattr(self, "socket", None) is not None:
            self.socket.close()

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

    def navigate(self, url):
        self.send("Page.navigate", url=url)

    def press(self, code, key, dom_code):
        text = key if len(key) == 1 else ""
        for kind in ("rawKeyDown", "char", "keyUp"):
            if kind == "char" and not text:
                continue
            self.send("Input.dispatchKeyEvent", type=kind, windowsVirtualKeyCode=code, nativeVirtualKeyCode=code,
                      key=key, code=dom_code, text=text if kind == "char" else "")

    def click_at(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.send("Input.dispatchMouseEvent", type=kind, button="left", clickCount=1, x=x, y=y)

    def screenshot_png(self):
        return self.send("Page.captureScreenshot", format="png")["data"]

    def ctrl_w(self):
        """Ctrl+W as a keyboard gives it (with its native key code), which the
        browser keeps for itself: it closes the tab, asking first where the page
        wants it to. Its answers wait on the question, or never come."""
        code, key, dom_code = KEYS["w"]
        for kind in ("rawKeyDown", "keyUp"):
            self.post("Input.dispatchKeyEvent", type=kind, windowsVirtualKeyCode=code, nativeVirtualKeyCode=code,
                      key=key, code=dom_code, modifiers=CTRL)
