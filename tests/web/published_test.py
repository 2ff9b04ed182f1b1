#!/usr/bin/env python3
"""The calculator's page as it is published, served by scripts/serve_page.py
(the handler scripts/serve_web.sh serves it with) and run in headless
Chromium through WebDriver:

    published_test.py PAGE

PAGE is the built qorcalc.html, in the folder that is published. The folder
holds the page's files and nothing else; the server serves nothing outside
its folder, answers a NUL byte with 400 and never tells a browser that its
copy of the worker is current; the page's own policy lets no script in but
its files and no code from text, with every part of the page working under
it, also from a server that does not give its WebAssembly a type of its own;
two copies of the page in two folders of one origin keep their own caches,
so that each still starts without the server."""

import email.utils
import http.client
import os
import re
import shutil
import socket
import sys
import tempfile
import time
import unittest
import urllib.error
import urllib.request

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

import page_driver

PAGE = os.path.abspath(sys.argv[1])
FOLDER = os.path.dirname(PAGE)
NAME = os.path.basename(PAGE)


def worker_files(folder):
    """The files the page's worker keeps, as its build lists them."""
    with open(os.path.join(folder, "service-worker.js"), encoding="utf-8") as file:
        listed = re.search(r"const FILES = \[(.*?)\];", file.read(), re.S).group(1)
    return set(re.findall(r"'([^']+)'", listed))


def status_of(server, path, headers=None, method="GET"):
    """The server's answer to a request for path (sent as it is written):
    its status and headers."""
    connection = http.client.HTTPConnection("127.0.0.1", server.port, timeout=10)
    try:
        connection.putrequest(method, path, skip_accept_encoding=True)
        for name, value in (headers or {}).items():
            connection.putheader(name, value)
        connection.endheaders()
        answer = connection.getresponse()
        answer.read()
        return answer.status, answer.headers
    finally:
        connection.close()


def raw_status(server, request):
    """The status line the server answers a request of raw bytes with."""
    with socket.create_connection(("127.0.0.1", server.port), timeout=10) as connection:
        connection.sendall(request)
        answer = b""
        while b"\r\n" not in answer:
            chunk = connection.recv(4096)
            if not chunk:
                break
            answer += chunk
    return answer.split(b"\r\n", 1)[0].decode("latin-1")


class Server(unittest.TestCase):
    def serve(self, folder):
        handler = type("Starting", (page_driver.PageHandler,), {"start_page": NAME})
        server = page_driver.Server(folder, handler)
        self.addCleanup(server.stop)
        return server

    def test_the_published_folder_holds_the_page_and_nothing_else(self):
        found = set()
        for root, folders, files in os.walk(FOLDER):
            found.update(os.path.relpath(os.path.join(root, name), FOLDER) for name in files)
        # The page, its script and WebAssembly, and every file beside them,
        # are what the worker keeps; the worker itself is the one file more.
        self.assertIn(NAME, found)
        self.assertEqual(found, worker_files(FOLDER) | {"service-worker.js"})
        server = self.serve(FOLDER)
        # What a build folder holds is not there to be served, nor is a list
        # of a folder's files.
        for path in ("/Makefile", "/CMakeFiles/", "/CMakeCache.txt", "/licenses/", "/licenses/gmp/"):
            self.assertEqual(status_of(server, path)[0], 404, path)
        for path in ("/" + NAME, "/LICENSES.txt", "/licenses/qorcalc/LICENSE"):
            self.assertEqual(status_of(server, path)[0], 200, path)

    def test_no_path_leads_out_of_the_folder(self):
        root = tempfile.mkdtemp(prefix="qorcalc-served-")
        self.addCleanup(shutil.rmtree, root)
        served, outside = os.path.join(root, "page"), os.path.join(root, "outside")
        os.makedirs(os.path.join(served, "inner"))
        os.makedirs(outside)
        for folder in (served, outside):
            with open(os.path.join(folder, "secret.txt" if folder == outside else "inner/kept.txt"), "w") as file:
                file.write("text\n")
        os.symlink(os.path.join(outside, "secret.txt"), os.path.join(served, "file-link.txt"))
        os.symlink(outside, os.path.join(served, "folder-link"))
        os.symlink(os.path.join(served, "inner", "kept.txt"), os.path.join(served, "inner-link.txt"))
        server = self.serve(served)
        for path, status in (("/file-link.txt", 404), ("/folder-link/secret.txt", 404), ("/folder-link/", 404),
                             ("/../outside/secret.txt", 404), ("/%2e%2e/outside/secret.txt", 404),
                             ("/inner/kept.txt", 200), ("/inner-link.txt", 200)):
            with self.subTest(path=path):
                self.assertEqual(status_of(server, path)[0], status)
                self.assertEqual(status_of(server, path, method="HEAD")[0], status)

    def test_a_nul_byte_is_a_bad_request(self):
        server = self.serve(FOLDER)
        for request in (b"GET /%00 HTTP/1.1\r\nHost: x\r\n\r\n", b"GET /qorcalc%00.html HTTP/1.1\r\nHost: x\r\n\r\n",
                        b"HEAD /licenses/%00/LICENSE HTTP/1.1\r\nHost: x\r\n\r\n",
                        b"GET /a\x00b HTTP/1.1\r\nHost: x\r\n\r\n"):
            with self.subTest(request=request):
                self.assertEqual(raw_status(server, request), "HTTP/1.0 400 A path with a NUL byte")
        # The server still answers.
        self.assertEqual(status_of(server, "/" + NAME)[0], 200)

    def test_a_request_refused_before_its_path_is_answered(self):
        # Refused before the server has read a path: still an answer, never
        # a dropped connection.
        server = self.serve(FOLDER)
        request = b"GET /" + b"a" * 70000 + b" HTTP/1.1\r\nHost: x\r\n\r\n"
        self.assertEqual(raw_status(server, request), "HTTP/1.0 414 Request-URI Too Long")
        self.assertEqual(status_of(server, "/" + NAME)[0], 200)

    def test_the_worker_is_always_sent_whole_and_uncached(self):
        server = self.serve(FOLDER)
        # A copy the browser keeps from the same second as the file, or later.
        later = {"If-Modified-Since": email.utils.formatdate(time.time() + 3600, usegmt=True)}
        status, headers = status_of(server, "/service-worker.js", later)
        self.assertEqual(status, 200)
        self.assertEqual(headers["Cache-Control"], "no-store")
        self.assertEqual(status_of(server, "/service-worker.js?v=2", later)[0], 200)
        # Any other file is answered as current.
        self.assertEqual(status_of(server, "/" + NAME, later)[0], 304)


