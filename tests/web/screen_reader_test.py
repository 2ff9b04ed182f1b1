#!/usr/bin/env python3
"""The calculator's web page as a blind user meets it: Chromium, not
headless, on a virtual X server with a private D-Bus session, the AT-SPI bus
and the Orca screen reader, the page served on this machine's loopback and
driven by real keys (xdotool). What Orca said is read from its own debug
output (tests/shared/orca_desktop.py, shared with the Qt window's
screen reader test).

Chromium registers on the AT-SPI bus by itself once a screen reader has said
it is there (Orca sets the bus's IsEnabled as it starts, so Orca starts
first); --force-renderer-accessibility, not needed for that, makes the
page's accessibility tree from the start all the same. Orca's Chromium
script puts a control's aria-keyshortcuts where a desktop control's mnemonic
goes and says it only with "Speak object mnemonics" on, so the test's Orca
has that setting on: then the button is "Clear push button.", "Alt+delete"
(Orca's own spelling of the key names) and its description. A box that is no
alert Orca 43 does not say as it opens (see docs/webassembly.md); the test
opens an alert.

Usage: dbus-run-session -- screen_reader_test.py PATH-TO-QORCALC.HTML

QORCALC_ORCA_LOG=FILE keeps Orca's whole debug output there; QORCALC_CHROMIUM
names the browser (default: chromium on the PATH).

Exit status 0 only when every check ran and passed; anything that keeps the
test from running is a failure with a message saying what is missing."""

import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "shared"))

import orca_desktop  # noqa: E402
from orca_desktop import CannotRun, Desktop, after_last_interruption, check, listen, xdotool  # noqa: E402
from page_driver import Server  # noqa: E402

WINDOW_CAPTION = "QOR Calculator - Chromium"


