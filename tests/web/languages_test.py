#!/usr/bin/env python3
"""The calculator's page in its user's language, in headless Chromium: the
browser's languages (its settings, as navigator.languages gives them)
choose, among the languages of po/LINGUAS, the one the page speaks:

    languages_test.py PAGE SCREENSHOT_DIR [--language LL]

Every text the page shows or says in a shipped language is the one its
catalogue gives for the English text (read from po/ with gettext's own
tools, not from the program): the window's caption and the page's title,
every button's caption, every control's accessible name and description,
the footer, the document's language, the alerts, Help and About and their
OK. A language not shipped shows the page exactly as in English; a region
not shipped takes its language's (de-AT: de, pt-PT: pt_BR); a change of the
browser's languages while the page is open is shown at once, the lines
kept. The manifest carries the installed page's name, short name and
description in each language as its catalogue says. Each language's boxes
fit a phone's screen, and the window, an alert,
Help and About in German and Japanese are captured as
SCREENSHOT_DIR/language-LL-window.png, -alert.png, -help.png and
-about.png. With --language only that language of po/LINGUAS is checked (what
it shows, its boxes on a phone, a region of it not shipped); without, what
concerns every language (English, a language or region not shipped, the
change while the page is open, the manifest), so that the languages are
checked side by side."""

import json
import os
import sys
import time
import unittest
import urllib.request

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_driver  # noqa: E402
from catalogue import Catalogue, shipped_languages, tag_of  # noqa: E402

PAGE, SCREENSHOTS = sys.argv[1], sys.argv[2]
LANGUAGES = shipped_languages()
# The one language checked (None: what concerns them all).
LANGUAGE = sys.argv[4] if len(sys.argv) == 5 and sys.argv[3] == "--language" else None
if LANGUAGE is not None and LANGUAGE not in LANGUAGES:
    raise SystemExit(f"{LANGUAGE} is not in po/LINGUAS")
# A region of a shipped language that no catalogue is of, and the language
# it takes.
REGIONS = {"de": "de-AT", "pt_BR": "pt-PT", "fr": "fr-CA", "ja": "ja-JP", "es": "es-MX", "it": "it-CH", "nl": "nl-BE",
           "pl": "pl-PL"}
# The languages whose pictures are looked at: one of Latin letters that
# run long, one of wide characters.
PICTURED = [language for language in ("de", "ja") if language in LANGUAGES]

# What the page shows and says of itself and of each control.
SHOWN = """
const dialog = document.querySelector('.dialog');
return {
  lang: document.documentElement.lang, title: document.title,
  label: dialog.getAttribute('aria-label'), caption: dialog.querySelector('.caption').textContent,
  footer: document.querySelector('footer a').textContent,
  controls: Array.from(dialog.querySelectorAll('.client > [data-id]'), (e) => ({
    id: e.dataset.id, button: e.tagName === 'BUTTON', text: e.tagName === 'BUTTON' ? e.textContent : e.value,
    name: e.getAttribute('aria-label') || '', description: e.getAttribute('aria-description') || '',
    fits: e.scrollWidth <= e.clientWidth && e.scrollHeight <= e.clientHeight})),
};
"""

# The open box: its caption, text and button, where it lies on the screen,
# and whether its text needs the box's scroll bar.
OPEN_BOX = """
const box = document.querySelector('dialog[open]');
if (box === null) return null;
const r = box.getBoundingClientRect();
return {caption: box.querySelector('h2').textContent, text: box.querySelector('p').textContent,
        ok: box.querySelector('button').textContent, edges: [r.left, r.top, r.right, r.bottom],
        screen: [innerWidth, innerHeight], scrolls: box.scrollHeight > box.clientHeight,
        wide: box.scrollWidth > box.clientWidth};
"""

# The alert of a character the calculator does not read, Help and About,
# and the keys that open them from the input line.
BOXES = {
    "alert": (["x", Keys.ENTER], "Input Error", "'x' is not a valid input character."),
    "help": ([Keys.F1], None, None),
    "about": ([(Keys.ALT, "b")], None, None),
}


def expected(reference, catalogue):
    """What the page shows in the catalogue's language, from what it shows in
    English."""
    caption = catalogue.text("window", reference["caption"])
    return {
        "lang": tag_of(catalogue.language) if catalogue.language else "en",
        "title": caption, "label": caption, "caption": caption,
        "footer": catalogue.text("page", reference["footer"]),
        "controls": [{
            "id": control["id"], "button": control["button"],
            # A line's text is the user's, in any language.
            "text": catalogue.text("button", control["text"]) if control["button"] else control["text"],
            "name": catalogue.text("accessible name", control["name"]),
            "description": catalogue.text("accessible description", control["description"]),
            "fits": True} for control in reference["controls"]],
    }


def one_language(test):
    """A test of the language given by --language."""
    return unittest.skipIf(LANGUAGE is None, "a test of one language (--language)")(test)


