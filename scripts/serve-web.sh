#!/usr/bin/env bash
# Serves the browser build (build-web/, or $BUILD_DIR) on 127.0.0.1 at a free
# port (or $PORT) and prints the page's address; runs until stopped (Ctrl+C).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build-web}"
if [ ! -f "$build/kunoferch.html" ]; then
  echo "serve-web.sh: $build/kunoferch.html is missing; build it with scripts/build-web.sh" >&2
  exit 1
fi
exec python3 - "$build" "${PORT:-0}" <<'PY'
import functools
import http.server
import sys

handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
handler.func.extensions_map = {**handler.func.extensions_map, ".wasm": "application/wasm", ".js": "text/javascript",
                                 ".webmanifest": "application/manifest+json"}
server = http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[2])), handler)
print(f"http://127.0.0.1:{server.server_address[1]}/kunoferch.html", flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
PY
