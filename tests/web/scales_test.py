#!/usr/bin/env python3
"""The calculator's page at three scales, each in a headless Chromium of its
own: one device pixel a CSS pixel, a HiDPI screen of two device pixels a CSS
pixel, and the browser's page zoom at 200 %:

    scales_test.py PAGE SCREENSHOT_DIR [--language LL]

At each scale a calculation is typed and answered, the page is captured as
SCREENSHOT_DIR/scale-1.png, scale-2.png and zoom-200.png, and the dialog is
checked: every caption fits inside its control, no two controls overlap and
each lies inside the dialog, and the dialog takes the scale's device pixels.
At one device pixel a CSS pixel the About box is captured too, as
about.png, its sign beside its text inside the box. (scripts/web_screenshots.sh
writes the pictures to a chosen folder.) With --language the browser asks
for that language of po/LINGUAS, whose captions must fit as the English
ones do; the pictures' names then begin with "LL-"."""

import os
import struct
import sys
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_driver  # noqa: E402

PAGE, SCREENSHOTS = sys.argv[1], sys.argv[2]
LANGUAGE = sys.argv[4] if len(sys.argv) == 5 and sys.argv[3] == "--language" else None
# What the browser asks for, and how the pictures are named.
ASKED = {"languages": LANGUAGE.replace("_", "-") + ",en"} if LANGUAGE else {}
PREFIX = LANGUAGE + "-" if LANGUAGE else ""

# The dialog as the page lays it out, in CSS pixels, and the window's scale.
LAYOUT = """
const box = (e) => { const r = e.getBoundingClientRect();
                     return {left: r.left, top: r.top, right: r.right, bottom: r.bottom}; };
// Where a button's caption is drawn: its first to its last visible letter.
const ink = (e) => {
  const text = e.firstChild, value = text ? text.data : '';
  const first = value.search(/\S/);
  if (first < 0) return null;
  const range = document.createRange();
  range.setStart(text, first);
  range.setEnd(text, value.trimEnd().length);
  return box(range);
};
const client = document.querySelector('.dialog .client');
return {
  ratio: window.devicePixelRatio, width: window.innerWidth,
  room: document.documentElement.clientWidth, scrolled: document.documentElement.scrollWidth,
  dialog: box(document.querySelector('.dialog')), client: box(client),
  // The dialog's own size, before the page scales it to fit a window
  // narrower than it (a language whose captions widen it may need that).
  size: {width: document.querySelector('.dialog').offsetWidth, height: document.querySelector('.dialog').offsetHeight},
  template_width: Number(client.dataset.width),
  controls: Array.from(client.children).map((e) => ({
    name: e.getAttribute('aria-label'), box: box(e), button: e.tagName === 'BUTTON',
    ink: e.tagName === 'BUTTON' ? ink(e) : null,
    scrollWidth: e.scrollWidth, clientWidth: e.clientWidth,
    scrollHeight: e.scrollHeight, clientHeight: e.clientHeight})),
};
"""


def png_size(path):
    with open(path, "rb") as picture:
        header = picture.read(24)
    return struct.unpack(">II", header[16:24])


def inside(inner, outer):
    return (outer["left"] <= inner["left"] and inner["right"] <= outer["right"] + 0.5 and
            outer["top"] <= inner["top"] and inner["bottom"] <= outer["bottom"] + 0.5)


def overlap(a, b):
    """How far two boxes reach into each other, 0 if they do not."""
    across = min(a["right"], b["right"]) - max(a["left"], b["left"])
    down = min(a["bottom"], b["bottom"]) - max(a["top"], b["top"])
    return max(0, min(across, down))


