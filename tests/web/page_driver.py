"""What the tests of the calculator's page and bench/web/measure_page.py
share: the page's folder served on this machine's loopback, and headless
Chromium driven through WebDriver. Chromium and ChromeDriver are found on the
PATH or named by QORCALC_CHROMIUM and QORCALC_CHROMEDRIVER."""

import functools
import http.server
import math
import os
import shutil
import sys
import threading
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import serve_page  # noqa: E402


def program(setting, name):
    found = os.environ.get(setting) or shutil.which(name)
    if not found:
        raise SystemExit(f"{name} is not on the PATH (or set {setting})")
    return found


class PageHandler(serve_page.PageHandler):
    """Serves the page's files with the types a browser needs of them, and
    keeps quiet about each request."""

    def log_message(self, *args):
        pass


class Server:
    """FOLDER served on 127.0.0.1 at a free port, until stop(); handler_class
    (a PageHandler) answers its requests."""

    def __init__(self, folder, handler_class=None):
        handler = functools.partial(handler_class or PageHandler, directory=os.path.abspath(folder))
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.port = self.httpd.server_port
        self.origin = f"http://127.0.0.1:{self.port}"
        self.running = True
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def url(self, name):
        return f"{self.origin}/{name}"

    def stop(self):
        if self.running:
            self.running = False
            self.httpd.shutdown()
            self.httpd.server_close()


def chromium(performance_log=False, device_scale=None, zoom=None, profile=None, window="800,600", languages=None):
    """A headless Chromium. With performance_log, the DevTools protocol's
    Network events of the page come through driver.get_log('performance');
    device_scale is a HiDPI screen's device pixels per CSS pixel, zoom the
    browser's default page zoom (2.0 for 200 %), profile the user data folder
    (Chromium makes a new one if None), languages the user's languages as the
    browser's settings list them ("de-AT,de"; navigator.languages gives them
    back; None: the browser's own, en-US)."""
    options = webdriver.ChromeOptions()
    options.binary_location = program("QORCALC_CHROMIUM", "chromium")
    for flag in ("--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 f"--window-size={window}"):
        options.add_argument(flag)
    if device_scale is not None:
        options.add_argument(f"--force-device-scale-factor={device_scale}")
    prefs = {}
    if zoom is not None:
        # The browser's zoom level is the power of 1.2 that gives the factor;
        # the default profile's level is kept under the key "x".
        level = math.log(zoom) / math.log(1.2)
        prefs["partition"] = {"default_zoom_level": {"x": level}}
    if languages is not None:
        # Headless Chromium takes the user's languages from its settings
        # (--lang leaves navigator.languages at en-US).
        prefs["intl"] = {"accept_languages": languages}
    if prefs:
        options.add_experimental_option("prefs", prefs)
    if profile is not None:
        options.add_argument(f"--user-data-dir={profile}")
    # Chromium's sandbox will not start as root; a user's run keeps it.
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    if performance_log:
        options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
    service = Service(executable_path=program("QORCALC_CHROMEDRIVER", "chromedriver"))
    return webdriver.Chrome(options=options, service=service)


# Sets the user's languages in the browser's settings, as a user choosing
# them there does: every page open then sees navigator.languages change and
# hears 'languagechange'. (The settings keep the chosen list in
# intl.selected_languages, which makes intl.accept_languages.)
SET_LANGUAGES = """
const done = arguments[arguments.length - 1];
chrome.settingsPrivate.setPref('intl.selected_languages', arguments[0], undefined, (set) => done(set));
"""


def set_languages(driver, languages):
    """Changes the browser's languages ("de-AT,de") from its settings, in a
    window of their own that is closed again (a tab would hide the page's);
    the window in use stays the one it was."""
    page = driver.current_window_handle
    driver.switch_to.new_window("window")
    try:
        driver.get("chrome://settings/languages")
        if not driver.execute_async_script(SET_LANGUAGES, languages):
            raise RuntimeError(f"the browser's settings did not take the languages {languages}")
    finally:
        driver.close()
        driver.switch_to.window(page)


def allow_clipboard(driver, origin):
    """Lets the page read and write the clipboard without asking, as a user
    who allowed it would."""
    driver.execute_cdp_cmd("Browser.grantPermissions", {
        "origin": origin, "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})


# The input line's and the result line's identifiers.
INPUT_LINE, RESULT_LINE = 1000, 1001


def compute(driver, wait, line="5+4*(6-2)/4", result="9"):
    """Types the line into the input line after a real click on it and
    presses Enter, then waits until the result line shows the result."""
    ActionChains(driver).click(control_by_id(driver, INPUT_LINE)).send_keys(line, Keys.ENTER).perform()
    shown = control_by_id(driver, RESULT_LINE)
    wait.until(lambda d: shown.get_property("value") == result, f"the result line never showed {result}")


def control_by_label(driver, label):
    return driver.find_element(By.CSS_SELECTOR, f".client > [aria-label='{label}']")


def control_by_id(driver, id):
    return driver.find_element(By.CSS_SELECTOR, f".client > [data-id='{id}']")


def dialog_shown(driver):
    return driver.execute_script("const d = document.querySelector('.dialog'); return d !== null && !d.hidden")


class PageCase(unittest.TestCase):
    """Serves the folder of PAGE (set by the test program) and opens the page
    afresh for each test, once its dialog is shown."""

    PAGE = None
    LANGUAGES = None  # as chromium() takes them

    @classmethod
    def setUpClass(cls):
        cls.server = Server(os.path.dirname(os.path.abspath(cls.PAGE)))
        try:
            cls.driver = chromium(languages=cls.LANGUAGES)
        except Exception:
            cls.server.stop()
            raise
        cls.url = f"{cls.server.origin}/{os.path.basename(cls.PAGE)}"
        allow_clipboard(cls.driver, cls.server.origin)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.stop()

    def setUp(self):
        self.driver.get(self.url)
        self.wait = WebDriverWait(self.driver, 20)
        self.wait.until(dialog_shown)

    def control(self, label):
        return control_by_label(self.driver, label)

    def line(self, label):
        return self.control(label).get_property("value")

    def keys(self, *keys):
        """Real key presses: the last of keys pressed with the others (the
        modifiers) held down."""
        chain = ActionChains(self.driver)
        for modifier in keys[:-1]:
            chain.key_down(modifier)
        chain.send_keys(keys[-1])
        for modifier in reversed(keys[:-1]):
            chain.key_up(modifier)
        chain.perform()

    def wait_for_line(self, label, text):
        self.wait.until(lambda d: self.line(label) == text, f"{label} never showed {text!r}")


class PageSession:
    """The page's folder served over HTTP and a headless Chromium that opens
    it (asking for the languages, as chromium() takes them), for a test that
    is no PageCase; close() ends both."""

    def __init__(self, page, languages=None):
        self.server = Server(os.path.dirname(os.path.abspath(page)))
        self.origin = self.server.origin
        self.url = f"{self.origin}/{os.path.basename(page)}"
        try:
            self.driver = chromium(languages=languages)
        except BaseException:
            self.server.stop()
            raise

    def allow_clipboard(self):
        allow_clipboard(self.driver, self.origin)

    def open_calculator(self, wait):
        """Loads the page and waits until the calculator's dialog is shown."""
        self.driver.get(self.url)
        wait.until(dialog_shown)

    def close(self):
        try:
            self.driver.quit()
        finally:
            self.server.stop()
