#!/usr/bin/env python3
"""The calculator as a blind user meets it: the real program on a virtual X
server, with a private D-Bus session, the AT-SPI bus and the Orca screen
reader, driven by real keys and a real click. What Orca said is read from its
own debug output; the accessible tree is read with pyatspi.

Usage: dbus-run-session -- screen_reader_test.py [--catalogue PO LOCALE] PATH-TO-QORCALC

The program speaks English; with --catalogue it runs with LANG=LOCALE
(de_DE.UTF-8) and a shorter round checks that Orca speaks its caption, an
alert and a result in the words the catalogue PO has for them.

QORCALC_ORCA_LOG=FILE keeps Orca's whole debug output there.

Exit status 0 only when every check ran and passed; anything that keeps the
test from running is a failure with a message saying what is missing."""

import os
import re
import shutil
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "shared"))

import orca_desktop  # noqa: E402
from catalogue_text import Catalogue  # noqa: E402
from orca_desktop import CannotRun, Desktop, SPEECH_TIMEOUT, after_last_interruption, check, listen, xdotool  # noqa: E402
WINDOW_CAPTION = "QOR Calculator"

# The dialog's 41 controls in template order, as assistive technology sees
# them: role and name. The visible caption of a button begins its name.
TREE = [
    ("text", "Input line"), ("push button", "Clear"),
    ("text", "Memory line 1"), ("text", "Memory line 2"), ("text", "Memory line 3"),
    ("text", "Memory line 4"), ("text", "Memory line 5"),
    ("push button", "= Equals"), ("push button", "+ Add"), ("push button", "- Subtract"),
    ("push button", "* Multiply"), ("push button", "/ Divide"), ("push button", "Pi"),
    ("push button", "Ratio"), ("push button", "Mean"), ("push button", "Min, minimum"),
    ("push button", "Max, maximum"),
    ("push button", "F, Fahrenheit to Celsius"), ("push button", "oC, Celsius to Fahrenheit"),
    ("push button", "Inch, inches to centimetres"), ("push button", "CM, centimetres to inches"),
    ("push button", "Yard, yards to metres"), ("push button", "Metre, metres to yards"),
    ("push button", "Mile, miles to kilometres"), ("push button", "KM, kilometres to miles"),
    ("push button", "Pound, pounds to kilograms"), ("push button", "Kilo, kilograms to pounds"),
    ("push button", "Quit"), ("text", "Result"), ("push button", "About"), ("push button", "Help"),
    ("push button", "S, store to memory 1"), ("push button", "R, recall memory 1"),
    ("push button", "S, store to memory 2"), ("push button", "R, recall memory 2"),
    ("push button", "S, store to memory 3"), ("push button", "R, recall memory 3"),
    ("push button", "S, store to memory 5"), ("push button", "R, recall memory 5"),
    ("push button", "S, store to memory 4"), ("push button", "R, recall memory 4"),
]


