#!/usr/bin/env python3
"""The calculator's page as an installable page that works offline, in
headless Chromium through WebDriver:

    offline_test.py PAGE DRAWING

PAGE is the built qorcalc.html; its folder is served on this machine's
loopback. The page's service worker takes control, the page asks nothing of
any other origin, Chromium finds it installable and its manifest's icons
load, each the XPM DRAWING scaled up in sharp blocks; then the server stops, and the page, reloaded, still computes with
real key events. A new build's worker replaces the cache of the one before.
The licences and the note of the sources are beside it."""

import json
import os
import re
import shutil
import struct
import sys
import tempfile
import unittest
import urllib.error
import urllib.request
import zlib

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

import page_driver

PAGE = os.path.abspath(sys.argv[1])
DRAWING = sys.argv[2]
FOLDER = os.path.dirname(PAGE)

# Each icon's size and type as the page sees them, through fetch, and its
# pixels in blocks of a grid of GRID x GRID: a block's colour, or null where
# the block is not one opaque colour.
LOAD_ICONS = """
const icons = arguments[0], grid = arguments[1], done = arguments[arguments.length - 1];
function blocks(image) {
  const canvas = new OffscreenCanvas(image.width, image.height), context = canvas.getContext('2d');
  context.drawImage(image, 0, 0);
  const pixels = context.getImageData(0, 0, image.width, image.height).data, found = [];
  for (let row = 0; row < grid; ++row) {
    for (let column = 0; column < grid; ++column) {
      let colour = null, uniform = true;
      for (let y = Math.floor(row * image.height / grid); y < Math.floor((row + 1) * image.height / grid); ++y) {
        for (let x = Math.floor(column * image.width / grid); x < Math.floor((column + 1) * image.width / grid); ++x) {
          const i = 4 * (y * image.width + x);
          const here = pixels[i + 3] === 255 ? '#' + [0, 1, 2].map((c) => pixels[i + c].toString(16).padStart(2, '0')).join('') : 'clear';
          if (colour === null) colour = here; else if (here !== colour) uniform = false;
        }
      }
      found.push(uniform && colour !== 'clear' ? colour : null);
    }
  }
  return found;
}
// A data: URL (the tab's icon the page draws) is an image's source, which the
// page's policy allows, where it allows no fetch of one.
function loaded(icon) {
  if (icon.url.startsWith('data:')) {
    const image = new Image();
    image.src = icon.url;
    return image.decode().then(() => createImageBitmap(image)).then(
        (bitmap) => ({sizes: icon.sizes, width: bitmap.width, height: bitmap.height, blocks: blocks(bitmap)}));
  }
  return fetch(icon.url).then((response) =>
    response.blob().then((blob) => createImageBitmap(blob)).then(
        (image) => ({sizes: icon.sizes, status: response.status, type: response.headers.get('content-type'),
                     width: image.width, height: image.height, blocks: blocks(image)})));
}
Promise.all(icons.map(loaded)).then(done, (error) => done(String(error)));
"""


def drawing(path):
    """The XPM drawing's pixels, row by row, as '#rrggbb' colours."""
    with open(path, encoding="ascii") as file:
        strings = re.findall(r'"([^"]*)"', file.read())
    width, height, colours = (int(v) for v in strings[0].split()[:3])
    palette = {entry[0]: entry.split()[-1].lower() for entry in strings[1:1 + colours]}
    return [palette[c] for line in strings[1 + colours:1 + colours + height] for c in line], width


def read_png(path):
    """An 8-bit RGBA PNG's pixels, row by row, as '#rrggbb' colours or None
    where not opaque (the icons' rows are written unfiltered)."""
    with open(path, "rb") as file:
        data = file.read()
    at, chunks = 8, {}
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        chunks[kind] = chunks.get(kind, b"") + data[at + 8:at + 8 + length]
        at += 12 + length
    width, height, depth, colour = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
    if (depth, colour) != (8, 6):
        raise AssertionError(f"{path} is not 8-bit RGBA")
    raw, stride, rows = zlib.decompress(chunks[b"IDAT"]), 1 + 4 * width, []
    for y in range(height):
        row = raw[y * stride:(y + 1) * stride]
        if row[0] != 0:
            raise AssertionError(f"{path}: row {y} is filtered")
        rows.append([f"#{row[1 + 4 * x]:02x}{row[2 + 4 * x]:02x}{row[3 + 4 * x]:02x}" if row[4 + 4 * x] == 255
                     else None for x in range(width)])
    return rows


