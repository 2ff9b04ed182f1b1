#!/usr/bin/env python3
"""The calculator's page in the themes a browser asks for, in headless
Chromium with the media features emulated through the DevTools protocol:

    themes_test.py PAGE SCREENSHOT_DIR

Light (also when the browser prefers light, or says "no preference") is the
page's own look, pixel for pixel; dark when the browser prefers dark; the
browser's forced colours (a high-contrast setting), with light and with
dark preferred. For each, the main window with lines filled and the input
line focused, and an alert, are captured as SCREENSHOT_DIR/themes-NAME.png
and themes-NAME-alert.png, and the contrast is measured on those pictures:
text against its ground at least 4.5 : 1, edges and the focus indicator at
least 3 : 1, the alert's sign seen on its ground and its letter on its sign,
in every theme but light, whose figures are only reported. A change of theme
while the page runs is seen at once, the lines keeping their text."""

import json
import os
import sys
import time
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_driver  # noqa: E402
from screen_contrast import ControlLook, Picture, contrast, focus_change, strongest  # noqa: E402

PAGE, SCREENSHOTS = sys.argv[1], sys.argv[2]

DARK = {"name": "prefers-color-scheme", "value": "dark"}
FORCED = {"name": "forced-colors", "value": "active"}
THEMES = {
    "light": [{"name": "prefers-color-scheme", "value": "light"}],
    "no-preference": [{"name": "prefers-color-scheme", "value": "no-preference"}],
    "dark": [DARK],
    "forced": [FORCED],
    "forced-dark": [FORCED, DARK],
}

# Where the parts of the page are, in CSS pixels of the viewport (one
# device pixel each here), and what the lines hold.
PARTS = """
const box = (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
const client = document.querySelector('.dialog .client');
const open = document.querySelector('dialog[open]');
const meta = Array.from(document.querySelectorAll('meta[name="theme-color"]'))
    .find((m) => !m.media || matchMedia(m.media).matches);
return {
  client: box(client), caption: box(document.querySelector('.dialog .caption')),
  focused: document.activeElement.dataset.id || null,
  themeColour: meta ? meta.content : null,
  darkGround: getComputedStyle(document.documentElement).getPropertyValue('--dark-ground').trim(),
  controls: Array.from(client.children).map((e) => ({
    id: e.dataset.id, name: e.getAttribute('aria-label'), box: box(e),
    text: e.tagName === 'BUTTON' ? e.textContent.trim() : e.value})),
  alert: open === null ? null : {
    box: box(open), caption: box(open.querySelector('h2')), text: box(open.querySelector('p')),
    ok: box(open.querySelector('button')), sign: open.querySelector('.sign') && box(open.querySelector('.sign'))},
};
"""

# The elements of the page that keep their own colours under the browser's
# forced colours.
OWN_COLOURS = """
return Array.from(document.querySelectorAll('*'))
    .filter((e) => getComputedStyle(e).forcedColorAdjust !== 'auto')
    .map((e) => e.tagName + '.' + e.className);
"""

# Focus moved away and back by the page's script, only to picture the
# control without its focus indicator; two frames let the browser paint.
BLUR = "document.activeElement.blur();"
PAINTED = "const done = arguments[arguments.length - 1]; requestAnimationFrame(() => requestAnimationFrame(done));"


def hex_colour(rgb):
    return "#%02x%02x%02x" % rgb


class Figures:
    """The least contrast of each kind over a window's parts."""

    def __init__(self):
        self.text = self.focus = 99.0
        self.edges = None  # an alert's only button has the focus: no edge of its own is seen

    def __str__(self):
        edges = f", edges {self.edges:.1f} : 1" if self.edges is not None else ""
        return f"text {self.text:.1f} : 1{edges}, focus {self.focus:.1f} : 1"


