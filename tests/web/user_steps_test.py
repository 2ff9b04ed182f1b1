#!/usr/bin/env python3
"""The shared user steps (tests/shared/user_steps.txt), which the Qt and the
Windows windows run too, on the calculator's page in headless Chromium,
driven through WebDriver with real (trusted) key and mouse events:

    user_steps_test.py PAGE STEPS_FILE [--language LL] [--touch WIDTHxHEIGHT SCREENSHOT]

PAGE is the built qorcalc.html, served on this machine's loopback. With
--language the browser asks for that language of po/LINGUAS ("de", "ja"),
and every text a step expects of an alert or of the page's end is the one
the language's catalogue gives for it (read from po/, not from the
program). With
--touch the page is a phone's: Chromium emulates a mobile screen of that
many CSS pixels (two device pixels each) with touch, every click is a tap
(the DevTools protocol's touch events at the control's middle) and every
alert is closed by a tap on its OK, and a tap inside a typed line must put
the caret there; the dialog must then lie wholly inside
the screen with nothing to scroll sideways, its picture is saved as
SCREENSHOT (the first alert's as SCREENSHOT with "-alert" before ".png"),
each box must lie inside the screen too, and the dialog's measured sizes
are printed. Each step
is done or checked as a user of the page would; a check is repeated for up
to 2 s until it holds, since the page handles input a moment after it came.
What a step stands for on a page is printed before the steps run."""

import sys
import time

from selenium.common.exceptions import StaleElementReferenceException, TimeoutException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from catalogue import Catalogue, tag_of
from page_driver import PageSession, control_by_id

ARGUMENTS = sys.argv[1:]
# The language the browser asks for, and its catalogue.
LANGUAGE = None
if "--language" in ARGUMENTS[:-1]:
    at = ARGUMENTS.index("--language")
    LANGUAGE = ARGUMENTS[at + 1]
    del ARGUMENTS[at:at + 2]
CATALOGUE = Catalogue(LANGUAGE)
sys.argv[1:] = ARGUMENTS
PAGE, STEPS = sys.argv[1], sys.argv[2]
# The phone's screen, (width, height) in CSS pixels, and where its picture goes.
TOUCH, SCREENSHOT = None, None
if len(sys.argv) == 6 and sys.argv[3] == "--touch":
    TOUCH = tuple(int(n) for n in sys.argv[4].split("x"))
    SCREENSHOT = sys.argv[5]
    if not SCREENSHOT.endswith(".png"):
        raise SystemExit("the screenshot's name must end in .png")
elif len(sys.argv) != 3:
    raise SystemExit("usage: user_steps_test.py PAGE STEPS_FILE [--language LL] [--touch WIDTHxHEIGHT SCREENSHOT]")

# What each step is on the page.
MEANINGS = {
    "click": "a real mouse click at the middle of the control",
    "type": "the text's keys sent to the focused element",
    "key": "the keys as WebDriver keys, modifiers held down around the last key",
    "text": "the element's value",
    "caret": "the field's selectionStart and selectionEnd, counted in characters",
    "focus": "document.activeElement",
    "alert": "the open modal <dialog>'s heading and text; a real Enter closes it",
    "clipboard": "navigator.clipboard.readText(), with the page allowed to read the clipboard",
    "begin/end window-manager": "the browser's window is the window manager's: these steps run",
    "minimize": "WebDriver's Minimize Window: the page becomes hidden (visibilitychange)",
    "restore": "WebDriver's Set Window Rect back to the first size: the page is visible again",
    "alert-click": "a real mouse click on the control while the next alert's box is open; "
                   "the box must keep the focus and no command may be queued",
    "alert-sign": "the sign drawn in the next alert's box: its shape's element, shown, "
                  "or no such element for none",
    "burst": "the key's presses in one WebDriver action, sent without waiting for the page",
    "boxes": "the <dialog> boxes added to the page since the burst, once none has opened or "
             "stayed open for 1 s (a box still open then is closed with a real Enter, and counted)",
    "quit": "the page says that the calculator has ended (exit code 0)",
}

# xdotool's key names as WebDriver's keys; a letter or digit is itself.
NAMED_KEYS = {
    "Return": Keys.ENTER, "BackSpace": Keys.BACKSPACE, "Tab": Keys.TAB, "Escape": Keys.ESCAPE,
    "Delete": Keys.DELETE, "Left": Keys.LEFT, "Right": Keys.RIGHT, "Home": Keys.HOME, "End": Keys.END,
    "F1": Keys.F1, "Up": Keys.ARROW_UP, "Down": Keys.ARROW_DOWN,
}
MODIFIERS = {"ctrl": Keys.CONTROL, "alt": Keys.ALT, "shift": Keys.SHIFT}