def chromium(desktop, url, profile):
    browser = os.environ.get("QORCALC_CHROMIUM") or shutil.which("chromium")
    if not browser:
        raise CannotRun("chromium is not installed (or set QORCALC_CHROMIUM)")
    flags = ["--force-renderer-accessibility", f"--user-data-dir={profile}", "--no-first-run",
             "--no-default-browser-check", "--disable-gpu", "--disable-quic", "--disable-background-networking",
             "--disable-component-update", "--disable-sync", "--password-store=basic",
             "--window-position=0,0", "--window-size=800,600"]
    # Chromium's sandbox will not start as root; a user's run keeps it.
    if os.geteuid() == 0:
        flags.append("--no-sandbox")
    desktop.spawn([browser, *flags, url], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def spoken_once(said, text):
    return sum(s == text for s in said if s) == 1


def run(page):
    for tool in ["Xvfb", "xdotool", "orca", "unshare", "dbus-send", "dbus-monitor"]:
        if shutil.which(tool) is None:
            raise CannotRun("%s is not installed" % tool)
    if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
        raise CannotRun("no D-Bus session: run the test under dbus-run-session")
    if not os.path.isfile(page):
        raise CannotRun("the page %s is not built" % page)

    server = Server(os.path.dirname(os.path.abspath(page)))
    desktop = Desktop()
    try:
        desktop.start_x()
        desktop.start_accessibility_bus()
        desktop.start_orca(settings={"enableMnemonicSpeaking": True})

        mark = desktop.mark()
        chromium(desktop, server.url(os.path.basename(page)), tempfile.mkdtemp(dir=desktop.directory))
        if desktop.wait_for(r"SPEECH OUTPUT: 'Input line entry", mark, 60) is None:
            raise CannotRun("Orca never heard the page's input line take the focus; it said: %s"
                            % desktop.spoken(mark))
        xdotool("search", "--sync", "--name", WINDOW_CAPTION, "windowfocus", "--sync")
        desktop.catch_up()

        # A result: the live region is said once, not cut off by the key.
        xdotool("type", "--delay", "20", "4+5")
        desktop.catch_up()
        mark = desktop.mark()
        xdotool("key", "Return")
        heard, said = listen(desktop, mark, r"Result 9")
        check(heard and after_last_interruption(said)[-1:] == ["Result 9"] and spoken_once(said, "Result 9"),
              "after 4+5 and Enter Orca says \"Result 9\" once", said)

        desktop.catch_up()
        mark = desktop.mark()
        xdotool("key", "alt+c")
        heard, said = listen(desktop, mark, r"Copied Result 9")
        check(heard and after_last_interruption(said)[-1:] == ["Copied Result 9"]
              and spoken_once(said, "Copied Result 9"),
              "after Alt+C Orca says \"Copied Result 9\" once", said)

        # Tab to "Clear": its name, role, description and shortcut.
        desktop.catch_up()
        mark = desktop.mark()
        xdotool("key", "Tab")
        heard, said = listen(desktop, mark, r"Clear push button")
        check(heard and after_last_interruption(said)[1:4] == [
                  "Clear push button.", "Alt+delete",
                  "Empty the input line and set the result to 0; the memory lines are kept."],
              "Tab to Clear: Orca says its name, role, shortcut and description", said)
        desktop.catch_up()
        xdotool("key", "shift+Tab")
        desktop.catch_up()

        # An alert: its caption and text as it opens; Enter closes it and the
        # result is said, nothing said before the alert said again.
        xdotool("key", "ctrl+a")
        xdotool("type", "--delay", "20", "8/0")
        desktop.catch_up()
        mark = desktop.mark()
        xdotool("key", "Return")
        heard, said = listen(desktop, mark, r"OK push button")
        check(heard and "alert Divide by Zero Error." in said
              and "Divide by Zero Error Input line contains an invalid divide by '0'." in said,
              "an alert opens with its caption and text said", said)
        desktop.catch_up()
        mark = desktop.mark()
        xdotool("key", "Return")
        heard, said = listen(desktop, mark, r"Result 0")
        heard_of_it = after_last_interruption(said)
        check(heard and "Input line entry 8/0." in heard_of_it and heard_of_it[-1:] == ["Result 0"]
              and spoken_once(said, "Result 0") and not any(s and "Copied" in s for s in said),
              "Enter closes the alert: the input line, then \"Result 0\" once, nothing earlier again", said)

        # Up and Down bring back the lines run before, each heard once as the
        # input line's new text: lines as long as the one they replace (the
        # caret stays where it was; the line is told through the live
        # region), then lines of another length (read as the caret moves),
        # and Down back to the line being typed.
        for typed, steps in [("7/1", [("Up", "8/0"), ("Up", "4+5"), ("Down", "8/0"), ("Down", "7/1")]),
                             ("12*3", [("Up", "8/0"), ("Down", "12*3")]),
                             ("9/1", [("Home Up", "8/0")])]:
            xdotool("key", "ctrl+a")
            xdotool("type", "--delay", "20", typed)
            desktop.catch_up()
            for keys, line in steps:
                *first, key = keys.split()
                for moving in first:
                    xdotool("key", moving)
                    desktop.catch_up()
                mark = desktop.mark()
                xdotool("key", key)
                heard, said = listen(desktop, mark, re.escape(line))
                check(heard and [s for s in said if s] == [line],
                      "%s over %s in the input line: %s is heard once, and nothing else" % (keys, typed, line), said)
                desktop.catch_up()

        # The About box, no alert to the calculator, is heard as it opens, as
        # a desktop's message box is.
        desktop.catch_up()
        mark = desktop.mark()
        xdotool("key", "alt+b")
        heard, said = listen(desktop, mark, r"OK push button")
        check(heard and any(s and "QORCALC Version 1.0" in s for s in said),
              "the About box opens with its text said", said)
        desktop.catch_up()
        xdotool("key", "Return")
    finally:
        desktop.close()
        server.stop()


if __name__ == "__main__":
    sys.exit(orca_desktop.main(run, __doc__))