class Themes(unittest.TestCase):
    session = None
    figures = {}

    @classmethod
    def setUpClass(cls):
        os.makedirs(SCREENSHOTS, exist_ok=True)
        cls.session = page_driver.PageSession(PAGE)

    @classmethod
    def tearDownClass(cls):
        cls.session.close()
        for name, figures in cls.figures.items():
            print(f"{name}: {figures}", file=sys.stderr)

    def setUp(self):
        self.driver = self.session.driver
        self.wait = WebDriverWait(self.driver, 20)

    def emulate(self, features):
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": features})

    def open_filled(self, features):
        """The page opened in that theme, "5+4*(6-2)/4" answered, "12" typed
        into the first memory line, the input line focused by a click."""
        self.emulate(features)
        self.session.open_calculator(self.wait)
        page_driver.compute(self.driver, self.wait)
        ActionChains(self.driver).click(page_driver.control_by_label(self.driver, "Memory line 1")) \
            .send_keys("12").perform()
        ActionChains(self.driver).click(page_driver.control_by_label(self.driver, "Input line")).perform()
        self.driver.execute_async_script(PAINTED)

    def picture(self):
        return self.driver.get_screenshot_as_png()

    def parts(self):
        return self.driver.execute_script(PARTS)

    def lines(self):
        return {label: page_driver.control_by_label(self.driver, label).get_property("value")
                for label in ("Input line", "Result", "Memory line 1")}

    def the_same_picture(self, reference, message):
        """The page's picture is `reference`, in one of the caret's two
        phases: pictures over more than a blink are tried."""
        for _ in range(12):
            if self.picture() == reference:
                return
            time.sleep(0.15)
        self.fail(message)

    def open_alert(self):
        """"8/0" answered with Enter: the alert of the division by zero,
        its OK focused, painted."""
        line = page_driver.control_by_label(self.driver, "Input line")
        line.clear()
        ActionChains(self.driver).click(line).send_keys("8/0", Keys.ENTER).perform()
        self.wait.until(lambda d: d.execute_script("return document.querySelector('dialog[open]') !== null"))
        self.driver.execute_async_script(PAINTED)

    def close_alert(self):
        ActionChains(self.driver).send_keys(Keys.ENTER).perform()
        self.wait.until(lambda d: d.execute_script("return document.querySelector('dialog[open]') === null"))

    def with_and_without_focus(self):
        """The picture as it is, and one with the focus taken away by script
        and then given back (the caret's blink aside, the page the same)."""
        focused = self.picture()
        element = self.driver.switch_to.active_element
        self.driver.execute_script(BLUR)
        self.driver.execute_async_script(PAINTED)
        unfocused = self.picture()
        self.driver.execute_script("arguments[0].focus();", element)
        self.driver.execute_async_script(PAINTED)
        return focused, unfocused

    def measure_window(self, focused_png, unfocused_png, parts):
        picture, unfocused = Picture(focused_png), Picture(unfocused_png)
        client = parts["client"]
        ground = picture.at(client[0] + 2, client[1] + 2)
        figures = Figures()
        figures.edges = 99.0
        caption = parts["caption"]
        caption_look = ControlLook(picture, caption, picture.at(caption[2] - 2, caption[1] + 2), on_ground=True)
        figures.text = caption_look.text_ratio()
        for control in parts["controls"]:
            look = ControlLook(picture, control["box"], ground)
            if control["text"]:
                figures.text = min(figures.text, look.text_ratio())
            if control["id"] == parts["focused"]:
                figures.focus = focus_change(picture, unfocused, control["box"], ground)
            else:
                figures.edges = min(figures.edges, look.edge_ratio())
        return figures, ground

    def measure_alert(self, focused_png, unfocused_png, alert):
        picture, unfocused = Picture(focused_png), Picture(unfocused_png)
        ground = picture.at(alert["box"][0] + 3, alert["caption"][3] + 3)
        figures = Figures()
        caption = alert["caption"]
        figures.text = min(
            ControlLook(picture, caption, picture.at(caption[2] - 2, caption[1] + 2), on_ground=True).text_ratio(),
            ControlLook(picture, alert["text"], ground, on_ground=True).text_ratio(),
            ControlLook(picture, alert["ok"], ground).text_ratio())
        figures.focus = focus_change(picture, unfocused, alert["ok"], ground)
        # The sign: its shape on the box's ground (the exclamation's
        # triangle, near its foot beside the letter), its letter on the
        # shape.
        left, top, right, bottom = (round(v) for v in alert["sign"])
        shape = picture.at(left + 0.3 * (right - left), bottom - 3)
        letter = strongest((picture.at(x, y) for y in range(top, bottom) for x in range(left, right)), shape)
        return figures, contrast(shape, ground), contrast(letter, shape)

    def check(self, name, figures, part):
        Themes.figures[f"{name} {part}"] = figures
        if name in ("light", "no-preference"):
            return
        with self.subTest(theme=name, part=part):
            self.assertGreaterEqual(figures.text, 4.5, f"{name} {part}: {figures}")
            self.assertGreaterEqual(figures.focus, 3, f"{name} {part}: {figures}")
            if figures.edges is not None:
                self.assertGreaterEqual(figures.edges, 3, f"{name} {part}: {figures}")

    def test_each_theme_shows_its_window_and_alert_in_contrast(self):
        for name in ("light", "dark", "forced", "forced-dark"):
            with self.subTest(theme=name):
                self.open_filled(THEMES[name])
                parts = self.parts()
                self.assertEqual(parts["focused"], "1000", "the input line has the focus")
                focused, unfocused = self.with_and_without_focus()
                self.save(focused, f"themes-{name}.png")
                figures, ground = self.measure_window(focused, unfocused, parts)
                self.check(name, figures, "window")
                if name == "dark":
                    self.assertEqual(hex_colour(ground), parts["darkGround"], "the dark ground is the program's")
                if not name.startswith("forced"):
                    # The address bar's and task switcher's colour is the
                    # caption's, as it is drawn.
                    caption = Picture(focused).at(parts["caption"][2] - 2, parts["caption"][1] + 2)
                    self.assertEqual(parts["themeColour"], hex_colour(caption))
                if name == "light":
                    # The manifest, read before the page runs, carries the
                    # light theme's colour.
                    manifest = json.loads(self.driver.execute_cdp_cmd("Page.getAppManifest", {})["data"])
                    self.assertEqual(manifest["theme_color"].lower(), parts["themeColour"])

                self.open_alert()
                alert = self.parts()["alert"]
                if name.startswith("forced"):
                    # Nothing keeps its own colours from the browser's.
                    self.assertEqual(self.driver.execute_script(OWN_COLOURS), [])
                self.assertIsNotNone(alert["sign"], "the alert has its sign")
                focused, unfocused = self.with_and_without_focus()
                self.save(focused, f"themes-{name}-alert.png")
                figures, sign, letter = self.measure_alert(focused, unfocused, alert)
                self.check(name, figures, "alert")
                Themes.figures[f"{name} alert sign"] = f"shape on the ground {sign:.1f} : 1, letter {letter:.1f} : 1"
                if name != "light":
                    self.assertGreaterEqual(sign, 3, f"{name}: the alert's sign on its ground")
                    self.assertGreaterEqual(letter, 3, f"{name}: the letter on the alert's sign")
                self.close_alert()

    def test_light_is_the_look_of_a_browser_that_says_nothing(self):
        pictures = {}
        for name, features in (("unasked", []), ("light", THEMES["light"]),
                               ("no-preference", THEMES["no-preference"])):
            self.open_filled(features)
            window = self.picture()
            self.open_alert()
            pictures[name] = (window, self.picture())
            self.close_alert()
        for name in ("light", "no-preference"):
            with self.subTest(theme=name):
                self.assertEqual(pictures[name][1], pictures["unasked"][1], f"the alert in {name}")
                # The caret blinks in the focused line: the pictures are the
                # same in one of its phases.
                if pictures[name][0] != pictures["unasked"][0]:
                    self.open_filled(THEMES[name])
                    self.the_same_picture(pictures["unasked"][0], f"the window in {name}")

    def test_a_change_of_theme_is_seen_at_once_the_lines_kept(self):
        self.open_filled(THEMES["light"])
        lines = self.lines()
        light = self.picture()
        ground_at = self.parts()["client"]
        light_ground = hex_colour(Picture(light).at(ground_at[0] + 2, ground_at[1] + 2))
        for name in ("dark", "forced", "forced-dark", "light", "dark", "light"):
            with self.subTest(step=name):
                self.emulate(THEMES[name])
                self.driver.execute_async_script(PAINTED)
                parts = self.parts()
                ground = hex_colour(Picture(self.picture()).at(ground_at[0] + 2, ground_at[1] + 2))
                if name == "dark":
                    self.assertEqual(ground, parts["darkGround"])
                elif name == "light":
                    self.the_same_picture(light, "light again is not light as it was")
                else:
                    # The browser's own ground, whatever its scheme; not the
                    # program's of either theme.
                    self.assertNotIn(ground, (light_ground, parts["darkGround"]))
                self.assertEqual(self.lines(), lines)
                self.assertEqual(parts["focused"], "1000")

    @staticmethod
    def save(png, name):
        with open(os.path.join(SCREENSHOTS, name), "wb") as file:
            file.write(png)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
