"""The calculator's page served on this machine's loopback and opened in
headless Chromium through WebDriver, for the page's tests.

Chromium and ChromeDriver are found on the PATH or named by QORCALC_CHROMIUM
and QORCALC_CHROMEDRIVER."""

import functools
import http.server
import os
import shutil
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By


def program(setting, name):
    found = os.environ.get(setting) or shutil.which(name)
    if not found:
        raise SystemExit(f"{name} is not on the PATH (or set {setting})")
    return found


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class PageSession:
    """The page's folder served over HTTP and a headless Chromium that opens
    it; close() ends both."""

    def __init__(self, page):
        handler = functools.partial(QuietHandler, directory=os.path.dirname(os.path.abspath(page)))
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.origin = f"http://127.0.0.1:{self.server.server_port}"
        self.url = f"{self.origin}/{os.path.basename(page)}"
        options = webdriver.ChromeOptions()
        options.binary_location = program("QORCALC_CHROMIUM", "chromium")
        for flag in ("--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--window-size=800,600"):
            options.add_argument(flag)
        # Chromium's sandbox will not start as root; a user's run keeps it.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        service = Service(executable_path=program("QORCALC_CHROMEDRIVER", "chromedriver"))
        try:
            self.driver = webdriver.Chrome(options=options, service=service)
        except BaseException:
            self.server.shutdown()
            self.server.server_close()
            raise

    def allow_clipboard(self):
        """Lets the page read and write the clipboard without asking, as a
        user who allowed it would."""
        self.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": self.origin, "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})

    def open_calculator(self, wait):
        """Loads the page and waits until the calculator's dialog is shown."""
        self.driver.get(self.url)
        wait.until(lambda d: d.execute_script(
            "const d = document.querySelector('.dialog'); return d !== null && !d.hidden"))

    def close(self):
        try:
            self.driver.quit()
        finally:
            self.server.shutdown()
            self.server.server_close()


def control_by_label(driver, label):
    return driver.find_element(By.CSS_SELECTOR, f".client > [aria-label='{label}']")


def control_by_id(driver, id):
    return driver.find_element(By.CSS_SELECTOR, f".client > [data-id='{id}']")
