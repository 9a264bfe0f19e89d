"""End-to-end cases of the game's page in a headless browser.
Usage: cases.py CASE [BROWSER], BROWSER being chromium (the default) or
firefox, with BUILD_DIR (the browser build) and SERVE (scripts/serve_web.sh)
in the environment; exits with 77 where the browser is missing. The cases
that use the DevTools protocol itself run in Chromium alone."""

import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import urllib.parse

from browser import Skip, wait_until
from chromium import Chromium
from firefox import Firefox

HERE = os.path.dirname(os.path.abspath(__file__))
# The greeting, as the desktop's end-to-end cases expect it.
with open(os.path.join(HERE, "..", "e2e", "play.sh"), encoding="utf-8") as f:
    GREETING = re.search(r"^GREETING='(.*)'$", f.read(), re.M).group(1)
REMARK = "Hohihiho Ich werde werde gekitzelt!"
WIN = "Oh yea, they are history"
BROWSERS = {"chromium": Chromium, "firefox": Firefox}


def devtools(case):
    """Marks a case that speaks the DevTools protocol itself (dialogs,
    network conditions, the app manifest): Chromium's alone."""
    case.browsers = ("chromium",)
    return case


def start_past_greeting(page):
    page.open()
    page.answer_box(GREETING)


def case_greeting(page):
    page.open()
    title = page.evaluate("document.title")
    assert title == "Kuno Ferch", f"the page is titled {title!r}"
    page.answer_box(GREETING)
    assert not page.ended(), "the game ended with its greeting"


def case_hero_remark(page):
    start_past_greeting(page)
    page.click(50, 100)
    page.answer_box(REMARK)


# Twenty steps right reach the third alien, four times: every life is lost;
# the next key reports the loss (each box answered by `answer`), the game
# ends and the page says so.
def play_losing_run(page, answer):
    for _ in range(4):
        for _ in range(20):
            page.key("Right")
        answer("AU")
    page.key("a")
    answer("Verloren")
    wait_until("the page's end state", page.ended)


def case_losing_run(page):
    start_past_greeting(page)
    play_losing_run(page, page.answer_box)
    text = page.evaluate("document.getElementById('ended').innerText")
    assert "Spiel beendet" in text, f"the end state says {text!r}"


# Eleven steps right and a shot knock the animal off the board. Once the
# beam timer has narrowed the beam again, twenty-nine more steps and a shot
# hit both aliens at once: the game reports the win (answered by `answer`)
# and ends.
def play_winning_run(page, answer):
    for _ in range(11):
        page.key("Right")
    # Halfway along where the fired beam will lie (the hero's x + 70, 70 wide).
    x, y = 150 + 70 + 35, 20 + 20 + 4
    bare = page.pixel(x, y)
    page.key("space")
    wait_until("the beam to widen", lambda: page.pixel(x, y) != bare)
    wait_until("the beam timer to narrow the beam", lambda: page.pixel(x, y) == bare)
    for _ in range(29):
        page.key("Right")
    page.key("space")
    answer(WIN)
    wait_until("the page's end state", page.ended)


def case_winning_run(page):
    start_past_greeting(page)
    play_winning_run(page, page.answer_box)


def pixels_differing(a, b):
    result = subprocess.run(["compare", "-metric", "AE", a, b, "null:"], capture_output=True, text=True)
    return result.stderr.strip()


def settled_canvas(page, path):
    """Saves the canvas as `path` once two pictures in a row are the same:
    what it shows once the game's painting is done."""
    again = path + ".again.png"
    page.canvas_png(path)

    def settled():
        page.canvas_png(again)
        if pixels_differing(path, again) == "0":
            return True
        os.replace(again, path)
        return False

    wait_until("the canvas to stop changing", settled)
    os.remove(again)


def start_desktop(page, script, where):
    """Starts a desktop_*.sh script on the desktop game at the page's scale,
    saving its pictures where given; skips the case where there is no
    desktop game. The page's close() stops it."""
    game = os.environ.get("DESKTOP_GAME", "")
    if not os.access(game, os.X_OK):
        raise Skip(f"no desktop game to compare with (DESKTOP_GAME={game!r})")
    desktop = subprocess.Popen(["bash", os.path.join(HERE, script), str(page.scale), where],
                               env={**os.environ, "GAME": game}, start_new_session=True)
    page.processes.append(desktop)
    return desktop