# Runs before the page's own scripts: keeps every breach of the page's
# policy that the browser reports.
RECORD_VIOLATIONS = """
window.policyBreaches = [];
document.addEventListener('securitypolicyviolation', (event) => {
  window.policyBreaches.push(event.effectiveDirective + ' ' + event.blockedURI);
});
"""

# What the page's policy lets through, tried from inside the page; each
# answer is what happened.
TRY_BREACHES = """
const done = arguments[arguments.length - 1], tried = {};
// Code from text is tried in a task of the page's own, outside the call
// that WebDriver makes (which the browser lets evaluate anything).
setTimeout(() => {
  try { eval('1'); tried.eval = 'ran'; } catch (error) { tried.eval = error.name; }
  try { new Function('return 1')(); tried.newFunction = 'ran'; } catch (error) { tried.newFunction = error.name; }
}, 0);
window.inlineRan = false;
const inline = document.createElement('script');
inline.textContent = 'window.inlineRan = true;';
document.head.append(inline);
const elsewhere = arguments[0];
fetch(elsewhere).then(() => 'fetched', (error) => error.name).then((fetched) => {
  tried.fetch = fetched;
  const script = document.createElement('script');
  script.src = elsewhere + 'script.js';
  script.onload = () => { tried.script = 'loaded'; finish(); };
  script.onerror = () => { tried.script = 'refused'; finish(); };
  document.head.append(script);
});
function finish() {
  tried.inline = window.inlineRan ? 'ran' : 'refused';
  setTimeout(() => done([tried, window.policyBreaches]), 100);
}
"""


def directives(policy):
    return {part.split()[0]: part.split()[1:] for part in (p.strip() for p in policy.split(";")) if part}