def program_environment(locale):
    """The program's environment: the locale asks for its language as a
    user's does, nothing before LANG overriding it."""
    environment = {name: value for name, value in os.environ.items()
                   if name not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES")}
    return dict(environment, LANG=locale, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")


def find_calculator(pyatspi, caption=WINDOW_CAPTION):
    deadline = time.time() + SPEECH_TIMEOUT
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for application in desktop:
            if application is None or application.name != "qorcalc":
                continue
            for window in application:
                if window is not None and window.name == caption:
                    return window
        time.sleep(0.2)
    return None


def check_tree(pyatspi, window):
    check(window.getRoleName() == "frame", "the window is a frame named \"%s\"" % WINDOW_CAPTION,
          window.getRoleName())
    controls = [(child.getRoleName(), child.name) for child in window]
    check(controls == TREE, "the 41 controls in template order, each with its role and name",
          [c for c in zip(controls, TREE) if c[0] != c[1]] or controls)
    check(all(child.description for child in window), "every control has a description")
    bindings = {child.name: child.queryAction().getKeyBinding(0)
                for child in window if child.getRoleName() == "push button"}
    check(len(bindings) == 34 and all(bindings.values()), "each of the 34 buttons has a key binding",
          [name for name, binding in bindings.items() if not binding])
    check((bindings.get("Ratio"), bindings.get("Max, maximum"), bindings.get("S, store to memory 1"))
          == (";;<Alt>r", ";;<Shift><Alt>n", ";;<Shift><Alt>1"),
          "a button's key binding is its shortcut, as the desktop writes an accelerator",
          [bindings.get("Ratio"), bindings.get("Max, maximum"), bindings.get("S, store to memory 1")])


def click(pyatspi, accessible):
    extents = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", str(extents.x + extents.width // 2), str(extents.y + extents.height // 2),
            "click", "1")


def can_run(program):
    for tool in ["Xvfb", "xdotool", "orca", "unshare", "dbus-send", "dbus-monitor"]:
        if shutil.which(tool) is None:
            raise CannotRun("%s is not installed" % tool)
    if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
        raise CannotRun("no D-Bus session: run the test under dbus-run-session")
    if not os.access(program, os.X_OK):
        raise CannotRun("the calculator %s is not built" % program)


def run_in_language(program, catalogue, locale):
    """The window in another language: its caption, an alert and a result
    spoken in the catalogue's words. Orca's own words (the roles) stay
    English."""
    caption = catalogue.text("window", WINDOW_CAPTION)
    input_line = catalogue.text("accessible name", "Input line")
    alert_caption = catalogue.text("alert caption", "Divide by Zero Error")
    alert_text = catalogue.text("alert", "Input line contains an invalid divide by '0'.")
    ok = catalogue.text("button", "OK")
    result = catalogue.text("accessible name", "Result")
    result_0 = catalogue.text("announcement", "%s %s", [result, "0"])
    result_9 = catalogue.text("announcement", "%s %s", [result, "9"])
    if (caption, alert_caption, result) == (WINDOW_CAPTION, "Divide by Zero Error", "Result"):
        raise CannotRun("the catalogue translates neither the window's caption nor the alert's nor \"Result\"")

    desktop = Desktop()
    try:
        desktop.start_x()
        desktop.start_accessibility_bus()
        try:
            import pyatspi
        except ImportError as error:
            raise CannotRun("pyatspi is missing (Debian package python3-pyatspi): %s" % error)
        desktop.start_orca()

        mark = desktop.mark()
        desktop.spawn([program], env=program_environment(locale))
        window = find_calculator(pyatspi, caption)
        if window is None:
            raise CannotRun("no window \"%s\" appeared on the AT-SPI bus" % caption)
        xdotool("search", "--sync", "--name", caption, "windowfocus", "--sync")
        heard, said = listen(desktop, mark, re.escape(input_line))
        check(heard and "%s frame." % caption in said and "%s text." % input_line in said,
              "the window opens as a frame named in %s with the focus in the input line" % locale, said)

        mark = desktop.mark()
        xdotool("type", "--delay", "20", "8/0")
        desktop.catch_up()
        xdotool("key", "Return")
        heard, said = listen(desktop, mark, re.escape("%s push button" % ok))
        check(heard and "alert %s." % alert_caption in said and alert_text in said,
              "an alert is spoken with its caption, text and button in the catalogue's words", said)
        desktop.catch_up()
        mark = desktop.mark()
        xdotool("key", "Return")
        heard, said = listen(desktop, mark, re.escape("notification " + result_0))
        check(heard, "after the alert its result is spoken in the catalogue's words", said)

        desktop.catch_up()
        xdotool("key", "ctrl+a")
        xdotool("type", "--delay", "20", "5+4*(6-2)/4")
        desktop.catch_up()
        mark = desktop.mark()
        xdotool("key", "Return")
        heard, said = listen(desktop, mark, re.escape("notification " + result_9))
        check(heard and after_last_interruption(said)[-1:] == ["notification %s." % result_9],
              "a new result is spoken in the catalogue's words (\"%s\"), not cut off" % result_9, said)
    finally:
        desktop.close()


def run(program):
    can_run(program)
    desktop = Desktop()
    try:
        desktop.start_x()
        desktop.start_accessibility_bus()
        try:
            import pyatspi
        except ImportError as error:
            raise CannotRun("pyatspi is missing (Debian package python3-pyatspi): %s" % error)
        desktop.start_orca()

        mark = desktop.mark()
        desktop.spawn([program], env=program_environment("C.UTF-8"))
        window = find_calculator(pyatspi)
        if window is None:
            raise CannotRun("the calculator's window did not appear on the AT-SPI bus")
        xdotool("search", "--sync", "--name", WINDOW_CAPTION, "windowfocus", "--sync")
        heard, said = listen(desktop, mark, r"Input line")
        check(heard and "%s frame." % WINDOW_CAPTION in said and "Input line text." in said,
              "the window opens as a frame with the focus in the input line", said)

        check_tree(pyatspi, window)

        # An alert, then the focus back in the input line, reading its
        # whole text, and the result the division by zero wrote.
        mark = desktop.mark()
        xdotool("type", "--delay", "20", "8/0")
        desktop.catch_up()
        xdotool("key", "Return")
        heard, said = listen(desktop, mark, r"OK push button")
        check(heard and "alert Divide by Zero Error." in said
              and "Input line contains an invalid divide by '0'." in said,
              "an alert is spoken with its caption, text and button", said)
        desktop.catch_up()
        mark = desktop.mark()
        xdotool("key", "Return")
        heard, said = listen(desktop, mark, r"notification Result 0")
        heard_of_it = after_last_interruption(said)
        check(heard and "Input line text." in heard_of_it and "8/0." in heard_of_it,
              "closing the alert puts the focus back in the input line, read with its whole text", said)
        check(heard_of_it[-1:] == ["notification Result 0."],
              "then the result is spoken, last and not cut off", said)

        # A result, spoken once, the focus staying in the input line.
        mark = desktop.mark()
        xdotool("key", "ctrl+a")
        xdotool("type", "--delay", "20", "5+4*(6-2)/4")
        desktop.catch_up()
        mark = desktop.mark()
        signals = desktop.signal_mark()
        xdotool("key", "Return")
        heard, said = listen(desktop, mark, r"notification Result 9")
        check(heard and after_last_interruption(said)[-1:] == ["notification Result 9."],
              "a new result is spoken, not cut off by the key that asked for it", said)
        check(sum("Result 9" in s for s in said if s) == 1, "the result is spoken once", said)
        check(desktop.insertions(signals, "9") == 1, "the result line tells the bus of its new text once",
              "%d insertions of \"9\"" % desktop.insertions(signals, "9"))
        check(not any(s and "Input line" in s for s in said) and desktop.focus(mark) in (None, "[text | Input line]"),
              "the focus stays in the input line", said)

        # Up and Down bring back the lines run before, each heard once as the
        # input line's new text, the focus staying in the input line: lines
        # as long as the one they replace (the caret stays where it was)
        # and lines of another length (the caret moves) alike, and Down
        # back to the line being typed.
        xdotool("key", "ctrl+a")
        xdotool("type", "--delay", "20", "6+3*(5-1)/4")
        desktop.catch_up()
        for first, key, line, what in [
                (None, "Up", "5+4*(6-2)/4", "Up, a line as long as the one typed"),
                (None, "Up", "8/0", "Up again, a shorter line"),
                (None, "Down", "5+4*(6-2)/4", "Down, a longer line"),
                (None, "Down", "6+3*(5-1)/4", "Down back to the line being typed, as long as the recalled one"),
                ("Home", "Up", "5+4*(6-2)/4", "Up from the start of the line, a line as long")]:
            if first is not None:
                xdotool("key", first)
                desktop.catch_up()
            mark = desktop.mark()
            xdotool("key", key)
            heard, said = listen(desktop, mark, re.escape(line))
            # Read as the caret moves, the line is said as it stands; told
            # where the caret stays, it is said as the window's notification.
            check(heard and [s for s in said if s] in ([line], ["notification %s." % line]),
                  "%s: %s is heard once, and nothing else" % (what, line), said)
            check(desktop.focus(mark) in (None, "[text | Input line]"),
                  "after %s the focus stays in the input line" % key, desktop.focus(mark))
            desktop.catch_up()

        # "S" stores the result in its row's memory line: a real click, the
        # focus coming back to the input line, and what was stored where.
        desktop.catch_up()
        mark = desktop.mark()
        click(pyatspi, window[TREE.index(("push button", "S, store to memory 2"))])
        heard, said = listen(desktop, mark, r"notification Memory line 2 9")
        check(heard and after_last_interruption(said)[-1:] == ["notification Memory line 2 9."],
              "after \"S\" what was stored in which line is spoken, not cut off", said)
        check(desktop.focus(mark) == "[text | Input line]",
              "after \"S\" Orca has the focus back in the input line", desktop.focus(mark))
        check(sum("Memory line 2 9" in s for s in said if s) == 1, "the stored text is spoken once", said)

        # Tab to "Clear": the button is spoken with its shortcut.
        desktop.catch_up()
        mark = desktop.mark()
        xdotool("key", "Tab")
        heard, said = listen(desktop, mark, r"Clear push button")
        check(heard and "Clear push button Alt+Delete." in after_last_interruption(said),
              "a button is spoken with its name and its shortcut", said)
        xdotool("key", "shift+Tab")
        desktop.catch_up()

        # Commands run by their shortcuts: each one's result is spoken, as
        # after a click, and the focus stays in the input line.
        xdotool("key", "ctrl+a")
        xdotool("type", "--delay", "20", "4 5")
        for key, notification, what in [
                ("alt+a", "notification Result 9", "a command run by its shortcut (Alt+A) has its result spoken"),
                ("alt+shift+1", "notification Memory line 1 9",
                 "\"S\" of row 1 run by its shortcut (Alt+Shift+1) has what it stored spoken"),
                ("alt+c", "notification Copied Result 9", "copying the result (Alt+C) is spoken")]:
            desktop.catch_up()
            mark = desktop.mark()
            xdotool("key", key)
            heard, said = listen(desktop, mark, re.escape(notification))
            check(heard and after_last_interruption(said)[-1:] == [notification + "."], what, said)
            check(desktop.focus(mark) in (None, "[text | Input line]"),
                  "after %s the focus stays in the input line" % key, desktop.focus(mark))

        # A button pressed through AT-SPI, as a screen reader's review does:
        # the conversion's result is spoken all the same.
        xdotool("key", "ctrl+a")
        xdotool("type", "5")
        desktop.catch_up()
        mark = desktop.mark()
        window[TREE.index(("push button", "Mile, miles to kilometres"))].queryAction().doAction(0)
        heard, said = listen(desktop, mark, r"notification Result 8.0467")
        check(heard and after_last_interruption(said)[-1:] == ["notification Result 8.0467."],
              "a conversion pressed through AT-SPI has its result spoken", said)
    finally:
        desktop.close()


if __name__ == "__main__":
    if sys.argv[1:2] == ["--catalogue"] and len(sys.argv) == 5:
        po, locale = sys.argv[2:4]
        del sys.argv[1:4]

        def run_it(program):
            can_run(program)
            run_in_language(program, Catalogue(po), locale)
        sys.exit(orca_desktop.main(run_it, __doc__))
    sys.exit(orca_desktop.main(run, __doc__))