def desktop_done(desktop):
    """Waits for the desktop's pictures; skips the case where there was no X
    server to take them."""
    code = desktop.wait(timeout=170)
    if code == 77:
        raise Skip("no X server for the desktop's pictures")
    assert code == 0, f"{os.path.basename(desktop.args[1])} could not take the desktop's pictures"


# The start screen at scale k (devicePixelRatio k) is, pixel for pixel, the
# desktop game's on X at k times 96 dpi.
def case_start_screen(page):
    k = page.scale
    with tempfile.TemporaryDirectory(prefix="kuno-start-screen-") as work:
        desktop = os.path.join(work, "desktop.png")
        taking = start_desktop(page, "desktop_start_screen.sh", desktop)
        start_past_greeting(page)
        web = os.path.join(work, "web.png")
        settled_canvas(page, web)
        desktop_done(taking)
        differing = pixels_differing(desktop, web)
        assert differing == "0", f"at scale {k} the start screen differs from the desktop's in {differing} pixels"


# A box's frame on the page, in layout pixels: a dark line and a band of the
# face colour, the navy title bar above the client area.
FRAME_BORDER, TITLE_BAR = 3, 18
FRAME_LINE, FACE, NAVY, WHITE = (64, 64, 64), (212, 208, 200), (0, 0, 128), (255, 255, 255)


