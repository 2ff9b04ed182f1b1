#!/usr/bin/python3
"""A monkey on the calculator window: the real program under a virtual X
server with a window manager, driven by random real input events from a
fixed seed (clicks anywhere in the window but on "Quit", keys including Tab,
Enter and Escape, typed text, pasted text with non-ASCII characters and
binary bytes), each alert closed with Enter as it appears, and "Quit" at the
end. It reads every edit line through the accessibility tree after each
event and fails on a line of more than 149 characters, on a program that
does not end with status 0, and on any sanitizer report. An event that
presses "Quit" from the keyboard ends the program early: that run is checked
like the last, and the calculator is started again.

Runs inside a D-Bus session (the accessibility bus is started by it) on the
display in $DISPLAY; tests/qt/monkey_test.sh sets both up.
"""

import argparse
import collections
import os
import random
import subprocess
import sys
import time

import pyatspi
from Xlib import X, XK, display as xdisplay
from Xlib.ext import xtest

LINE_NAMES = ["Input line", "Result"] + ["Memory line %d" % i for i in range(1, 6)]
MAX_LINE = 149
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                   "SUMMARY: AddressSanitizer", "SUMMARY: UndefinedBehaviorSanitizer")

KEYS = ["Tab", "shift+Tab", "Return", "KP_Enter", "Escape", "space", "BackSpace", "Delete",
        "Left", "Right", "Home", "End", "shift+Home", "shift+End", "shift+Left", "Up", "Down",
        "ctrl+a", "ctrl+c", "ctrl+x", "ctrl+v", "ctrl+z", "shift+Insert", "Insert",
        "1", "5", "0", "period", "plus", "minus", "asterisk", "slash", "percent",
        "parenleft", "parenright", "equal", "question", "x", "comma"]
TYPED = list("0123456789.+-*/%()=? ") * 3 + ["é", "€", "ß", "π", "½", "\u00a0", "\u202e",
                                              "\u200b", "\ufeff", "\u2028", "日", "😀", "x", "a", ","]


class Failure(Exception):
    pass


