#!/usr/bin/env python3
"""What a screen reader hears of the calculator's page, in headless Chromium
driven through WebDriver with real (trusted) key and mouse events, the
accessibility tree read through the DevTools protocol:

    accessibility_test.py PAGE CONTROLS [--language LL]

PAGE is the built qorcalc.html, served on this machine's loopback for the
test. CONTROLS lists every control's role, name, description and shortcut
in template order, as the desktops give them (the Windows build's test reads
the same list). With --language the browser asks for that language of
po/LINGUAS, and every name, description, announcement and alert expected is
the one the language's catalogue gives for the English text of CONTROLS and
of this test (read from po/, not from the program)."""

import sys
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from catalogue import Catalogue, tag_of
from page_driver import PageCase

PAGE, CONTROLS = sys.argv[1], sys.argv[2]
LANGUAGE = sys.argv[4] if len(sys.argv) == 5 and sys.argv[3] == "--language" else None
CATALOGUE = Catalogue(LANGUAGE)


def name_of(english):
    return CATALOGUE.text("accessible name", english)


def description_of(english):
    return CATALOGUE.text("accessible description", english)


def announced(name, text):
    """A line's announcement: its name, then its text ("Result 9")."""
    return CATALOGUE.text("announcement", "%s %s", name_of(name), text)

# The desktops' roles as the page's accessibility tree names them.
ROLES = {"text": "textbox", "push button": "button"}

MEMORY_LINE = "An editable line that keeps a result or any text for later use"
INPUT_LINE = "Type a list of numbers, an expression or a ratio here; the buttons work on this line"

# From when it is installed, what reaches the live region (each text added
# to it, and whether a message box was open then) and the key and mouse
# buttons that come up, in the order they happen.
LISTEN = """
window.heard = [];
const region = document.querySelector('.dialog [role=status]');
new MutationObserver((records) => {
  for (const record of records) {
    const texts = record.type === 'characterData' ? [record.target.data]
                  : Array.from(record.addedNodes, (node) => node.textContent);
    for (const text of texts) {
      window.heard.push({said: text, boxOpen: document.querySelector('dialog[open]') !== null});
    }
  }
}).observe(region, {childList: true, subtree: true, characterData: true});
for (const type of ['keyup', 'pointerup']) {
  window.addEventListener(type, () => window.heard.push({input: type}), true);
}
"""

# Whether the page has nothing more to say: the calculator last waited for
# input without a time limit, as it does while no announcement waits.
NOTHING_WAITS = "return !QorcalcBridge.announcementWaits"


def expected_controls():
    controls = []
    with open(CONTROLS, encoding="utf-8") as listed:
        for line in listed:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            role, name, description, shortcut = line.split(" ", 1)[1].split("|")
            controls.append((ROLES[role], name_of(name), description_of(description), shortcut))
    return controls


def value(node, field):
    return node.get(field, {}).get("value", "")


def prop(node, name):
    for entry in node.get("properties", []):
        if entry["name"] == name:
            return entry["value"].get("value")
    return None