# Counts the message boxes the page opens, so that none goes unchecked.
COUNT_BOXES = """
window.stepsBoxesOpened = 0;
new MutationObserver((records) => {
  for (const record of records) {
    for (const node of record.addedNodes) if (node.nodeName === 'DIALOG') ++window.stepsBoxesOpened;
  }
}).observe(document.body, {childList: true, subtree: true});
"""

# Whether the page has handled all the input it was given: the calculator
# waits for the next message (which it does only once its queue is empty),
# shows a box, or has ended.
SETTLED = """
return document.querySelector('.ended') !== null || document.querySelector('dialog[open]') !== null ||
       QorcalcBridge.waiting !== null;
"""

# How many keys and clicks the page has handed to the calculator's queue.
FORWARDED = "return QorcalcBridge.forwarded"

SELECTION = """
const field = arguments[0], value = field.value;
const characters = (end) => Array.from(value.substring(0, end)).length;
return characters(field.selectionStart) + ' ' + characters(field.selectionEnd);
"""

FOCUSED = """
const element = document.activeElement;
return element && element.dataset && element.dataset.id !== undefined ? element.dataset.id : 'none';
"""

# The sign drawn beside a box's text: its name, once it is on the screen
# inside the box (a shape of its own size and colour), or "none".
SIGN = """
const box = arguments[0], signs = box.querySelectorAll('.content > .sign');
if (signs.length === 0) return 'none';
if (signs.length > 1) return signs.length + ' signs';
const sign = signs[0], drawn = sign.getBoundingClientRect(), outer = box.getBoundingClientRect();
const style = getComputedStyle(sign);
if (drawn.width < 8 || drawn.height < 8 || drawn.left < outer.left || drawn.right > outer.right ||
    style.visibility !== 'visible' || style.backgroundColor === 'rgba(0, 0, 0, 0)') return 'an undrawn ' + sign.dataset.sign;
return sign.dataset.sign;
"""

# Where a control's middle is in the window, in CSS pixels.
MIDDLE = """
const r = arguments[0].getBoundingClientRect();
return [r.left + r.width / 2, r.top + r.height / 2];
"""

# The dialog on the phone's screen: its edges and the screen's, whether the
# page can scroll sideways, and the sizes a finger and an eye meet: the
# scale, the buttons' and lines' heights and widths and the text's height,
# all in CSS pixels as shown.
ON_SCREEN = """
const dialog = document.querySelector('.dialog'), r = dialog.getBoundingClientRect();
const client = dialog.querySelector('.client');
const sizes = (selector) => Array.from(client.querySelectorAll(selector)).map((e) => e.getBoundingClientRect());
const scale = r.width / dialog.offsetWidth;
const range = (values) => [Math.min(...values), Math.max(...values)].map((v) => Math.round(v * 10) / 10);
const buttons = sizes('button'), lines = sizes('input');
return {
  dialog: [r.left, r.top, r.right, r.bottom], screen: [innerWidth, innerHeight],
  sideways: document.documentElement.scrollWidth - document.documentElement.clientWidth,
  scale: Math.round(scale * 1000) / 1000,
  button_height: range(buttons.map((b) => b.height)), button_width: range(buttons.map((b) => b.width)),
  line_height: range(lines.map((b) => b.height)),
  text: Math.round(parseFloat(getComputedStyle(client).fontSize) * scale * 10) / 10,
};
"""

# The pointers that went down on the page, by type.
COUNT_POINTERS = """
window.stepsPointers = {};
window.addEventListener('pointerdown', (event) => {
  window.stepsPointers[event.pointerType] = (window.stepsPointers[event.pointerType] || 0) + 1;
}, true);
"""

# Where, across the window, a line's caret stands after its first
# `arguments[1]` characters, measured in the line's font at the scale it is
# shown, and the height of its middle.
CARET_PLACE = """
const line = arguments[0], r = line.getBoundingClientRect(), style = getComputedStyle(line);
const context = document.createElement('canvas').getContext('2d');
context.font = style.font;
const scale = r.width / line.offsetWidth;
const before = context.measureText(line.value.substring(0, arguments[1])).width;
return [r.left + (parseFloat(style.borderLeftWidth) + parseFloat(style.paddingLeft) + before) * scale,
        r.top + r.height / 2];
"""