class Input:
    """Real input events through the X server's XTEST extension, as a mouse
    and a keyboard make them; text beyond the keyboard map goes through
    xdotool, which maps each character to a spare key while it types."""

    MODIFIERS = {"shift": "Shift_L", "ctrl": "Control_L"}

    def __init__(self):
        self.display = xdisplay.Display()

    def keycode(self, name):
        keysym = XK.string_to_keysym(name)
        code = self.display.keysym_to_keycode(keysym)
        if code == 0:
            raise Failure("no key for %s" % name)
        return code

    def click(self, x, y):
        xtest.fake_input(self.display, X.MotionNotify, x=x, y=y)
        xtest.fake_input(self.display, X.ButtonPress, 1)
        xtest.fake_input(self.display, X.ButtonRelease, 1)
        self.display.sync()

    def key(self, combination):
        *modifiers, name = combination.split("+")
        held = [self.keycode(self.MODIFIERS[m]) for m in modifiers]
        for code in held:
            xtest.fake_input(self.display, X.KeyPress, code)
        code = self.keycode(name)
        xtest.fake_input(self.display, X.KeyPress, code)
        xtest.fake_input(self.display, X.KeyRelease, code)
        for code in reversed(held):
            xtest.fake_input(self.display, X.KeyRelease, code)
        self.display.sync()

    def windows_of(self, pid):
        """The windows of the process that the window manager manages now,
        in the order it took them on."""
        root = self.display.screen().root
        clients = root.get_full_property(self.display.intern_atom("_NET_CLIENT_LIST"), X.AnyPropertyType)
        found = []
        for wid in (clients.value if clients else []):
            window = self.display.create_resource_object("window", wid)
            try:
                owner = window.get_full_property(self.display.intern_atom("_NET_WM_PID"), X.AnyPropertyType)
            except Exception:
                continue  # gone meanwhile
            if owner and owner.value[0] == pid:
                found.append(wid)
        return found

    def held(self):
        """The keycodes the X server holds down."""
        keymap = self.display.query_keymap()
        return [8 * i + b for i, byte in enumerate(keymap) for b in range(8) if byte & (1 << b)]

    def type(self, text):
        if not text.isascii():
            subprocess.run(["xdotool", "type", "--delay", "1", text], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
            return
        shift = self.keycode("Shift_L")
        for c in text:
            keysym = ord(c)  # a Latin-1 character is its own keysym
            code = self.display.keysym_to_keycode(keysym)
            shifted = self.display.keycode_to_keysym(code, 0) != keysym
            if shifted:
                xtest.fake_input(self.display, X.KeyPress, shift)
            xtest.fake_input(self.display, X.KeyPress, code)
            xtest.fake_input(self.display, X.KeyRelease, code)
            if shifted:
                xtest.fake_input(self.display, X.KeyRelease, shift)
        self.display.sync()


def xdotool(*args, check=False):
    return subprocess.run(["xdotool", *args], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                          text=True, check=check).stdout


class Calculator:
    """One run of the program: its process, its window, its lines."""

    def __init__(self, program, stderr_path, env):
        self.stderr_path = stderr_path
        self.stderr = open(stderr_path, "wb")
        self.process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=self.stderr, env=env)
        deadline = time.monotonic() + 60
        self.window = None
        self.app = None
        while time.monotonic() < deadline and (self.window is None or self.app is None):
            if self.process.poll() is not None:
                raise Failure("the calculator ended at start with status %d" % self.process.returncode)
            if self.window is None:
                ids = xdotool("search", "--onlyvisible", "--name", "^QOR Calculator$").split()
                self.window = ids[0] if ids else None
            if self.app is None:
                self.app = self.find_application()
            time.sleep(0.1)
        if self.window is None or self.app is None:
            raise Failure("the calculator's window or its accessibility tree did not appear")
        self.lines = {}
        self.frame = None
        self.quit_box = None
        self.dialog = None
        for top in self.app:
            if top is None or top.name != "QOR Calculator":
                continue
            self.dialog = top.path
            self.frame = extents(top)
            for child in top:
                if child is None:
                    continue
                if child.name in LINE_NAMES:
                    self.lines[child.name] = child.queryText()
                elif child.name == "Quit":
                    self.quit_box = extents(child)
        if len(self.lines) != len(LINE_NAMES) or self.quit_box is None or self.frame is None:
            raise Failure("the accessibility tree lacks lines or the Quit button: %s" % sorted(self.lines))
        xdotool("windowactivate", "--sync", self.window)

    def find_application(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == self.process.pid and app.childCount > 0:
                    return app
            except Exception:
                pass
        return None

    def line_lengths(self):
        return {name: len(text.getText(0, -1)) for name, text in self.lines.items()}

    def alerts(self):
        """The message boxes shown now, by their paths in the accessibility
        tree: every top-level object of the program but its dialog. Each box
        has a path of its own."""
        count = self.app.childCount
        if count <= 1:
            return []  # the dialog alone: one call answers the common case
        shown = []
        for i in range(count):
            try:
                top = self.app.getChildAtIndex(i)
                if top is not None and top.path != self.dialog and top.getState().contains(pyatspi.STATE_SHOWING):
                    shown.append(top.path)
            except Exception:
                pass  # a box that closed while it was looked at
        return shown

    def box_windows(self, keyboard):
        """The X windows of the message boxes."""
        return [w for w in keyboard.windows_of(self.process.pid) if w != int(self.window)]

    def finish(self, timeout):
        try:
            self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            raise Failure("the calculator did not end within %d s after Quit" % timeout)
        self.stderr.close()
        with open(self.stderr_path, "rb") as f:
            report = f.read().decode("utf-8", "replace")
        for mark in SANITIZER_MARKS:
            if mark in report:
                raise Failure("sanitizer report in %s:\n%s" % (self.stderr_path, report[-4000:]))
        if self.process.returncode != 0:
            raise Failure("the calculator ended with status %d; %s:\n%s"
                          % (self.process.returncode, self.stderr_path, report[-4000:]))


def extents(accessible):
    e = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (e.x, e.y, e.width, e.height)


def inside(x, y, box):
    return box[0] <= x < box[0] + box[2] and box[1] <= y < box[1] + box[3]


class Clipboard:
    """The clipboard, owned by an xclip process that serves it until an other
    owner takes it."""

    def __init__(self):
        self.owner = None

    def set(self, data):
        self.drop()
        self.owner = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-i"],
                                      stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL)
        self.owner.stdin.write(data)
        self.owner.stdin.close()
        time.sleep(0.02)  # xclip owns the selection once it has read its input

    def drop(self):
        if self.owner is not None and self.owner.poll() is None:
            self.owner.kill()
        if self.owner is not None:
            self.owner.wait()
        self.owner = None


