"""The page in a headless Firefox (Debian's firefox-esr) with a fresh
profile, driven through WebDriver BiDi, the remote protocol it serves on a
websocket: no driver program in between."""

import json
import os
import re

import websocket

from browser import VIEWPORT, Page, wait_until

# What WebDriver sends for the DOM's named keys; a key that types a
# character is sent as that character.
WEBDRIVER_KEYS = {"Enter": "\ue007", "Escape": "\ue00c", "ArrowLeft": "\ue012", "ArrowRight": "\ue014"}

# The fresh profile's preferences: no first-run or welcome pages, no default
# browser question, no updates, no telemetry or studies, no requests of its
# own to the outside.
PREFERENCES = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.startup.page": 0,
    "startup.homepage_welcome_url": "",
    "startup.homepage_welcome_url.additional": "",
    "browser.aboutwelcome.enabled": False,
    "trailhead.firstrun.didSeeAboutWelcome": True,
    "browser.newtabpage.enabled": False,
    "app.update.disabledForTesting": True,
    "app.update.auto": False,
    "extensions.update.enabled": False,
    "extensions.getAddons.cache.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.healthreport.uploadEnabled": False,
    "toolkit.telemetry.enabled": False,
    "toolkit.telemetry.unified": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.normandy.enabled": False,
    "app.shield.optoutstudies.enabled": False,
    "messaging-system.rsexperimentloader.enabled": False,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "browser.safebrowsing.downloads.enabled": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "browser.tabs.warnOnClose": False,
}


def value(remote):
    """A script's result as WebDriver BiDi serialises it, in Python's terms."""
    kind, data = remote["type"], remote.get("value")
    if kind in ("undefined", "null"):
        return None
    if kind in ("string", "boolean", "number"):
        return data
    if kind == "array":
        return [value(item) for item in data]
    if kind == "object":
        return {key if isinstance(key, str) else value(key): value(item) for key, item in data}
    raise AssertionError(f"a script's result of a kind the cases do not read: {remote}")


class Firefox(Page):
    def start(self):
        firefox = self.program("firefox-esr")
        self.socket = None
        self.next_id = 0
        profile = os.path.join(self.work, "profile")
        os.mkdir(profile)
        with open(os.path.join(profile, "user.js"), "w", encoding="utf-8") as f:
            for name, setting in PREFERENCES.items():
                f.write(f"user_pref({json.dumps(name)}, {json.dumps(setting)});\n")
        # Headless, it needs no display: it is given none to touch.
        env = {name: setting for name, setting in os.environ.items() if name not in ("DISPLAY", "WAYLAND_DISPLAY")}
        self.launch([firefox, "--headless", "--no-remote", "--profile", profile, "--remote-debugging-port=0",
                     "about:blank"], env={**env, "MOZ_HEADLESS": "1"})
        listening = wait_until("Firefox's WebDriver BiDi port",
                               lambda: re.search(r"WebDriver BiDi listening on (ws://127\.0\.0\.1:\d+)", self.log()),
                               seconds=60)
        # The remote agent refuses a connection that names an origin.
        self.socket = websocket.create_connection(listening.group(1) + "/session", timeout=30, suppress_origin=True)
        self.send("session.new", capabilities={})
        self.context = self.send("browsingContext.getTree")["contexts"][0]["context"]
        width, height = VIEWPORT
        self.send("browsingContext.setViewport", context=self.context, viewport={"width": width, "height": height},
                  devicePixelRatio=self.scale)

    def disconnect(self):
        if getattr(self, "socket", None) is None:
            return
        # Closing the browser this way lets it end its content processes;
        # stop() ends whatever is left.
        try:
            self.send("browser.close")
        except (AssertionError, websocket.WebSocketException, OSError):
            pass
        self.socket.close()

    def send(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("type") == "event" or message.get("id") != self.next_id:
                continue
            if message.get("type") == "error":
                raise AssertionError(f"{method}: {message.get('error')}: {message.get('message')}")
            return message["result"]

    def evaluate(self, expression):
        result = self.send("script.evaluate", expression=expression, target={"context": self.context},
                           awaitPromise=True, resultOwnership="none")
        if result["type"] == "exception":
            raise AssertionError(f"{expression}: {result['exceptionDetails'].get('text')}")
        return value(result["result"])

    def navigate(self, url):
        self.send("browsingContext.navigate", context=self.context, url=url, wait="complete")

    def press(self, code, key, dom_code):
        typed = WEBDRIVER_KEYS.get(key, key)
        self.send("input.performActions", context=self.context, actions=[{
            "type": "key", "id": "keyboard",
            "actions": [{"type": "keyDown", "value": typed}, {"type": "keyUp", "value": typed}]}])

    def click_at(self, x, y):
        self.send("input.performActions", context=self.context, actions=[{
            "type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
            "actions": [{"type": "pointerMove", "x": round(x), "y": round(y), "origin": "viewport"},
                        {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}])

    def screenshot_png(self):
        return self.send("browsingContext.captureScreenshot", context=self.context, origin="viewport")["data"]