READ_CLIPBOARD = """
const done = arguments[arguments.length - 1];
navigator.clipboard.readText().then(done, (error) => done('(clipboard not readable: ' + error + ')'));
"""


class StepFailed(Exception):
    pass


def key_of(name):
    parts = name.split("+")
    last = parts.pop()
    if any(part not in MODIFIERS for part in parts):
        raise StepFailed(f"unknown key {name}")
    if len(last) == 1 and last.isascii() and last.isalnum():
        key = last
    elif last in NAMED_KEYS:
        key = NAMED_KEYS[last]
    else:
        raise StepFailed(f"unknown key {name}")
    return [MODIFIERS[part] for part in parts], key


def press(chain, name):
    """Adds the key, its modifiers held down around it, to the chain."""
    modifiers, key = key_of(name)
    for modifier in modifiers:
        chain.key_down(modifier)
    chain.send_keys(key)
    for modifier in reversed(modifiers):
        chain.key_up(modifier)
    return chain


class Runner:
    def __init__(self, session):
        self.session = session
        self.driver = session.driver
        self.alerts_checked = 0
        self.click_in_next_alert = None
        self.next_sign = None
        self.window_rect = None

    def settle(self):
        WebDriverWait(self.driver, 10).until(lambda d: d.execute_script(SETTLED), "the page never took its input")

    def until(self, look, expected, what):
        """Repeats look() for up to 2 s until it gives expected."""
        deadline = time.monotonic() + 2
        while True:
            got = look()
            if got == expected or time.monotonic() > deadline:
                break
            time.sleep(0.02)
        if got != expected:
            raise StepFailed(f"{what}: got {got!r}")

    def control(self, id):
        return control_by_id(self.driver, id)

    def tap(self, element):
        """A finger's tap at the element's middle: a touch that starts and
        ends there, as the phone's screen sends it."""
        x, y = self.driver.execute_script(MIDDLE, element)
        point = {"x": x, "y": y, "radiusX": 4, "radiusY": 4, "force": 1, "id": 0}
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [point]})
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def caret_by_tap(self):
        """A tap inside the typed text of the input line puts the caret there;
        the line is emptied again after. The number of failures."""
        line = self.control(1000)
        self.tap(line)
        ActionChains(self.driver).send_keys("12345").perform()
        self.settle()
        x, y = self.driver.execute_script(CARET_PLACE, line, 2)
        point = {"x": x, "y": y, "radiusX": 1, "radiusY": 1, "force": 1, "id": 0}
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [point]})
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        try:
            self.until(lambda: self.driver.execute_script(SELECTION, line), "2 2", "the caret after a tap in 12|345")
            failures = 0
        except StepFailed as failure:
            print(f"FAIL {failure}")
            failures = 1
        press(ActionChains(self.driver), "End").perform()
        for _ in range(5):
            press(ActionChains(self.driver), "BackSpace").perform()
        self.settle()
        return failures

    def click(self, element):
        """A click on the element; on a phone, a tap."""
        if TOUCH:
            self.tap(element)
        else:
            ActionChains(self.driver).move_to_element(element).click().perform()

    def open_box(self):
        return WebDriverWait(self.driver, 5).until(
            lambda d: d.execute_script("return document.querySelector('dialog[open]')"), "no message box")

    def box_is_open(self, box):
        try:
            return self.driver.execute_script("return arguments[0].isConnected && arguments[0].open", box)
        except StaleElementReferenceException:
            return False

    def box_has_focus(self, box):
        return self.driver.execute_script("return arguments[0].contains(document.activeElement)", box)

    def alert(self, expected):
        box = self.open_box()
        self.alerts_checked += 1
        opened = self.driver.execute_script("return window.stepsBoxesOpened")
        if opened != self.alerts_checked:
            raise StepFailed(f"{opened} boxes opened for {self.alerts_checked} alerts")
        seen = self.driver.execute_script(
            "const box = arguments[0];"
            "return box.querySelector('h2').textContent + '|' + box.querySelector('p').textContent;", box)
        caption, _, text = expected.partition("|")
        expected = (CATALOGUE.shown(caption, ["alert caption", "box"]) + "|" +
                    CATALOGUE.shown(text.replace("\\n", "\n"), ["alert", "box"]).replace("\n", "\\n"))
        if seen.replace("\n", "\\n") != expected:
            raise StepFailed(f"got {seen!r}")
        if self.next_sign is not None:
            expected_sign, self.next_sign = self.next_sign, None
            sign = self.driver.execute_script(SIGN, box)
            if sign != expected_sign:
                raise StepFailed(f"the box's sign is {sign}, not {expected_sign}")
        if self.click_in_next_alert is not None:
            id, self.click_in_next_alert = self.click_in_next_alert, None
            before = self.driver.execute_script(FORWARDED)
            self.click(self.control(id))
            if not self.box_is_open(box):
                raise StepFailed(f"the click on {id} closed the box")
            queued = self.driver.execute_script(FORWARDED) - before
            if queued != 0:
                raise StepFailed(f"the click on {id} reached the calculator ({queued} messages queued)")
        if not self.box_has_focus(box):
            raise StepFailed(f"the box does not have the focus ({self.focused()} has)")
        if TOUCH:
            edges = self.driver.execute_script(
                "const r = arguments[0].getBoundingClientRect();"
                "return [r.left, r.top, r.right, r.bottom, innerWidth, innerHeight];", box)
            if not (0 <= edges[0] and 0 <= edges[1] and edges[2] <= edges[4] + 0.5 and edges[3] <= edges[5] + 0.5):
                raise StepFailed(f"the box {edges[:4]} reaches outside the screen {edges[4:]}")
            if self.alerts_checked == 1:
                self.driver.save_screenshot(SCREENSHOT[:-len(".png")] + "-alert.png")
        if TOUCH:
            self.tap(self.driver.execute_script("return arguments[0].querySelector('button')", box))
        else:
            ActionChains(self.driver).send_keys(Keys.ENTER).perform()
        WebDriverWait(self.driver, 5).until(lambda d: not self.box_is_open(box),
                                            ("a tap on OK" if TOUCH else "Enter") + " did not close the box")
        self.settle()

    def boxes(self, expected):
        """Counts the boxes opened since the burst once the page has been
        quiet for a second, closing those still open."""
        left_open = 0
        quiet_since = time.monotonic()
        opened = self.driver.execute_script("return window.stepsBoxesOpened")
        while True:
            time.sleep(0.05)
            now = self.driver.execute_script("return window.stepsBoxesOpened")
            if now != opened:
                opened, quiet_since = now, time.monotonic()
            if time.monotonic() - quiet_since < 1:
                continue
            if self.driver.execute_script("return document.querySelector('dialog[open]')") is None or left_open > 100:
                break
            left_open += 1
            ActionChains(self.driver).send_keys(Keys.ENTER).perform()
            quiet_since = time.monotonic()
        self.settle()
        seen = opened - self.alerts_checked
        self.alerts_checked = opened
        if seen != expected or left_open:
            raise StepFailed(f"{seen} boxes opened, {left_open} of them left open")

    def focused(self):
        return self.driver.execute_script(FOCUSED)

    def visibility(self):
        return self.driver.execute_script("return document.visibilityState")

    def run(self, verb, rest):
        id, _, text = rest.partition(" ")
        chain = ActionChains(self.driver)
        if verb == "click":
            self.click(self.control(id))
            self.settle()
        elif verb == "type":
            chain.send_keys(rest).perform()
            self.settle()
        elif verb == "key":
            for name in rest.split():
                press(ActionChains(self.driver), name).perform()
                self.settle()
        elif verb == "text":
            self.until(lambda: self.control(id).get_property("value"), text, f"line {id}")
        elif verb == "caret":
            self.until(lambda: self.driver.execute_script(SELECTION, self.control(id)), text, f"selection of {id}")
        elif verb == "focus":
            self.until(self.focused, rest, "focus")
        elif verb == "alert":
            self.alert(rest)
        elif verb == "clipboard":
            self.until(lambda: self.driver.execute_async_script(READ_CLIPBOARD), rest, "clipboard")
        elif verb in ("begin", "end"):
            if rest != "window-manager":
                raise StepFailed("unknown step")
        elif verb == "minimize":
            self.window_rect = self.driver.get_window_rect()
            self.driver.minimize_window()
            self.until(self.visibility, "hidden", "the page's visibility")
        elif verb == "restore":
            rect = self.window_rect or {"width": 800, "height": 600}
            self.driver.set_window_rect(width=rect["width"], height=rect["height"])
            self.until(self.visibility, "visible", "the page's visibility")
            self.settle()
        elif verb == "burst":
            count, _, name = rest.partition(" ")
            for _ in range(int(count)):
                press(chain, name)
            chain.perform()
        elif verb == "boxes":
            self.boxes(int(rest))
        elif verb == "alert-click":
            self.click_in_next_alert = rest
        elif verb == "alert-sign":
            self.next_sign = rest
        elif verb == "quit":
            expected = CATALOGUE.text("page", "%s has ended.", self.driver.title)
            self.until(lambda: self.driver.execute_script(
                "const note = document.querySelector('.ended'); return note ? note.textContent : ''"),
                expected, "the page's end")
            if self.driver.execute_script("return document.querySelector('.dialog') !== null"):
                raise StepFailed("the calculator's dialog is still there")
        else:
            raise StepFailed("unknown step")