def dump_threads(pid, logs):
    """The stacks of a program that stopped answering, where gdb is at hand."""
    path = os.path.join(logs, "monkey-threads.txt")
    try:
        with open(path, "w") as out:
            subprocess.run(["gdb", "-p", str(pid), "-batch", "-ex", "thread apply all bt"], stdout=out,
                           stderr=subprocess.STDOUT, timeout=120)
        return path
    except (OSError, subprocess.TimeoutExpired):
        return "(no gdb)"


def paste_data(rng):
    kind = rng.random()
    if kind < 0.5:
        return "".join(rng.choice(TYPED) for _ in range(rng.randint(1, 60))).encode()
    if kind < 0.75:
        return bytes(rng.randrange(256) for _ in range(rng.randint(1, 12)))  # binary
    if kind < 0.97:
        return ("".join(rng.choice(TYPED) for _ in range(rng.randint(1, 20))) * rng.randint(10, 40)).encode()
    return b"1+" * rng.randint(100000, 500000)  # up to 1 MB


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--events", type=int, default=2500)
    parser.add_argument("--seed", type=int, default=16)
    parser.add_argument("--logs", default=".")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    env.pop("WAYLAND_DISPLAY", None)
    pyatspi.Registry.getDesktop(0).childCount  # starts the accessibility bus before the program

    counts = {"click": 0, "key": 0, "type": 0, "paste": 0, "alert closed": 0}
    history = collections.deque(maxlen=40)  # the last events, written out on a failure
    runs = 0
    longest = 0
    slowest = 0.0  # the longest wait for the program to take an event
    clipboard = Clipboard()
    keyboard = Input()
    started = time.monotonic()

    def start():
        nonlocal runs
        runs += 1
        return Calculator(args.program, os.path.join(args.logs, "monkey-run%d.stderr" % runs), env)

    def close_alerts(calculator):
        # One Enter for each box; the next Enter only once that box is gone,
        # so that no Enter meant for a box reaches the dialog as "=".
        deadline = time.monotonic() + 120
        last, tries = None, 0
        while calculator.process.poll() is None:
            alerts = calculator.alerts()
            if not alerts:
                return
            alert = alerts[-1]
            tries = tries + 1 if alert == last else 0
            if time.monotonic() > deadline:
                tops = [(t.getRoleName(), t.name, t.getState().contains(pyatspi.STATE_SHOWING))
                        for t in calculator.app if t is not None]
                active = xdotool("getactivewindow", "getwindowname").strip()
                focus = keyboard.display.get_input_focus().focus
                raise Failure("an alert would not close: %s; the active window is \"%s\", the focus on %s, keys "
                              "held down: %s" % (tops, active, focus, keyboard.held()))
            if tries > 0:
                # The window manager gives a new box the focus; should an
                # event have taken it elsewhere, it is given back.
                for window in calculator.box_windows(keyboard):
                    xdotool("windowactivate", "--sync", str(window))
            keyboard.key("Return")
            if alert != last:
                counts["alert closed"] += 1
            last = alert
            gone_by = time.monotonic() + 2
            while alert in calculator.alerts() and time.monotonic() < gone_by:
                time.sleep(0.002)

    calculator = None
    try:
        calculator = start()
        trace = os.environ.get("MONKEY_TRACE") == "1"
        for event in range(args.events):
            x0, y0, w, h = calculator.frame
            choice = rng.random()
            if trace:
                print("%.2f event %d %s" % (time.monotonic() - started, event, counts), file=sys.stderr, flush=True)
            if choice < 0.35:
                while True:
                    x, y = x0 + rng.randrange(w), y0 + rng.randrange(h)
                    if not inside(x, y, calculator.quit_box):
                        break
                keyboard.click(x, y)
                counts["click"] += 1
                history.append("%d click %d,%d" % (event, x - x0, y - y0))
            elif choice < 0.65:
                key = rng.choice(KEYS)
                keyboard.key(key)
                counts["key"] += 1
                history.append("%d key %s" % (event, key))
            elif choice < 0.85:
                text = "".join(rng.choice(TYPED) for _ in range(rng.randint(1, 12)))
                keyboard.type(text)
                counts["type"] += 1
                history.append("%d type %r" % (event, text))
            else:
                data = paste_data(rng)
                clipboard.set(data)
                keyboard.key(rng.choice(["ctrl+v", "shift+Insert"]))
                counts["paste"] += 1
                history.append("%d paste %d bytes %r" % (event, len(data), data[:40]))

            # Reading the lines waits for the program to answer, so it has
            # taken the event by then, and shown the alert the event brings.
            # A program that is slow to answer is waited for, two minutes at
            # the most; one that has left the accessibility bus is ending.
            lengths = None
            begun = time.monotonic()
            while calculator.process.poll() is None:
                try:
                    lengths = calculator.line_lengths()
                    slowest = max(slowest, time.monotonic() - begun)
                    close_alerts(calculator)
                    break
                except Failure:
                    raise
                except Exception:
                    if time.monotonic() - begun > 120:
                        raise Failure("the calculator stopped answering after event %d; its threads: %s"
                                      % (event + 1, dump_threads(calculator.process.pid, args.logs)))
                    time.sleep(0.2)
            if calculator.process.poll() is not None:
                # "Quit" pressed from the keyboard (Tab to it, then Enter or
                # space): check this run's end and start again.
                calculator.finish(60)
                calculator = start()
                continue
            longest = max(longest, *lengths.values())
            over = {name: n for name, n in lengths.items() if n > MAX_LINE}
            if over:
                raise Failure("after event %d a line holds more than %d characters: %s" % (event + 1, MAX_LINE, over))

        # "Quit"; an alert that an event brought after the last look is
        # closed first, and "Quit" pressed again.
        x, y, w, h = calculator.quit_box
        for _ in range(10):
            calculator.line_lengths()
            close_alerts(calculator)
            keyboard.click(x + w // 2, y + h // 2)
            try:
                calculator.process.wait(timeout=5)
                break
            except subprocess.TimeoutExpired:
                pass
        calculator.finish(120)
    except Failure:
        with open(os.path.join(args.logs, "monkey-last-events.txt"), "w") as out:
            out.write("\n".join(history) + "\n")
        raise
    finally:
        clipboard.drop()
        if calculator is not None and calculator.process.poll() is None:
            calculator.process.kill()
            calculator.process.wait()

    events = counts["click"] + counts["key"] + counts["type"] + counts["paste"]
    print("monkey: %d events (%s), %d alerts closed with Enter, %d runs of the calculator, "
          "longest line %d characters, slowest answer %.1f s, %.0f s in all; seed %d"
          % (events, ", ".join("%d %s" % (counts[k], k) for k in ("click", "key", "type", "paste")),
             counts["alert closed"], runs, longest, slowest, time.monotonic() - started, args.seed))


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print("monkey: FAILED: %s" % failure, file=sys.stderr)
        sys.exit(1)