class Scales(unittest.TestCase):
    server = None
    reference = None

    @classmethod
    def setUpClass(cls):
        cls.server = page_driver.Server(os.path.dirname(os.path.abspath(PAGE)))
        os.makedirs(SCREENSHOTS, exist_ok=True)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def computed_page(self, picture, **scale):
        """The page in a browser of that scale with "5+4*(6-2)/4" answered:
        its layout, and its picture saved as picture."""
        # A window that holds the dialog at 200 %.
        driver = page_driver.chromium(window="1024,800", **scale, **ASKED)
        try:
            driver.get(self.server.url(os.path.basename(PAGE)))
            wait = WebDriverWait(driver, 20)
            wait.until(page_driver.dialog_shown)
            page_driver.compute(driver, wait)
            layout = driver.execute_script(LAYOUT)
            path = os.path.join(SCREENSHOTS, PREFIX + picture)
            driver.save_screenshot(path)
            layout["picture"] = png_size(path)
            return layout
        finally:
            driver.quit()

    def at_scale_1(self):
        if Scales.reference is None:
            Scales.reference = self.computed_page("scale-1.png")
        return Scales.reference

    def check_dialog(self, layout):
        controls = layout["controls"]
        self.assertGreater(len(controls), 0)
        for control in controls:
            with self.subTest(control=control["name"]):
                if control["button"]:
                    self.assertLessEqual(control["scrollWidth"], control["clientWidth"])
                    self.assertLessEqual(control["scrollHeight"], control["clientHeight"])
                    if control["ink"] is not None:
                        self.assertTrue(inside(control["ink"], control["box"]),
                                        f"the caption of {control['name']} reaches out of its button")
                self.assertTrue(inside(control["box"], layout["client"]), f"{control['name']} reaches outside the dialog")
        # Neighbours that the template places one dialog unit into each other
        # (the memory lines between their S and R buttons, the conversions'
        # pairs) meet; nothing else overlaps. A control's place and width are
        # each rounded to the nearest pixel, so its right edge may stand up
        # to a pixel from where its units put it.
        unit = (layout["client"]["right"] - layout["client"]["left"]) / layout["template_width"]
        for i, a in enumerate(controls):
            for b in controls[i + 1:]:
                self.assertLessEqual(overlap(a["box"], b["box"]), unit + 1, f"{a['name']} overlaps {b['name']}")
                # A later control is drawn over an earlier one: it hides none
                # of that one's caption, nor the other way round.
                for under, over in ((a, b), (b, a)):
                    if under["ink"] is not None:
                        self.assertEqual(overlap(under["ink"], over["box"]), 0,
                                         f"{over['name']} covers the caption of {under['name']}")

    def check_scale(self, layout, ratio, zoomed):
        reference = self.at_scale_1()
        self.assertEqual(layout["ratio"], ratio)
        # A zoomed page has fewer CSS pixels across the same window; a HiDPI
        # screen has as many as one of one device pixel a CSS pixel.
        expected_width = reference["width"] / ratio if zoomed else reference["width"]
        self.assertAlmostEqual(layout["width"], expected_width, delta=1)
        # The picture holds the window's device pixels.
        self.assertAlmostEqual(layout["picture"][0], layout["width"] * ratio, delta=1)
        # The dialog covers the scale's device pixels: its CSS size is the
        # same (text measured at the finer scale may round a pixel apart in
        # each dialog unit).
        for edge in ("width", "height"):
            self.assertAlmostEqual(layout["size"][edge] / reference["size"][edge], 1, delta=0.1,
                                   msg=f"the dialog's {edge}")

    def test_at_one_device_pixel_a_css_pixel(self):
        layout = self.at_scale_1()
        self.assertEqual(layout["ratio"], 1)
        self.check_dialog(layout)

    def test_the_about_box_shows_its_sign_beside_its_text(self):
        driver = page_driver.chromium(window="1024,800", **ASKED)
        try:
            driver.get(self.server.url(os.path.basename(PAGE)))
            wait = WebDriverWait(driver, 20)
            wait.until(page_driver.dialog_shown)
            ActionChains(driver).key_down(Keys.ALT).send_keys("b").key_up(Keys.ALT).perform()
            wait.until(lambda d: d.execute_script("return document.querySelector('dialog[open]') !== null"))
            boxes = driver.execute_script("""
                const box = (e) => { const r = e.getBoundingClientRect();
                                     return {left: r.left, top: r.top, right: r.right, bottom: r.bottom}; };
                const open = document.querySelector('dialog[open]');
                return {box: box(open), sign: box(open.querySelector('.sign')), text: box(open.querySelector('p'))};""")
            driver.save_screenshot(os.path.join(SCREENSHOTS, PREFIX + "about.png"))
        finally:
            driver.quit()
        self.assertTrue(inside(boxes["sign"], boxes["box"]), boxes)
        self.assertLessEqual(boxes["sign"]["right"], boxes["text"]["left"], boxes)
        self.assertGreaterEqual(boxes["sign"]["right"] - boxes["sign"]["left"], 16, boxes)

    def test_on_a_screen_of_two_device_pixels_a_css_pixel(self):
        layout = self.computed_page("scale-2.png", device_scale=2)
        self.check_scale(layout, 2, zoomed=False)
        self.check_dialog(layout)

    def test_at_200_percent_page_zoom(self):
        layout = self.computed_page("zoom-200.png", zoom=2.0)
        self.check_scale(layout, 2, zoomed=True)
        self.check_dialog(layout)
        # The window is narrower than the dialog at this zoom: the page
        # scales it down to fit, with nothing to scroll sideways.
        self.assertLessEqual(layout["dialog"]["right"], layout["room"] + 0.5)
        self.assertLessEqual(layout["scrolled"], layout["room"])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
