"""End-to-end cases of the game's page in headless Chromium.
Usage: cases.py CASE, with BUILD_DIR (the browser build) and SERVE
(scripts/serve-web.sh) in the environment; exits with 77 where no Chromium
can be started."""

import os
import re
import subprocess
import sys
import tempfile

from browser import Page, Skip, wait_until

HERE = os.path.dirname(os.path.abspath(__file__))
# The greeting, as the desktop's end-to-end cases expect it.
with open(os.path.join(HERE, "..", "e2e", "play.sh"), encoding="utf-8") as f:
    GREETING = re.search(r"^GREETING='(.*)'$", f.read(), re.M).group(1)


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
    page.answer_box("Hohihiho Ich werde werde gekitzelt!")


# Twenty steps right reach the third alien, four times: every life is lost;
# the next key reports the loss, the game ends and the page says so.
def case_losing_run(page):
    start_past_greeting(page)
    for _ in range(4):
        for _ in range(20):
            page.key("Right")
        page.answer_box("AU")
    page.key("a")
    page.answer_box("Verloren")
    wait_until("the page's end state", page.ended)
    text = page.evaluate("document.getElementById('ended').innerText")
    assert "Spiel beendet" in text, f"the end state says {text!r}"


# Eleven steps right and a shot knock the animal off the board. Once the
# beam timer has narrowed the beam again, twenty-nine more steps and a shot
# hit both aliens at once: the game reports the win and ends.
def case_winning_run(page):
    start_past_greeting(page)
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
    page.answer_box("Oh yea, they are history")
    wait_until("the page's end state", page.ended)


def pixels_differing(a, b):
    result = subprocess.run(["compare", "-metric", "AE", a, b, "null:"], capture_output=True, text=True)
    return result.stderr.strip()


# The start screen at scale k (devicePixelRatio k) is, pixel for pixel, the
# desktop game's on X at k times 96 dpi.
def case_start_screen(page):
    k = page.scale
    game = os.environ.get("DESKTOP_GAME", "")
    if not os.access(game, os.X_OK):
        raise Skip(f"no desktop game to compare with (DESKTOP_GAME={game!r})")
    with tempfile.TemporaryDirectory(prefix="kuno-start-screen-") as work:
        desktop = os.path.join(work, "desktop.png")
        taken = subprocess.run(["bash", os.path.join(HERE, "desktop_start_screen.sh"), str(k), desktop],
                               env={**os.environ, "GAME": game})
        if taken.returncode == 77:
            raise Skip("no X server for the desktop's picture")
        assert taken.returncode == 0, "the desktop's start screen could not be taken"
        start_past_greeting(page)
        web, again = os.path.join(work, "web.png"), os.path.join(work, "again.png")
        page.canvas_png(web)

        def settled():
            page.canvas_png(again)
            if pixels_differing(web, again) == "0":
                return True
            os.replace(again, web)
            return False

        wait_until("the canvas to stop changing", settled)
        differing = pixels_differing(desktop, web)
        assert differing == "0", f"at scale {k} the start screen differs from the desktop's in {differing} pixels"


def skip(reason):
    """Ends the case as skipped; in CI, which installs what the cases need, as failed."""
    print(f"{'FAIL' if os.environ.get('CI') == 'true' else 'skipped'}: {reason}")
    sys.exit(1 if os.environ.get("CI") == "true" else 77)


def main():
    case = globals().get(f"case_{sys.argv[1]}")
    if case is None:
        sys.exit(f"cases.py: no case {sys.argv[1]!r}")
    try:
        page = Page(os.environ["BUILD_DIR"], os.environ["SERVE"], int(os.environ.get("SCALE", "1")))
    except Skip as reason:
        skip(reason)
    try:
        case(page)
    except Skip as reason:
        skip(reason)
    finally:
        page.close()
    print(f"passed: {sys.argv[1]}")


main()
