#!/usr/bin/env bash
# The calculator's web page, built and served on this machine's loopback:
#
#   scripts/serve_web.sh [PORT]     (PORT: default 8000, also from $PORT)
#
# Installs what building the page needs and is missing (scripts/setup.sh
# web), builds GMP and MPFR for WebAssembly once (scripts/build_web_numbers.sh,
# kept in a cache outside the source tree) and the page into build-web/,
# and serves build-web/window on 127.0.0.1 until Ctrl+C. Once opened, the
# page also starts without the server: its service worker keeps its files.
# JOBS sets the parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."

port=${1:-${PORT:-8000}}
if ! [[ $port =~ ^[0-9]{1,5}$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
  echo "serve_web.sh: \"$port\" is not a port from 1 to 65535" >&2
  exit 2
fi

scripts/setup.sh web

jobs=${JOBS:-$(nproc)}
# emscripten's JavaScript optimiser finds Debian's acorn only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
numbers=$(JOBS=$jobs scripts/build_web_numbers.sh)

# Only the page is built. A build-web/ that scripts/test_web.sh configured
# keeps its tests; a new one is made without them.
testing=()
[ -f build-web/CMakeCache.txt ] || testing=(-DBUILD_TESTING=OFF -DQORCALC_BENCHMARKS=OFF)
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release "${testing[@]}" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" \
  -DMPFR_INCLUDE_DIR="$numbers/include" -DMPFR_LIBRARY="$numbers/lib/libmpfr.a" -DGMP_LIBRARY="$numbers/lib/libgmp.a"
cmake --build build-web -j "$jobs" --target qorcalc_page

# Python's server, with the types the page needs: WebAssembly compiles as it
# streams only as application/wasm, and a browser reads the manifest by its
# type. Ctrl+C (or a TERM signal) stops it.
exec python3 -c '
import functools, http.server, signal, sys
port, folder = int(sys.argv[1]), sys.argv[2]

class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript", ".txt": "text/plain; charset=utf-8"}

    # The folder itself leads to the calculator, not to a list of its files.
    def leads_to_page(self):
        if self.path.split("?")[0] not in ("/", "/index.html"):
            return False
        self.send_response(302)
        self.send_header("Location", "/qorcalc.html")
        self.end_headers()
        return True

    def do_GET(self):
        if not self.leads_to_page():
            super().do_GET()

    def do_HEAD(self):
        if not self.leads_to_page():
            super().do_HEAD()

def stop(*_):
    raise KeyboardInterrupt
signal.signal(signal.SIGTERM, stop)
try:
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=folder))
except OSError as error:
    sys.exit(f"serve_web.sh: cannot serve on 127.0.0.1:{port}: {error.strerror}")
print(f"The calculator is at http://127.0.0.1:{port}/qorcalc.html (Ctrl+C stops the server)", flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    print("\nServer stopped.", flush=True)
finally:
    server.server_close()
' "$port" build-web/window