class Accessibility(PageCase):
    PAGE = PAGE
    LANGUAGES = f"{tag_of(LANGUAGE)},en" if LANGUAGE else None

    # A control by its English name, as the catalogue translates it.
    def control(self, label):
        return super().control(name_of(label))

    def setUp(self):
        super().setUp()
        self.driver.execute_script(LISTEN)
        self.seen = 0

    # The accessibility tree's nodes that are not ignored, in the tree's order.
    def tree(self):
        nodes = self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        by_id = {node["nodeId"]: node for node in nodes}
        ordered, stack = [], [nodes[0]["nodeId"]]
        while stack:
            node = by_id.get(stack.pop())
            if node is None:
                continue
            if not node.get("ignored"):
                ordered.append(node)
            stack.extend(reversed(node.get("childIds", [])))
        return ordered

    def controls(self):
        return [(value(n, "role"), value(n, "name"), value(n, "description"), prop(n, "keyshortcuts") or "")
                for n in self.tree() if value(n, "role") in ROLES.values()]

    def described(self, name):
        return next(c[2] for c in self.controls() if c[1] == name_of(name))

    # Waits until the page has nothing more to say, and returns what reached
    # the live region and the input since the last call.
    def heard(self):
        self.wait.until(lambda d: d.execute_script(NOTHING_WAITS))
        heard = self.driver.execute_script("return window.heard")
        new, self.seen = heard[self.seen:], len(heard)
        return new

    def said(self, heard):
        return [entry["said"] for entry in heard if "said" in entry]

    def test_every_control_has_its_role_name_description_and_shortcut(self):
        self.assertEqual(self.controls(), expected_controls())
        # The live region: polite, in the tree but not a control the Tab key
        # or the mouse reaches, and empty at start-up.
        region = [n for n in self.tree() if value(n, "role") == "status"]
        self.assertEqual(len(region), 1)
        self.assertEqual(prop(region[0], "live"), "polite")
        self.assertFalse(prop(region[0], "focusable"))
        size = self.driver.execute_script(
            "const r = document.querySelector('.dialog [role=status]').getBoundingClientRect();"
            "return r.width * r.height")
        self.assertLessEqual(size, 1)
        self.assertEqual(self.said(self.heard()), [])

    def test_written_lines_not_holding_the_focus_are_announced_once(self):
        input_line = self.control("Input line")
        ActionChains(self.driver).click(input_line).perform()
        store2 = self.control("S, store to memory 2")
        cases = [
            ("4+5 and Enter", lambda: ActionChains(self.driver).send_keys("4+5", Keys.ENTER).perform(),
             [announced("Result", "9")]),
            ("a click on \"S\" of row 2", lambda: ActionChains(self.driver).click(store2).perform(),
             [announced("Memory line 2", "9")]),
            ("Alt+Shift+2, the same text again", lambda: self.keys(Keys.ALT, Keys.SHIFT, "2"),
             [announced("Memory line 2", "9")]),
            ("Alt+C", lambda: self.keys(Keys.ALT, "c"),
             [CATALOGUE.text("announcement", "Copied %s %s", name_of("Result"), "9")]),
            ("Alt+Delete, the focused input line emptied", lambda: self.keys(Keys.ALT, Keys.DELETE),
             [announced("Result", "0")]),
        ]
        for what, act, expected in cases:
            with self.subTest(what):
                act()
                heard = self.heard()
                self.assertEqual(self.said(heard), expected, heard)
                # Said once the input that asked for it has come up, never
                # while a box is open.
                self.assertIn("said", heard[-1], heard)
                self.assertFalse(heard[-1]["boxOpen"])
                self.assertEqual(self.driver.switch_to.active_element.get_attribute("aria-label"),
                                 name_of("Input line"))

        # Pi goes into the input line, which has the focus: nothing is said.
        self.keys(Keys.ALT, "p")
        self.wait_for_line("Input line", " 3.1415926535897932")
        self.assertEqual(self.said(self.heard()), [])
        ActionChains(self.driver).send_keys(Keys.ENTER).perform()
        self.wait.until(lambda d: self.said(d.execute_script("return window.heard")[self.seen:]))
        self.assertEqual(self.said(self.heard()), [announced("Result", "3.141592654")])

    def test_an_alert_is_said_and_a_result_behind_it_once_it_is_closed(self):
        ActionChains(self.driver).click(self.control("Input line")).send_keys("8/0", Keys.ENTER).perform()
        self.wait.until(lambda d: d.execute_script("return document.querySelector('dialog[open]') !== null"))
        # The box is an alert named by its caption and described by its text,
        # which a screen reader says when it opens.
        boxes = [(value(n, "name"), value(n, "description")) for n in self.tree() if value(n, "role") == "alertdialog"]
        self.assertEqual(boxes, [(CATALOGUE.shown("Divide by Zero Error", ["alert caption"]),
                                  CATALOGUE.shown("Input line contains an invalid divide by '0'.", ["alert"]))])
        self.assertEqual(self.said(self.heard()), [])
        ActionChains(self.driver).send_keys(Keys.ENTER).perform()
        self.wait.until(lambda d: self.said(d.execute_script("return window.heard")[self.seen:]))
        heard = self.heard()
        self.assertEqual([e for e in heard if "said" in e], [{"said": announced("Result", "0"), "boxOpen": False}],
                         heard)

    def test_a_recalled_line_is_the_focused_lines_new_text(self):
        # Up and Down write the line that holds the focus: its new value is
        # there for a screen reader. One that moves the caret from where the
        # user had it is read by the screen reader as the caret moves, and
        # the live region stays quiet; one that leaves the caret where it was
        # (a line as long as the one it replaces, the caret at the end) gives
        # the screen reader nothing to read, and the live region says it.
        def focused_line():
            nodes = [n for n in self.tree() if prop(n, "focused") and value(n, "role") != "RootWebArea"]
            return [(value(n, "role"), value(n, "name"), value(n, "value")) for n in nodes]

        ActionChains(self.driver).click(self.control("Input line")).send_keys("4+5", Keys.ENTER).perform()
        self.wait_for_line("Result", "9")
        self.keys(Keys.CONTROL, "a")
        ActionChains(self.driver).send_keys("6*7", Keys.ENTER).perform()
        self.wait_for_line("Result", "42")
        self.heard()
        for typed, keys, line, said in (
                (None, [Keys.ARROW_UP], "4+5", ["4+5"]),
                (None, [Keys.ARROW_DOWN], "6*7", ["6*7"]),
                ("12*3", [Keys.ARROW_UP], "6*7", []),
                (None, [Keys.ARROW_DOWN], "12*3", []),
                ("1*2", [Keys.HOME, Keys.ARROW_UP], "6*7", [])):
            with self.subTest(typed=typed, line=line):
                if typed is not None:
                    self.keys(Keys.CONTROL, "a")
                    ActionChains(self.driver).send_keys(typed).perform()
                    self.wait_for_line("Input line", typed)
                    self.heard()
                ActionChains(self.driver).send_keys(*keys).perform()
                self.wait_for_line("Input line", line)
                self.wait.until(lambda d: focused_line() == [("textbox", name_of("Input line"), line)],
                                f"the focused line's value is not {line!r}: {focused_line()}")
                self.assertEqual(self.said(self.heard()), said)

    def test_a_memory_line_too_narrow_for_its_text_gives_the_whole_text(self):
        long_input = "0*1234567890" * 10 + "+1/3"
        ActionChains(self.driver).click(self.control("Input line")).send_keys(long_input, Keys.ENTER).perform()
        self.wait_for_line("Result", "0.333333333")
        self.keys(Keys.ALT, Keys.SHIFT, "1")
        self.wait_for_line("Memory line 1", "0.333333333")
        overflows = "const e = arguments[0]; return e.scrollWidth > e.clientWidth"
        memory = self.control("Memory line 1")
        self.assertTrue(self.driver.execute_script(overflows, memory))
        self.assertEqual(memory.get_dom_attribute("title"), "0.333333333")
        self.assertEqual(self.described("Memory line 1"),
                         CATALOGUE.text("accessible description", "%s. Whole text: %s", description_of(MEMORY_LINE),
                                        "0.333333333"))
        # The input line, however long its text, keeps its own description.
        self.assertTrue(self.driver.execute_script(overflows, self.control("Input line")))
        self.assertIsNone(self.control("Input line").get_dom_attribute("title"))
        self.assertEqual(self.described("Input line"), description_of(INPUT_LINE))

        # A text that fits: the description alone, no tooltip.
        chain = ActionChains(self.driver).click(memory).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL)
        chain.send_keys("7").perform()
        self.wait_for_line("Memory line 1", "7")
        self.assertIsNone(memory.get_dom_attribute("title"))
        self.assertEqual(self.described("Memory line 1"), description_of(MEMORY_LINE))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