def rgb_pixels(png):
    """A picture's width, height and pixels, row by row, as (r, g, b)."""
    width, height = map(int, subprocess.run(["identify", "-format", "%w %h", png], capture_output=True,
                                            text=True, check=True).stdout.split())
    data = subprocess.run(["convert", png, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    return width, height, [tuple(data[i:i + 3]) for i in range(0, len(data), 3)]


class Boxes:
    """The boxes the page shows, saved as they show; checked, once the
    desktop's boxes are taken (desktop_boxes.sh, running meanwhile), each
    against the desktop's box with the same text."""

    def __init__(self, page, work):
        self.page, self.work = page, work
        self.desktop = start_desktop(page, "desktop_boxes.sh", work)
        self.shown = []  # (text, picture of the canvas)

    def answer(self, text):
        wait_until(f"a box saying {text!r}", lambda: self.page.box_text() == text)
        web = os.path.join(self.work, f"web-{len(self.shown)}.png")
        settled_canvas(self.page, web)
        self.shown.append((text, web))
        self.page.answer_box(text)

    def check(self):
        desktop_done(self.desktop)
        first = None
        for text, web in self.shown:
            caption = self.check_box(text, web)
            first = first or (text, caption)
            # Every box has the same caption, the application title.
            shared = min(len(first[1][0]), len(caption[0]))
            assert [row[:shared] for row in caption] == [row[:shared] for row in first[1]], \
                f"the box {text!r} is captioned otherwise than the box {first[0]!r}"

    def check_box(self, text, web):
        """Checks the box on the canvas picture `web`; returns its title bar's pixels."""
        k = self.page.scale
        desktop = os.path.join(self.work, hashlib.md5(text.encode()).hexdigest() + ".png")
        width, height, _ = rgb_pixels(desktop)
        # Centred on the canvas, framed.
        border, bar = FRAME_BORDER * k, TITLE_BAR * k
        outer_width, outer_height = width + 2 * border, height + 2 * border + bar
        left, top = (740 * k - outer_width) // 2, (500 * k - outer_height) // 2
        client = web + ".client.png"
        subprocess.run(["convert", web, "-crop", f"{width}x{height}+{left + border}+{top + border + bar}",
                        "+repage", client], check=True)
        differing = pixels_differing(desktop, client)
        assert differing == "0", f"the box {text!r} differs from the desktop's in {differing} pixels"
        frame = web + ".frame.png"
        subprocess.run(["convert", web, "-crop", f"{outer_width}x{outer_height}+{left}+{top}", "+repage", frame],
                       check=True)
        _, _, pixels = rgb_pixels(frame)

        def at(x, y):
            return pixels[y * outer_width + x]

        for x, y in ((0, 0), (outer_width - 1, 0), (0, outer_height - 1), (outer_width - 1, outer_height - 1)):
            assert at(x, y) == FRAME_LINE, f"the box {text!r} has no frame line at its corner {x},{y}: {at(x, y)}"
        assert at(2 * k, outer_height // 2) == FACE, f"the box {text!r} has no frame at its left"
        # The title bar: navy, with the caption in white at its left.
        caption = [[at(x, y) for x in range(border, outer_width - border)] for y in range(border, border + bar)]
        colours = {p for row in caption for p in row}
        white = sum(row.count(WHITE) for row in caption)
        assert NAVY in colours and white > 20 * k * k, \
            f"the box {text!r} has no captioned title bar: {white} white pixels, colours {sorted(colours)[:8]}"
        return caption


def check_end_shows_no_black(page, work):
    """The end state: the canvas is gone, and nothing of it stays black."""
    wait_until("the page's end state", page.ended)
    display = page.evaluate("getComputedStyle(document.getElementById('screen')).display")
    assert display == "none", f"the ended game's canvas is still displayed ({display})"
    shot = os.path.join(work, "end.png")
    page.screenshot(shot)
    colours = subprocess.run(["convert", shot, "-fill", "white", "+opaque", "black", "-format", "%c",
                              "histogram:info:-"], capture_output=True, text=True, check=True).stdout
    black = re.search(r"^\s*(\d+):.*#000000", colours, re.M)
    assert black is None, f"the end state shows {black.group(1)} black pixels"


# Each kind of box (the greeting, a remark, AU, Verloren, the win) has its
# frame and title bar with the application title as caption, and inside it
# the pixels of the desktop game's box with the same text (on a bare X
# server, where the desktop's box is its client area). Either end leaves no
# black area where the game was.
def case_boxes(page):
    with tempfile.TemporaryDirectory(prefix="kuno-boxes-") as work:
        boxes = Boxes(page, work)
        page.open()
        boxes.answer(GREETING)
        page.click(50, 100)
        boxes.answer(REMARK)
        play_losing_run(page, boxes.answer)
        check_end_shows_no_black(page, work)
        page.open()
        page.answer_box(GREETING)
        play_winning_run(page, boxes.answer)
        check_end_shows_no_black(page, work)
        boxes.check()


def leave_and_stay(page, leave):
    """Leaves the page as `leave` does; the browser asks first, and the
    player stays."""
    leave()
    dialog = page.next_event("Page.javascriptDialogOpening")
    assert dialog is not None, "the page was left without the browser asking first"
    assert dialog["type"] == "beforeunload", f"leaving asked through a {dialog['type']} dialog"
    page.send("Page.handleJavaScriptDialog", accept=False)


# While a game is on, leaving the page asks first: Ctrl+W, the one browser
# shortcut that leaves it, and closing the tab bring the browser's "leave
# site?" question; staying, the game plays on. After the end, Ctrl+W closes
# the tab at once.
@devtools
def case_leaving(page):
    page.send("Page.enable")
    # The browser asks only on a page the player has used: the Enter that
    # answers the greeting is that.
    start_past_greeting(page)
    leave_and_stay(page, page.ctrl_w)
    # The player plays on between the two: the browser may leave a second
    # question unasked when the page has not been used since the first.
    page.click(50, 100)
    page.answer_box(REMARK)
    leave_and_stay(page, lambda: page.post("Page.close"))
    play_losing_run(page, page.answer_box)
    page.ctrl_w()
    closed = page.next_event("Inspector.detached")
    assert page.next_event("Page.javascriptDialogOpening", seconds=0) is None, "leaving the ended game asked first"
    assert closed is not None and closed.get("reason") == "target_closed", f"Ctrl+W did not close the tab: {closed}"


def kept_files(page):
    """The names of what the page's service worker keeps, once it runs (none
    before)."""
    return page.evaluate("navigator.serviceWorker.getRegistration().then((r) =>"
                         " r && r.active && r.active.state === 'activated' ? caches.keys() : [])")


def reload_asked(page):
    """Reloads the page of a game that is on: the browser asks first, and the
    player leaves."""
    page.events.clear()
    page.post("Page.reload")
    dialog = page.next_event("Page.javascriptDialogOpening")
    assert dialog is not None and dialog["type"] == "beforeunload", f"the reload asked no question: {dialog}"
    page.send("Page.handleJavaScriptDialog", accept=True)
    assert page.next_event("Page.loadEventFired", seconds=20) is not None, "the page did not load again"
    page.wait_for_game()


def offline(page, server):
    """Takes the network away: the page's requests fail (the browser's
    offline mode), and the server stops, since the service worker's own
    requests do not heed that mode."""
    page.stop(server)
    page.send("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1,
              uploadThroughput=-1)


def online(page, site):
    """Serves the site again where it was; returns the server."""
    page.send("Network.emulateNetworkConditions", offline=False, latency=0, downloadThroughput=-1,
              uploadThroughput=-1)
    return page.serve(site, urllib.parse.urlsplit(page.address).port)


def play_greeting_and_remark(page):
    page.answer_box(GREETING)
    page.click(50, 100)
    page.answer_box(REMARK)


# The page can be installed as an app, and visited once, it loads and plays
# with the network off: the greeting and a remark. A new build, served, is
# played at the next visit and replaces the kept files, the page's,
# script's and wasm's together: it then plays offline too.
@devtools
def case_offline(page):
    with tempfile.TemporaryDirectory(prefix="kuno-site-") as site:
        build = os.environ["BUILD_DIR"]
        with open(os.path.join(build, "kunoferch.webmanifest"), encoding="utf-8") as f:
            icons = [icon["src"] for icon in json.load(f)["icons"]]
        for name in ["kunoferch.html", "kunoferch.js", "kunoferch.wasm", "kunoferch.webmanifest",
                     "service-worker.js"] + icons:
            shutil.copy(os.path.join(build, name), site)

        def version():
            with open(os.path.join(site, "service-worker.js"), encoding="utf-8") as f:
                return "kunoferch-" + re.search(r"const VERSION = '([0-9a-f]+)'", f.read()).group(1)

        server = page.serve(site)
        page.send("Page.enable")
        page.open()
        wait_until("the page's files to be kept", lambda: kept_files(page) == [version()])
        errors = page.send("Page.getInstallabilityErrors")["installabilityErrors"]
        assert errors == [], f"the page cannot be installed: {errors}"
        app = page.send("Page.getAppManifest")["manifest"]
        assert (app["name"], app["display"]) == ("Kuno Ferch", "kStandalone"), f"the page installs as {app}"
        page.answer_box(GREETING)
        offline(page, server)
        reload_asked(page)
        play_greeting_and_remark(page)

        # A new build: its page and script differ, and so its worker's version.
        old_version = version()
        with open(os.path.join(site, "kunoferch.html"), encoding="utf-8") as f:
            html = f.read()
        with open(os.path.join(site, "kunoferch.html"), "w", encoding="utf-8") as f:
            f.write(html.replace("</body>", '<p id="next-build" hidden></p>\n</body>'))
        with open(os.path.join(site, "kunoferch.js"), "a", encoding="utf-8") as f:
            f.write("\n// the next build\n")
        subprocess.run([os.environ.get("CMAKE", "cmake"), f"-DDIR={site}", "-P",
                        os.path.join(HERE, "..", "..", "app", "web", "ServiceWorker.cmake")], check=True)
        assert version() != old_version, "a new build made the same service worker"
        server = online(page, site)
        reload_asked(page)
        next_build = "document.getElementById('next-build') !== null"
        assert page.evaluate(next_build), "the next visit did not show the new build"
        wait_until("the new build's files to be kept", lambda: kept_files(page) == [version()])
        kept_script = page.evaluate("caches.match('kunoferch.js').then((r) => r.text())")
        assert kept_script.endswith("// the next build\n"), "the kept script is not the new build's"

        page.answer_box(GREETING)
        offline(page, server)
        reload_asked(page)
        assert page.evaluate(next_build), "offline, the page is not the new build's"
        play_greeting_and_remark(page)


def skip(reason):
    """Ends the case as skipped; in CI, which installs what the cases need, as failed."""
    print(f"{'FAIL' if os.environ.get('CI') == 'true' else 'skipped'}: {reason}")
    sys.exit(1 if os.environ.get("CI") == "true" else 77)


def main():
    case = globals().get(f"case_{sys.argv[1]}")
    if case is None:
        sys.exit(f"cases.py: no case {sys.argv[1]!r}")
    browser = sys.argv[2] if len(sys.argv) > 2 else "chromium"
    if browser not in getattr(case, "browsers", BROWSERS):
        sys.exit(f"cases.py: the case {sys.argv[1]!r} does not run in {browser!r}")
    try:
        page = BROWSERS[browser](os.environ["BUILD_DIR"], os.environ["SERVE"], int(os.environ.get("SCALE", "1")))
    except Skip as reason:
        skip(reason)
    try:
        case(page)
    except Skip as reason:
        skip(reason)
    finally:
        page.close()
    print(f"passed: {sys.argv[1]} in {browser}")


main()
