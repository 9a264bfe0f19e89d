"""The page as scripts/serve_web.sh serves it, as a host should: each file
with its type, gzipped to a client that takes gzip (the same bytes once
unpacked) and as it is to one that does not, a 304 for a file the client has,
and the page's download within its budget: its HTML, script and wasm
together at most 1 MB as they are and 250 KB gzipped."""

import gzip
import os
import signal
import subprocess
import sys
import urllib.request

TYPES = {
    "kunoferch.html": "text/html",
    "kunoferch.js": "text/javascript",
    "kunoferch.wasm": "application/wasm",
    "kunoferch.webmanifest": "application/manifest+json",
    "service-worker.js": "text/javascript",
    "kunoferch-48.png": "image/png",
}
DOWNLOAD = ["kunoferch.html", "kunoferch.js", "kunoferch.wasm"]
RAW_BUDGET = 1_000_000
GZIP_BUDGET = 250_000


def fetch(url, **headers):
    request = urllib.request.Request(url, headers=headers)
    try:
        with urllib.request.urlopen(request) as answer:
            return answer.status, answer.headers, answer.read()
    except urllib.error.HTTPError as answer:
        return answer.code, answer.headers, b""


def check(base, build):
    raw_total = gzip_total = 0
    for name, kind in TYPES.items():
        with open(os.path.join(build, name), "rb") as f:
            data = f.read()
        status, headers, body = fetch(f"{base}/{name}", **{"Accept-Encoding": "gzip, deflate, br"})
        assert status == 200, f"{name}: status {status}"
        assert headers.get_content_type() == kind, f"{name}: type {headers.get_content_type()}, expected {kind}"
        if name.endswith(".png"):
            assert headers.get("Content-Encoding") is None, f"{name}: a PNG is sent as it is"
            assert body == data, f"{name}: not the file"
            continue
        assert headers.get("Content-Encoding") == "gzip", f"{name}: sent as {headers.get('Content-Encoding')}"
        assert "Accept-Encoding" in headers.get("Vary", ""), f"{name}: no Vary: Accept-Encoding"
        assert int(headers["Content-Length"]) == len(body), f"{name}: Content-Length is not the body's"
        assert gzip.decompress(body) == data, f"{name}: unpacked, not the file"
        if name in DOWNLOAD:
            raw_total += len(data)
            gzip_total += len(body)
        status, headers, plain = fetch(f"{base}/{name}")
        assert status == 200 and headers.get("Content-Encoding") is None, f"{name}: gzipped to a client without it"
        assert plain == data, f"{name}: as it is, not the file"
        status, _, _ = fetch(f"{base}/{name}", **{"Accept-Encoding": "gzip",
                                                 "If-Modified-Since": headers["Last-Modified"]})
        assert status == 304, f"{name}: the client's copy is current, yet status {status}"
    print(f"download: {raw_total:,} bytes as they are, {gzip_total:,} gzipped")
    assert raw_total <= RAW_BUDGET, f"the download is {raw_total:,} bytes, more than {RAW_BUDGET:,}"
    assert gzip_total <= GZIP_BUDGET, f"the download is {gzip_total:,} bytes gzipped, more than {GZIP_BUDGET:,}"


def main():
    build = os.environ["BUILD_DIR"]
    server = subprocess.Popen(["bash", os.environ["SERVE"]], env={**os.environ, "BUILD_DIR": build, "PORT": "0"},
                              stdout=subprocess.PIPE, text=True, start_new_session=True)
    try:
        address = server.stdout.readline().strip()
        if not address.startswith("http://127.0.0.1:"):
            sys.exit(f"serve_web.sh printed no address: {address!r}")
        check(address.rsplit("/", 1)[0], build)
    finally:
        os.killpg(server.pid, signal.SIGTERM)
        server.wait()
    print("passed: served")


main()