def check_maskable(case, rows, pixels, grid):
    """The drawing (pixels, grid x grid) in whole blocks in the middle of
    rows, inside the safe circle, on one opaque ground."""
    size = len(rows)
    ground = rows[0][0]
    case.assertIsNotNone(ground, "the ground is not opaque")
    centre, safe = size / 2, 0.4 * size
    outside = sum(1 for y in range(size) for x in range(size)
                  if (x + 0.5 - centre) ** 2 + (y + 0.5 - centre) ** 2 > safe ** 2 and rows[y][x] != ground)
    case.assertEqual(outside, 0, "pixels other than the ground outside the safe circle")
    case.assertTrue(all(pixel is not None for row in rows for pixel in row), "pixels that are not opaque")
    # The largest block size whose centred square of the drawing is found.
    for block in range(size // grid, 0, -1):
        left = (size - block * grid) // 2
        if all(rows[left + y][left + x] == pixels[(y // block) * grid + x // block]
               for y in range(block * grid) for x in range(block * grid)):
            break
    else:
        case.fail("the drawing is not in the middle of the icon in whole blocks")
    corner = ((block * grid / 2) ** 2 * 2) ** 0.5
    case.assertLessEqual(corner, safe, f"the drawing's corners ({block}-pixel blocks) reach out of the safe circle")


class ShippedFiles(unittest.TestCase):
    def test_the_licences_and_the_note_of_the_sources_are_beside_the_page(self):
        with open(os.path.join(FOLDER, "LICENSES.txt"), encoding="utf-8") as file:
            note = file.read()
        named = set(re.findall(r"licenses/[A-Za-z0-9_./-]*[A-Za-z0-9]", note))
        for text, title in (("licenses/qorcalc/LICENSE", "MIT License"),
                            ("licenses/gmp/COPYING.LESSERv3", "GNU LESSER GENERAL PUBLIC LICENSE"),
                            ("licenses/mpfr/COPYING.LESSER", "GNU LESSER GENERAL PUBLIC LICENSE")):
            self.assertIn(text, named)
            with open(os.path.join(FOLDER, text), encoding="utf-8") as file:
                self.assertIn(title, file.read(2000), text)
        for text in named:
            self.assertGreater(os.path.getsize(os.path.join(FOLDER, text)), 0, text)
        # Where each source is: Debian's source packages by their versions,
        # and how to link the page again with changed libraries.
        self.assertRegex(note, r'source package "gmp", version [0-9][^ \n]*[0-9]')
        self.assertRegex(note, r'source package "mpfr4", version [0-9][^ \n]*[0-9]')
        self.assertIn("scripts/build_web_numbers.sh", note)
        self.assertIn("libmpfr.a", note)
        self.assertIn("libgmp.a", note)

    def test_the_served_folder_leads_to_the_page_with_the_types_it_needs(self):
        # The handler scripts/serve_web.sh serves the page with.
        handler = type("Starting", (page_driver.PageHandler,), {"start_page": os.path.basename(PAGE)})
        server = page_driver.Server(FOLDER, handler)
        self.addCleanup(server.stop)
        with urllib.request.urlopen(server.url(""), timeout=10) as answer:
            self.assertEqual(answer.url, server.url(os.path.basename(PAGE)))
            self.assertIn(b"<html", answer.read())
        for name, kind in (("qorcalc.wasm", "application/wasm"), ("manifest.webmanifest", "application/manifest+json")):
            asked = urllib.request.Request(server.url(name), method="HEAD")
            with urllib.request.urlopen(asked, timeout=10) as answer:
                self.assertEqual(answer.headers["Content-Type"], kind, name)


class Offline(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = page_driver.Server(FOLDER)
        cls.driver = page_driver.chromium(performance_log=True)
        cls.url = f"{cls.server.origin}/{os.path.basename(PAGE)}"

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.stop()

    def requested_urls(self):
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            # A data: URL (the tab's icon the page draws) asks no server.
            url = message["params"]["request"]["url"] if message["method"] == "Network.requestWillBeSent" else ""
            if url and not url.startswith("data:"):
                urls.append(url)
        return urls

    def compute(self):
        page_driver.compute(self.driver, self.wait)

    def test_the_page_installs_and_works_without_its_server(self):
        driver = self.driver
        self.wait = WebDriverWait(driver, 30)
        driver.get(self.url)
        self.wait.until(page_driver.dialog_shown)
        self.wait.until(lambda d: d.execute_script("return navigator.serviceWorker.controller !== null"),
                        "the service worker never took control of the page")
        self.assertTrue(driver.execute_script("return navigator.serviceWorker.controller.scriptURL")
                        .startswith(self.server.origin + "/"))

        # The manifest as Chromium reads it, its icons at 192 and 512 pixels.
        manifest = driver.execute_cdp_cmd("Page.getAppManifest", {})
        self.assertEqual(manifest["errors"], [])
        data = json.loads(manifest["data"])
        self.assertEqual(data["name"], "QORCALC")
        self.assertEqual(data["display"], "standalone")
        self.assertEqual(data["orientation"], "any")
        # The icons a launcher shows as they are, and those it cuts to its
        # own shape (below).
        plain = [icon for icon in data["icons"] if icon.get("purpose", "any") == "any"]
        masked = [icon for icon in data["icons"] if icon.get("purpose") == "maskable"]
        self.assertEqual(len(plain) + len(masked), len(data["icons"]))
        icons = [{"url": f"{self.server.origin}/{icon['src']}", "sizes": icon["sizes"]} for icon in plain]
        pixels, grid = drawing(DRAWING)
        loaded = driver.execute_async_script(LOAD_ICONS, icons, grid)
        self.assertIsInstance(loaded, list, loaded)
        for icon in loaded:
            self.assertEqual(icon["status"], 200)
            self.assertEqual(icon["type"], "image/png")
            self.assertEqual(icon["sizes"], f"{icon['width']}x{icon['height']}")
            differ = sum(1 for block, pixel in zip(icon["blocks"], pixels) if block != pixel)
            self.assertEqual(differ, 0, f"{icon['sizes']}: blocks that are not the drawing's pixel")
        self.assertLessEqual({"192x192", "512x512"}, {icon["sizes"] for icon in loaded})

        # A maskable icon, served as a PNG of its size, is the drawing in
        # sharp blocks on an opaque ground, the drawing wholly inside the
        # circle of 40 % of the width round the middle that every launcher's
        # shape keeps, and nothing but the ground outside that circle.
        self.assertLessEqual({"512x512"}, {icon["sizes"] for icon in masked})
        served = driver.execute_async_script(
            LOAD_ICONS, [{"url": f"{self.server.origin}/{icon['src']}", "sizes": icon["sizes"]} for icon in masked], grid)
        self.assertIsInstance(served, list, served)
        for icon, seen in zip(masked, served):
            with self.subTest(icon=icon["src"]):
                self.assertEqual((seen["status"], seen["type"]), (200, "image/png"))
                self.assertEqual(icon["sizes"], f"{seen['width']}x{seen['height']}")
                check_maskable(self, read_png(os.path.join(FOLDER, icon["src"])), pixels, grid)

        # The tab's icon is the window's, drawn by the page itself: at 32
        # pixels the drawing pixel for pixel, and no icon file asked for.
        tab_icons = driver.execute_script(
            "return [...document.head.querySelectorAll('link[rel=\"icon\"]')].map((l) => [l.sizes.value, l.href])")
        self.assertEqual(sorted(size for size, _ in tab_icons), ["16x16", "24x24", "32x32"])
        tab = driver.execute_async_script(LOAD_ICONS, [{"url": href, "sizes": size} for size, href in tab_icons
                                                       if size == "32x32"], grid)
        self.assertEqual(tab[0]["blocks"], pixels, "the tab's icon is not the 32-pixel drawing")

        # Installable: Chromium finds nothing missing (it checks once the
        # worker controls the page and the icons are fetched).
        errors = []

        def installable(d):
            errors[:] = d.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"]
            return not errors
        self.wait.until(installable, f"Chromium finds the page not installable: {errors}")

        # The footer's link leads to the note of the licences and sources.
        link = driver.find_element(By.CSS_SELECTOR, "footer a")
        self.assertEqual(link.get_property("href"), f"{self.server.origin}/LICENSES.txt")

        self.compute()
        urls = self.requested_urls()
        self.assertIn(self.url, urls)
        self.assertTrue(any(url.endswith(".wasm") for url in urls), urls)
        foreign = [url for url in urls if not url.startswith(self.server.origin + "/")]
        self.assertEqual(foreign, [], "the page asked another origin")
        self.assertNotIn(f"{self.server.origin}/favicon.ico", urls)

        # Without the server the page starts again from the worker's cache,
        # with the note of its licences.
        self.server.stop()
        with self.assertRaises(urllib.error.URLError):
            urllib.request.urlopen(self.url, timeout=5)
        driver.refresh()
        self.wait.until(page_driver.dialog_shown)
        self.assertTrue(driver.execute_script("return navigator.serviceWorker.controller !== null"))
        self.compute()
        note = driver.execute_async_script(
            "const done = arguments[0]; fetch('LICENSES.txt').then((r) => r.text()).then(done, (e) => done(String(e)))")
        self.assertIn("GNU Lesser General Public License", note)
        foreign = [url for url in self.requested_urls() if not url.startswith(self.server.origin + "/")]
        self.assertEqual(foreign, [], "the page asked another origin")


CACHE_NAMES = """
const done = arguments[arguments.length - 1];
caches.keys().then(done, (error) => done(String(error)));
"""


class NewBuild(unittest.TestCase):
    """A copy of the page whose worker is then changed, as a new build's is."""

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="qorcalc-page-")
        self.addCleanup(shutil.rmtree, self.folder)
        shutil.copytree(FOLDER, self.folder, dirs_exist_ok=True,
                        ignore=shutil.ignore_patterns("CMakeFiles", "*.a", "Makefile", "*.cmake"))
        self.server = page_driver.Server(self.folder)
        self.addCleanup(self.server.stop)
        self.driver = page_driver.chromium()
        self.addCleanup(self.driver.quit)
        self.wait = WebDriverWait(self.driver, 30)
        self.url = f"{self.server.origin}/{os.path.basename(PAGE)}"

    def caches(self):
        return sorted(self.driver.execute_async_script(CACHE_NAMES))

    def test_a_new_build_replaces_the_cache_once_the_old_page_is_closed(self):
        driver = self.driver
        worker = os.path.join(self.folder, "service-worker.js")
        with open(worker, encoding="utf-8") as file:
            script = file.read()
        build = re.search(r"const BUILD = '([^']+)';", script).group(1)
        scope = f"{self.server.origin}/"
        old, new = f"qorcalc {scope} {build}", f"qorcalc {scope} newbuild"
        driver.get(self.url)
        self.wait.until(lambda d: d.execute_script("return navigator.serviceWorker.controller !== null"))
        self.assertEqual(self.caches(), [old])

        with open(worker, "w", encoding="utf-8") as file:
            file.write(script.replace(f"'{build}'", "'newbuild'"))
        driver.execute_async_script("""
            const done = arguments[0];
            navigator.serviceWorker.getRegistration().then((r) => r.update()).then(() => done(), done);""")
        self.wait.until(lambda d: d.execute_script(
            "return navigator.serviceWorker.getRegistration().then((r) => r.waiting !== null)"),
            "the new build's worker never installed")
        # The open page keeps its build; both caches are there.
        self.assertEqual(self.caches(), sorted([old, new]))

        # Once the page is closed, the new worker takes over and deletes the
        # old cache; the page starts from the new one.
        old_tab = driver.current_window_handle
        driver.switch_to.new_window("tab")
        new_tab = driver.current_window_handle
        driver.switch_to.window(old_tab)
        driver.close()
        driver.switch_to.window(new_tab)
        driver.get(self.url)
        self.wait.until(lambda d: self.caches() == [new], "the old build's cache stayed")
        self.server.stop()
        driver.refresh()
        self.wait.until(page_driver.dialog_shown)
        self.assertTrue(driver.execute_script("return navigator.serviceWorker.controller !== null"))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