if TOUCH:
    MEANINGS.update({
        "click": "a tap (DevTools touchStart and touchEnd) at the middle of the control",
        "alert": "the open modal <dialog>'s heading and text; a tap on its OK closes it",
        "alert-click": "a tap on the control while the next alert's box is open; "
                       "the box must keep the focus and no command may be queued",
    })


def check_on_screen(driver):
    """The phone's screen holds the whole dialog and nothing scrolls
    sideways; the screen's picture is saved. The number of failures."""
    seen = driver.execute_script(ON_SCREEN)
    driver.save_screenshot(SCREENSHOT)
    print(f"On a screen of {TOUCH[0]} x {TOUCH[1]} CSS pixels: the dialog at scale {seen['scale']}, "
          f"buttons {seen['button_height'][0]} to {seen['button_height'][1]} px high and "
          f"{seen['button_width'][0]} to {seen['button_width'][1]} px wide, lines {seen['line_height'][0]} px high, "
          f"text {seen['text']} px; picture {SCREENSHOT}")
    left, top, right, bottom = seen["dialog"]
    width, height = seen["screen"]
    failures = 0
    if not (0 <= left and 0 <= top and right <= width + 0.5 and bottom <= height + 0.5):
        failures += 1
        print(f"FAIL the dialog {seen['dialog']} reaches outside the screen {seen['screen']}")
    if seen["sideways"] > 0:
        failures += 1
        print(f"FAIL the page scrolls {seen['sideways']} px sideways")
    return failures


