#!/usr/bin/env python3
"""The shared user steps (tests/shared/user_steps.txt), which the Qt and the
Windows windows run too, on the calculator's page in headless Chromium,
driven through WebDriver with real (trusted) key and mouse events:

    user_steps_test.py PAGE STEPS_FILE

PAGE is the built qorcalc.html, served on this machine's loopback. Each step
is done or checked as a user of the page would; a check is repeated for up
to 2 s until it holds, since the page handles input a moment after it came.
What a step stands for on a page is printed before the steps run."""

import sys
import time

from selenium.common.exceptions import StaleElementReferenceException, TimeoutException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from page_driver import PageSession, control_by_id

PAGE, STEPS = sys.argv[1], sys.argv[2]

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
    "F1": Keys.F1,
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
            ActionChains(self.driver).move_to_element(self.control(id)).click().perform()
            if not self.box_is_open(box):
                raise StepFailed(f"the click on {id} closed the box")
            queued = self.driver.execute_script(FORWARDED) - before
            if queued != 0:
                raise StepFailed(f"the click on {id} reached the calculator ({queued} messages queued)")
        if not self.box_has_focus(box):
            raise StepFailed(f"the box does not have the focus ({self.focused()} has)")
        ActionChains(self.driver).send_keys(Keys.ENTER).perform()
        WebDriverWait(self.driver, 5).until(lambda d: not self.box_is_open(box), "Enter did not close the box")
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
            chain.move_to_element(self.control(id)).click().perform()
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
            expected = self.driver.title + " has ended."
            self.until(lambda: self.driver.execute_script(
                "const note = document.querySelector('.ended'); return note ? note.textContent : ''"),
                expected, "the page's end")
            if self.driver.execute_script("return document.querySelector('.dialog') !== null"):
                raise StepFailed("the calculator's dialog is still there")
        else:
            raise StepFailed("unknown step")


def main():
    with open(STEPS, encoding="utf-8") as file:
        steps = [(number, line.rstrip("\n")) for number, line in enumerate(file, 1)]
    steps = [(number, step) for number, step in steps if step and not step.startswith("#")]
    print("The steps on the page:")
    for verb, meaning in MEANINGS.items():
        print(f"  {verb:25} {meaning}")
    print("  skipped: none")
    sys.stdout.flush()

    started = time.monotonic()
    session = PageSession(PAGE)
    failures = 0
    try:
        driver = session.driver
        session.allow_clipboard()
        session.open_calculator(WebDriverWait(driver, 20))
        driver.execute_script(COUNT_BOXES)
        runner = Runner(session)
        for number, step in steps:
            verb, _, rest = step.partition(" ")
            try:
                runner.run(verb, rest)
                print(f"ok   line {number}: {step[:100]}")
            except (StepFailed, TimeoutException) as failure:
                failures += 1
                print(f"FAIL line {number}: {step[:100]}: {str(failure).strip()}")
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