def all_languages(test):
    """A test of what concerns every language, run without --language."""
    return unittest.skipIf(LANGUAGE is not None, "a test of every language (no --language)")(test)


class Languages(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = page_driver.Server(os.path.dirname(os.path.abspath(PAGE)))
        cls.url = cls.server.url(os.path.basename(PAGE))
        os.makedirs(SCREENSHOTS, exist_ok=True)
        cls.catalogues = {language: Catalogue(language) for language in LANGUAGES}
        # The page as it is in English, which every other language is
        # expected from; and one browser whose languages the tests change.
        try:
            english = page_driver.chromium(window="1024,800")
            try:
                cls.reference, cls.english_boxes = cls.page_and_boxes(english, cls.url)
            finally:
                english.quit()
            cls.driver = page_driver.chromium(languages="en-US,en", window="1024,800")
        except BaseException:
            cls.server.stop()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.stop()

    @staticmethod
    def open_page(driver, url):
        driver.get(url)
        wait = WebDriverWait(driver, 20)
        wait.until(page_driver.dialog_shown)
        return wait

    @classmethod
    def page_and_boxes(cls, driver, url, pictures=None, opened=BOXES):
        """What the page shows, opened afresh, and each of its boxes (those
        named in opened; a picture of each as pictures-NAME.png, and of the
        window with a result, when pictures names them)."""
        wait = cls.open_page(driver, url)
        shown = driver.execute_script(SHOWN)
        boxes = {}
        for name, (keys, _, _) in BOXES.items():
            if name not in opened:
                continue
            boxes[name] = cls.open_box(driver, wait, keys, None if pictures is None else f"{pictures}-{name}.png")
        if pictures is not None:
            page_driver.compute(driver, wait)
            driver.save_screenshot(f"{pictures}-window.png")
        return shown, boxes

    @staticmethod
    def open_box(driver, wait, keys, picture=None):
        """The box the keys open from the input line, read (and captured),
        then closed with Enter."""
        line = page_driver.control_by_id(driver, page_driver.INPUT_LINE)
        chain = ActionChains(driver).click(line)
        for key in keys:
            if isinstance(key, tuple):
                chain.key_down(key[0]).send_keys(key[1]).key_up(key[0])
            else:
                chain.send_keys(key)
        chain.perform()
        wait.until(lambda d: d.execute_script(OPEN_BOX) is not None, f"no box after {keys!r}")
        box = driver.execute_script(OPEN_BOX)
        if picture is not None:
            driver.save_screenshot(picture)
        ActionChains(driver).send_keys(Keys.ENTER).perform()
        wait.until(lambda d: d.execute_script(OPEN_BOX) is None, "Enter did not close the box")
        # The line is emptied for the next box.
        ActionChains(driver).click(line).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL) \
            .send_keys(Keys.BACKSPACE).perform()
        return box

    def asking_for(self, languages, pictures=None, opened=BOXES):
        """What the page shows, opened afresh, while the browser asks for the
        languages, and its boxes (those named in opened)."""
        self.driver.get("about:blank")
        page_driver.set_languages(self.driver, languages)
        return self.page_and_boxes(self.driver, self.url, pictures, opened)

    def check_language(self, shown, boxes, catalogue):
        want = expected(self.reference, catalogue)
        for field in ("lang", "title", "label", "caption", "footer"):
            self.assertEqual(shown[field], want[field], field)
        self.assertEqual(len(shown["controls"]), len(want["controls"]))
        for control, wanted in zip(shown["controls"], want["controls"]):
            self.assertEqual(control, wanted, f"control {wanted['id']}")
        for name, box in boxes.items():
            english = self.english_boxes[name]
            with self.subTest(box=name):
                self.assertEqual(box["caption"], catalogue.shown(english["caption"], ["alert caption", "box"]))
                self.assertEqual(box["text"], catalogue.shown(english["text"], ["alert", "box"]))
                self.assertEqual(box["ok"], catalogue.text("button", english["ok"]))

    @all_languages
    def test_the_english_page_keeps_its_own_texts(self):
        # The texts the English page shows are its own; the boxes read.
        self.assertEqual(self.reference["lang"], "en")
        self.assertEqual(self.reference["footer"], "Licences and sources")
        self.assertEqual(self.english_boxes["alert"]["caption"], "Input Error")
        self.assertEqual(self.english_boxes["alert"]["text"], "'x' is not a valid input character.")
        self.assertEqual(self.english_boxes["about"]["ok"], "OK")

    @one_language
    def test_the_language_speaks_its_catalogue(self):
        pictures = os.path.join(SCREENSHOTS, f"language-{LANGUAGE}") if LANGUAGE in PICTURED else None
        shown, boxes = self.asking_for(f"{tag_of(LANGUAGE)},en", pictures)
        self.check_language(shown, boxes, self.catalogues[LANGUAGE])

    @all_languages
    def test_a_language_not_shipped_is_english_exactly(self):
        shown, boxes = self.asking_for("sw-KE,sw,xx")
        self.assertEqual(shown, self.reference)
        self.assertEqual(boxes, self.english_boxes)

    @all_languages
    def test_english_asked_for_first_is_english(self):
        if not LANGUAGES:
            self.skipTest("no language is shipped")
        shown, _ = self.asking_for(f"en-GB,{tag_of(LANGUAGES[0])}")
        self.assertEqual(shown, self.reference)

    @one_language
    def test_a_region_not_shipped_takes_its_language(self):
        # A catalogue of a region (pt_BR) is taken for another region of its
        # language (pt-PT), a language's (de) for any of its regions (de-AT);
        # an unshipped language before it is passed over.
        asked = REGIONS.get(LANGUAGE)
        if asked is None or asked.replace("-", "_") in LANGUAGES:
            self.skipTest(f"no region of {LANGUAGE} to ask for")
        shown, boxes = self.asking_for(f"xx,{asked}", opened=["alert"])
        self.check_language(shown, boxes, self.catalogues[LANGUAGE])

    @all_languages
    def test_a_change_of_the_browser_languages_is_shown_at_once(self):
        if not LANGUAGES:
            self.skipTest("no language is shipped")
        self.driver.get("about:blank")
        page_driver.set_languages(self.driver, "en-US,en")
        wait = self.open_page(self.driver, self.url)
        page_driver.compute(self.driver, wait)
        memory = page_driver.control_by_id(self.driver, 1004)
        ActionChains(self.driver).click(memory).send_keys("kept").perform()
        wait.until(lambda d: memory.get_property("value") == "kept")
        lines = {c["id"]: c["text"] for c in self.driver.execute_script(SHOWN)["controls"] if not c["button"]}
        for language in LANGUAGES[:2] + ["en"]:
            with self.subTest(language=language):
                catalogue = Catalogue(language) if language == "en" else self.catalogues[language]
                started = time.monotonic()
                page_driver.set_languages(self.driver, tag_of(language))
                want = expected(self.reference, catalogue)
                for control in want["controls"]:
                    if not control["button"]:
                        control["text"] = lines[control["id"]]
                wait.until(lambda d: d.execute_script(SHOWN) == want,
                           f"the page never spoke {language} with its lines kept")
                print(f"{language} shown {time.monotonic() - started:.2f} s after the settings changed")
                # The focus stays in the memory line, where the user left it.
                self.assertEqual(self.driver.execute_script("return document.activeElement.dataset.id"), "1004")

    @all_languages
    def test_the_manifest_names_and_describes_the_page_in_every_language(self):
        with urllib.request.urlopen(self.server.url("manifest.webmanifest")) as response:
            manifest = json.load(response)
        self.assertEqual(manifest["lang"], "en")
        for member in ("name", "short_name", "description"):
            localised = manifest.get(member + "_localized", {})
            wanted = {}
            for language in LANGUAGES:
                translated = self.catalogues[language].text("page", manifest[member])
                if translated != manifest[member]:
                    wanted[tag_of(language)] = translated
            self.assertEqual(localised, wanted, member)
        # Some language describes it in its own words.
        if LANGUAGES:
            self.assertTrue(manifest.get("description_localized"))

    @one_language
    def test_the_dialog_and_every_box_fit_a_phone_screen(self):
        # The smallest screen the page's tests use.
        driver = page_driver.chromium(languages=f"{tag_of(LANGUAGE)},en")
        try:
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": 320, "height": 640, "deviceScaleFactor": 2, "mobile": True})
            shown, boxes = self.page_and_boxes(driver, self.url)
            dialog = driver.execute_script(
                "const r = document.querySelector('.dialog').getBoundingClientRect();"
                "return [r.left, r.top, r.right, r.bottom, innerWidth, innerHeight]")
        finally:
            driver.quit()
        self.assertEqual(shown["lang"], tag_of(LANGUAGE))
        self.assertTrue(0 <= dialog[0] and 0 <= dialog[1] and dialog[2] <= dialog[4] + 0.5 and
                        dialog[3] <= dialog[5] + 0.5, f"the dialog {dialog[:4]} is not on the screen")
        for name, box in boxes.items():
            with self.subTest(box=name):
                left, top, right, bottom = box["edges"]
                width, height = box["screen"]
                self.assertTrue(0 <= left and 0 <= top and right <= width + 0.5 and bottom <= height + 0.5,
                                f"the box {box['edges']} reaches outside the screen {box['screen']}")
                self.assertFalse(box["wide"], "the box's text is wider than the box")
        print(f"{LANGUAGE}: on 320 x 640 CSS pixels the boxes that scroll their text: "
              f"{[name for name, box in boxes.items() if box['scrolls']] or 'none'}")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
