"""The calculator's page served on this machine's loopback and opened in
headless Chromium through WebDriver, for the page's tests. Chromium and
ChromeDriver are found on the PATH or named by QORCALC_CHROMIUM and
QORCALC_CHROMEDRIVER."""

import functools
import http.server
import os
import shutil
import threading
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait


def program(setting, name):
    found = os.environ.get(setting) or shutil.which(name)
    if not found:
        raise SystemExit(f"{name} is not on the PATH (or set {setting})")
    return found


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class PageCase(unittest.TestCase):
    """Serves the folder of PAGE (set by the test program) and opens the page
    afresh for each test, once its dialog is shown."""

    PAGE = None

    @classmethod
    def setUpClass(cls):
        handler = functools.partial(QuietHandler, directory=os.path.dirname(os.path.abspath(cls.PAGE)))
        cls.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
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
            cls.driver = webdriver.Chrome(options=options, service=service)
        except Exception:
            cls.server.shutdown()
            cls.server.server_close()
            raise
        cls.url = f"http://127.0.0.1:{cls.server.server_port}/{os.path.basename(cls.PAGE)}"

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.shutdown()
        cls.server.server_close()

    def setUp(self):
        self.driver.get(self.url)
        self.wait = WebDriverWait(self.driver, 20)
        self.wait.until(lambda d: d.execute_script(
            "const d = document.querySelector('.dialog'); return d !== null && !d.hidden"))

    def control(self, label):
        return self.driver.find_element(By.CSS_SELECTOR, f".client > [aria-label='{label}']")

    def line(self, label):
        return self.control(label).get_property("value")

    def wait_for_line(self, label, text):
        self.wait.until(lambda d: self.line(label) == text, f"{label} never showed {text!r}")