class Policy(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = page_driver.Server(FOLDER)
        cls.driver = page_driver.chromium()
        page_driver.allow_clipboard(cls.driver, cls.server.origin)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.stop()

    def test_the_page_carries_its_policy_and_works_under_it(self):
        driver = self.driver
        with open(PAGE, encoding="utf-8") as file:
            html = file.read()
        # No script written in the page itself.
        self.assertEqual(re.findall(r"<script(?![^>]*\ssrc=)[^>]*>", html), [])
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": RECORD_VIOLATIONS})
        wait = WebDriverWait(driver, 20)
        driver.get(self.server.url(NAME))
        wait.until(page_driver.dialog_shown)
        policies = driver.execute_script(
            "return [...document.querySelectorAll('meta[http-equiv=\"Content-Security-Policy\"]')]"
            ".map((m) => m.content)")
        self.assertEqual(len(policies), 1)
        rules = directives(policies[0])
        self.assertEqual(rules["default-src"], ["'self'"])
        self.assertEqual(rules["script-src"], ["'self'", "'wasm-unsafe-eval'"])
        self.assertEqual(rules["object-src"], ["'none'"])
        # Nothing from another origin, by any rule.
        for name, sources in rules.items():
            for source in sources:
                self.assertIn(source, ("'self'", "'none'", "'wasm-unsafe-eval'", "data:"), f"{name} {source}")
        self.assertEqual(rules["img-src"], ["'self'", "data:"])

        # The calculator under the policy: a result, the About box with its
        # sign, the clipboard, the tab's icon and the worker; nothing refused.
        page_driver.compute(driver, wait)
        ActionChains(driver).key_down(Keys.ALT).send_keys("b").key_up(Keys.ALT).perform()
        wait.until(lambda d: d.execute_script("return document.querySelector('dialog[open] .information') !== null"),
                   "the About box never showed its sign")
        ActionChains(driver).send_keys(Keys.ENTER).perform()
        ActionChains(driver).key_down(Keys.ALT).send_keys("c").key_up(Keys.ALT).perform()
        wait.until(lambda d: d.execute_script("return navigator.serviceWorker.controller !== null"),
                   "the worker never took control of the page")
        self.assertEqual(len(driver.execute_script("return document.querySelectorAll('link[rel=\"icon\"][sizes]')")), 3)
        self.assertEqual(driver.execute_script("return window.policyBreaches"), [])

        # What the policy is for: no code from text, no inline script,
        # nothing asked of another origin.
        driver.set_script_timeout(20)
        tried, breaches = driver.execute_async_script(TRY_BREACHES, "http://localhost:9/")
        self.assertEqual(tried, {"eval": "EvalError", "newFunction": "EvalError", "inline": "refused",
                                 "fetch": "TypeError", "script": "refused"})
        # Each refusal reported, by the rule that made it.
        refused = {breach.split()[0] for breach in breaches}
        self.assertEqual(refused, {"connect-src", "script-src", "script-src-elem"}, breaches)


class UntypedServer(unittest.TestCase):
    """A static server that does not know WebAssembly's type."""

    def test_the_page_starts_where_the_webassembly_has_no_type_of_its_own(self):
        handler = type("Untyped", (page_driver.PageHandler,), {
            "extensions_map": {**page_driver.PageHandler.extensions_map, ".wasm": "application/octet-stream"}})
        server = page_driver.Server(FOLDER, handler)
        self.addCleanup(server.stop)
        driver = page_driver.chromium()
        self.addCleanup(driver.quit)
        wait = WebDriverWait(driver, 20)
        driver.get(server.url(NAME))
        wait.until(page_driver.dialog_shown)
        page_driver.compute(driver, wait)


class MissingProgram(unittest.TestCase):
    """A server that lacks the page's WebAssembly."""

    def test_the_page_says_it_cannot_start(self):
        root = tempfile.mkdtemp(prefix="qorcalc-missing-")
        self.addCleanup(shutil.rmtree, root)
        folder = os.path.join(root, "page")
        shutil.copytree(FOLDER, folder)
        os.remove(os.path.join(folder, os.path.splitext(NAME)[0] + ".wasm"))
        server = page_driver.Server(folder)
        self.addCleanup(server.stop)
        driver = page_driver.chromium()
        self.addCleanup(driver.quit)
        driver.get(server.url(NAME))
        note = WebDriverWait(driver, 20).until(
            lambda d: d.execute_script("const n = document.querySelector('#page .ended'); return n && n.textContent"),
            "the page stayed blank without its WebAssembly")
        self.assertIn("cannot start", note)


CACHE_NAMES = """
const done = arguments[arguments.length - 1];
caches.keys().then(done, (error) => done(String(error)));
"""


class Scopes(unittest.TestCase):
    """The page served from two folders of one origin, /a/ and /b/, the
    second another build, as two copies of the page a site may publish."""

    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="qorcalc-scopes-")
        self.addCleanup(shutil.rmtree, self.root)
        for copy in ("a", "b"):
            shutil.copytree(FOLDER, os.path.join(self.root, copy))
        worker = os.path.join(self.root, "b", "service-worker.js")
        with open(worker, encoding="utf-8") as file:
            script = file.read()
        with open(worker, "w", encoding="utf-8") as file:
            file.write(re.sub(r"const BUILD = '[^']+';", "const BUILD = 'anotherbuild';", script))
        self.server = page_driver.Server(self.root)
        self.addCleanup(self.server.stop)
        self.driver = page_driver.chromium()
        self.addCleanup(self.driver.quit)
        self.wait = WebDriverWait(self.driver, 30)

    def open_controlled(self, url):
        self.driver.get(url)
        self.wait.until(page_driver.dialog_shown)
        self.wait.until(lambda d: d.execute_script("return navigator.serviceWorker.controller !== null"),
                        f"the worker never took control of {url}")

    def test_each_folder_keeps_its_own_cache(self):
        driver = self.driver
        first = self.server.url("a/" + NAME)
        self.open_controlled(first)
        first_tab = driver.current_window_handle
        driver.switch_to.new_window("tab")
        self.open_controlled(self.server.url("b/" + NAME))
        names = sorted(driver.execute_async_script(CACHE_NAMES))
        self.assertEqual(len(names), 2, names)
        self.assertTrue(any(f"{self.server.origin}/a/ " in name for name in names), names)
        self.assertTrue(any(f"{self.server.origin}/b/ " in name and name.endswith(" anotherbuild") for name in names),
                        names)

        # Without the server, the first copy still starts and computes.
        self.server.stop()
        with self.assertRaises(urllib.error.URLError):
            urllib.request.urlopen(first, timeout=5)
        driver.switch_to.window(first_tab)
        driver.refresh()
        self.wait.until(page_driver.dialog_shown)
        page_driver.compute(driver, self.wait)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