def main():
    with open(STEPS, encoding="utf-8") as file:
        steps = [(number, line.rstrip("\n")) for number, line in enumerate(file, 1)]
    steps = [(number, step) for number, step in steps if step and not step.startswith("#")]
    print("The steps on the page:")
    for verb, meaning in MEANINGS.items():
        print(f"  {verb:25} {meaning}")
    if LANGUAGE:
        print(f"  in {LANGUAGE}: the browser asks for {tag_of(LANGUAGE)}; alerts and the end as po/{LANGUAGE}.po says")
    sys.stdout.flush()

    started = time.monotonic()
    session = PageSession(PAGE, languages=f"{tag_of(LANGUAGE)},en" if LANGUAGE else None)
    failures = 0
    try:
        driver = session.driver
        session.allow_clipboard()
        if TOUCH:
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": TOUCH[0], "height": TOUCH[1], "deviceScaleFactor": 2, "mobile": True})
            driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        session.open_calculator(WebDriverWait(driver, 20))
        driver.execute_script(COUNT_BOXES)
        if TOUCH:
            driver.execute_script(COUNT_POINTERS)
            failures += check_on_screen(driver)
        runner = Runner(session)
        if TOUCH:
            failures += runner.caret_by_tap()
        for number, step in steps:
            verb, _, rest = step.partition(" ")
            try:
                runner.run(verb, rest)
                print(f"ok   line {number}: {step[:100]}")
            except (StepFailed, TimeoutException) as failure:
                failures += 1
                print(f"FAIL line {number}: {step[:100]}: {str(failure).strip()}")
        if TOUCH:
            pointers = driver.execute_script("return window.stepsPointers")
            if not pointers.get("touch") or set(pointers) != {"touch"}:
                failures += 1
                print(f"FAIL the pointers that went down were not all touches: {pointers}")
        opened = driver.execute_script("return window.stepsBoxesOpened")
        if opened != runner.alerts_checked:
            failures += 1
            print(f"FAIL {opened} message boxes opened, {runner.alerts_checked} checked")
    finally:
        session.close()
    print(f"{len(steps)} steps in {time.monotonic() - started:.1f} s")
    if failures:
        print(f"user_steps_test: {failures} steps failed")
        return 1
    print("user_steps_test: all steps passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
