#!/usr/bin/python3
"""The page's download and its first frame, beside a floor page that only
draws the game's background on a canvas: each file's size as served, raw and
gzipped, and the time from navigation to the first picture on the canvas,
the median of cold loads (a new headless Chromium each).

    python3 bench/web_first_frame.py BUILD_DIR [BUILD_DIR...]

BENCH_SHORT=1 loads each page once. Exits 77 when Chromium or the build is
missing."""

import gzip
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "web"))
import browser  # noqa: E402
from chromium import Chromium  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SERVE = os.path.join(ROOT, "scripts", "serve_web.sh")
# Records when the page first puts pixels on a canvas, before its scripts run.
HOOK = """(() => {
  const proto = CanvasRenderingContext2D.prototype;
  for (const name of ['putImageData', 'drawImage']) {
    const original = proto[name];
    proto[name] = function (...args) {
      if (window.firstFrame === undefined) window.firstFrame = performance.now();
      return original.apply(this, args);
    };
  }
})();"""


def first_frame_ms(build_dir):
    page = Chromium(build_dir, SERVE)
    try:
        page.send("Page.enable")
        page.send("Page.addScriptToEvaluateOnNewDocument", source=HOOK)
        page.send("Page.navigate", url=page.address)
        return browser.wait_until("the first frame", lambda: page.evaluate("window.firstFrame"), seconds=60)
    finally:
        page.close()


def download(build_dir, files):
    rows = []
    for name in files:
        with open(os.path.join(build_dir, name), "rb") as f:
            data = f.read()
        rows.append((name, len(data), len(gzip.compress(data, 9))))
    return rows


def floor_dir(work):
    picture = os.path.join(ROOT, "assets", "background.bmp")
    subprocess.run(["convert", picture, os.path.join(work, "background.png")], check=True)
    shutil.copy(os.path.join(ROOT, "bench", "bare", "floor.html"), os.path.join(work, "kunoferch.html"))
    return work


def main():
    builds = sys.argv[1:]
    if not builds:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    if shutil.which("chromium") is None or shutil.which("convert") is None:
        print("web_first_frame: needs chromium and ImageMagick's convert", file=sys.stderr)
        return 77
    for build in builds:
        if not os.path.isfile(os.path.join(build, "kunoferch.wasm")):
            print(f"web_first_frame: no browser build in {build}; make one with scripts/build_web.sh",
                  file=sys.stderr)
            return 77
    loads = 1 if os.environ.get("BENCH_SHORT") else 5
    work = tempfile.mkdtemp(prefix="kuno-floor-")
    try:
        pages = [(b, b, ["kunoferch.html", "kunoferch.js", "kunoferch.wasm"]) for b in builds]
        pages.append(("floor", floor_dir(work), ["kunoferch.html", "background.png"]))
        print("| page | file | raw bytes | gzipped bytes |")
        print("|---|---|---|---|")
        for label, where, files in pages:
            rows = download(where, files)
            for name, raw, packed in rows:
                print(f"| {label} | {name} | {raw:,} | {packed:,} |")
            print(f"| {label} | all | {sum(r[1] for r in rows):,} | {sum(r[2] for r in rows):,} |")
        print()
        print(f"| page | first frame after navigation, median of {loads} cold loads (ms) | each |")
        print("|---|---|---|")
        for label, where, _ in pages:
            times = [first_frame_ms(where) for _ in range(loads)]
            print(f"| {label} | {statistics.median(times):.0f} | {' '.join(f'{t:.0f}' for t in times)} |")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
