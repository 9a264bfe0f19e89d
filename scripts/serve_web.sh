#!/usr/bin/env bash
# Serves the browser build (build-web/, or $BUILD_DIR) on 127.0.0.1 at a free
# port (or $PORT) and prints the page's address; runs until stopped (Ctrl+C).
# As a host should: each file with its type (the wasm as application/wasm),
# and, to a browser that takes gzip, the copy the build compressed
# (FILE.gz) with Content-Encoding: gzip.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build-web}"
if [ ! -f "$build/kunoferch.html" ]; then
  echo "serve_web.sh: $build/kunoferch.html is missing; build it with scripts/build_web.sh" >&2
  exit 1
fi
exec python3 - "$build" "${PORT:-0}" <<'PY'
import email.utils
import http.server
import os
import sys

root = os.path.realpath(sys.argv[1])


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript", ".webmanifest": "application/manifest+json"}

    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=root, **kwargs)

    def send_head(self):
        path = self.translate_path(self.path)
        packed = path + ".gz"
        takes_gzip = any(e.split(";")[0].strip() == "gzip"
                         for e in self.headers.get("Accept-Encoding", "").split(","))
        if not (takes_gzip and os.path.isfile(path) and os.path.isfile(packed)):
            return super().send_head()
        # Dated as the file it was packed from, as the answer without gzip is.
        modified = os.stat(path).st_mtime
        since = self.headers.get("If-Modified-Since")
        if since and "If-None-Match" not in self.headers:
            try:
                if int(modified) <= email.utils.parsedate_to_datetime(since).timestamp():
                    self.send_response(304)
                    self.send_header("Vary", "Accept-Encoding")
                    self.end_headers()
                    return None
            except (TypeError, ValueError, OverflowError):
                pass
        file = open(packed, "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(os.fstat(file.fileno()).st_size))
        self.send_header("Last-Modified", self.date_time_string(modified))
        self.end_headers()
        return file


server = http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[2])), Handler)
print(f"http://127.0.0.1:{server.server_address[1]}/kunoferch.html", flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
PY
