"""Headless Chromium through WebDriver, and a folder served on this machine's
loopback, for the page's tests and for bench/web/measure_page.py.

Chromium and ChromeDriver are found on the PATH or named by QORCALC_CHROMIUM
and QORCALC_CHROMEDRIVER."""

import functools
import http.server
import math
import os
import shutil
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


def program(setting, name):
    found = os.environ.get(setting) or shutil.which(name)
    if not found:
        raise SystemExit(f"{name} is not on the PATH (or set {setting})")
    return found


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Server:
    """FOLDER served on 127.0.0.1 at a free port, until closed."""

    def __init__(self, folder, handler_class=None):
        handler = functools.partial(handler_class or QuietHandler, directory=os.path.abspath(folder))
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def url(self, name):
        return f"http://127.0.0.1:{self.httpd.server_port}/{name}"

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def chromium(device_scale=None, zoom=None, profile=None, window="800,600"):
    """A headless Chromium: device_scale as a HiDPI screen's device pixels per
    CSS pixel, zoom as the browser's default page zoom (2.0 for 200 %),
    profile as the user data folder (Chromium makes a new one if None)."""
    options = webdriver.ChromeOptions()
    options.binary_location = program("QORCALC_CHROMIUM", "chromium")
    for flag in ("--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 f"--window-size={window}"):
        options.add_argument(flag)
    if device_scale is not None:
        options.add_argument(f"--force-device-scale-factor={device_scale}")
    if zoom is not None:
        # The browser's zoom level is the power of 1.2 that gives the factor;
        # the default profile's level is kept under the key "x".
        level = math.log(zoom) / math.log(1.2)
        options.add_experimental_option("prefs", {"partition": {"default_zoom_level": {"x": level}}})
    if profile is not None:
        options.add_argument(f"--user-data-dir={profile}")
    # Chromium's sandbox will not start as root; a user's run keeps it.
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    service = Service(executable_path=program("QORCALC_CHROMEDRIVER", "chromedriver"))
    return webdriver.Chrome(options=options, service=service)
