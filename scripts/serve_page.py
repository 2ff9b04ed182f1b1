#!/usr/bin/env python3
"""The calculator's web page served over HTTP, with the types a browser
needs of its files (WebAssembly compiles while it streams only as
application/wasm, and a browser reads the manifest by its type):

    serve_page.py PORT FOLDER PAGE

serves FOLDER on 127.0.0.1:PORT, the folder itself (/) leading to PAGE,
until Ctrl+C or a TERM signal. scripts/serve_web.sh runs it; the page's
tests and its measurement take PageHandler from here."""

import functools
import http.server
import signal
import sys


class PageHandler(http.server.SimpleHTTPRequestHandler):
    """Answers with the page's types; with start_page set, the folder itself
    leads to that page instead of a list of its files."""

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript", ".txt": "text/plain; charset=utf-8"}
    start_page = None

    def leads_to_page(self):
        if self.start_page is None or self.path.split("?")[0] not in ("/", "/index.html"):
            return False
        self.send_response(302)
        self.send_header("Location", "/" + self.start_page)
        self.end_headers()
        return True

    def do_GET(self):
        if not self.leads_to_page():
            super().do_GET()

    def do_HEAD(self):
        if not self.leads_to_page():
            super().do_HEAD()


def main():
    if len(sys.argv) != 4 or not sys.argv[1].isdigit():
        sys.exit(__doc__)
    port, folder, page = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    handler = type("StartingHandler", (PageHandler,), {"start_page": page})

    def stop(*_):
        raise KeyboardInterrupt
    signal.signal(signal.SIGTERM, stop)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(handler, directory=folder))
    except OSError as error:
        sys.exit(f"serve_web.sh: cannot serve on 127.0.0.1:{port}: {error.strerror}")
    print(f"The calculator is at http://127.0.0.1:{port}/{page} (Ctrl+C stops the server)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        print("\nServer stopped.", flush=True)
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
