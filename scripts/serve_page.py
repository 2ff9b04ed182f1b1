#!/usr/bin/env python3
"""The calculator's web page served over HTTP, with the types a browser
needs of its files (WebAssembly compiles while it streams only as
application/wasm, and a browser reads the manifest by its type):

    serve_page.py PORT FOLDER PAGE

serves FOLDER on 127.0.0.1:PORT, the folder itself (/) leading to PAGE,
until Ctrl+C or a TERM signal. Only files inside FOLDER are served: no
listing of a folder, nothing a symbolic link leads to outside it, and a
request whose path holds a NUL byte is answered 400. The page's service
worker is sent uncached, so that a browser always sees its latest build.
scripts/serve_web.sh runs it; the page's tests and its measurement take
PageHandler from here."""

import functools
import http.server
import os
import signal
import sys
import urllib.parse


class PageHandler(http.server.SimpleHTTPRequestHandler):
    """Answers with the page's types, from inside its folder only; with
    start_page set, the folder itself leads to that page (no folder is
    listed)."""

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript", ".txt": "text/plain; charset=utf-8"}
    start_page = None
    # The worker script a page registers: a browser checks it for a new
    # build on every visit, and must never be told that its copy is current
    # because both were written within the same second.
    worker_script = "service-worker.js"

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

    def is_worker(self):
        # A request refused before its path was read (a request line too
        # long, a version the server does not speak) has none.
        path = getattr(self, "path", None)
        return path is not None and urllib.parse.urlsplit(path).path.rsplit("/", 1)[-1] == self.worker_script

    def send_head(self):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if "\0" in path or "\0" in self.path:
            self.send_error(400, "A path with a NUL byte")
            return None
        folder = os.path.realpath(self.directory)
        served = os.path.realpath(self.translate_path(self.path))
        if served != folder and not served.startswith(folder + os.sep):
            self.send_error(404)
            return None
        if self.is_worker():
            # Asked again in full every time: no 304 against the browser's copy.
            for header in ("If-Modified-Since", "If-None-Match"):
                del self.headers[header]
        return super().send_head()

    def end_headers(self):
        if self.is_worker():
            self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def list_directory(self, path):
        self.send_error(404)
        return None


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
