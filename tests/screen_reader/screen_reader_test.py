#!/usr/bin/env python3
"""The calculator as a blind user meets it: the real program on a virtual X
server, with a private D-Bus session, the AT-SPI bus and the Orca screen
reader, driven by real keys and a real click. What Orca said is read from its
own debug output; the accessible tree is read with pyatspi.

Usage: dbus-run-session -- screen_reader_test.py PATH-TO-QORCALC

QORCALC_ORCA_LOG=FILE keeps Orca's whole debug output there.

Exit status 0 only when every check ran and passed; anything that keeps the
test from running is a failure with a message saying what is missing."""

import ctypes
import fcntl
import os
import pty
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import termios
import threading
import time

# The X displays the test may take; the first free one is used.
DISPLAYS = os.environ.get("QORCALC_TEST_DISPLAYS", "120-129")
# How long to wait for Orca to say something, and how long to go on
# listening afterwards for anything said twice.
SPEECH_TIMEOUT = 15.0
SETTLE = 1.0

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


class CannotRun(Exception):
    """Something the test needs is missing."""


failures = []


def check(condition, what, found=None):
    """Records a check; on failure, what was found instead: what Orca said
    (None where it silenced speech), or what else was seen."""
    if condition:
        print("ok:", what)
        return
    failures.append(what)
    print("FAILED:", what)
    if found is not None:
        print("  found:", found)


def display_numbers():
    first, _, last = DISPLAYS.partition("-")
    return range(int(first), int(last or first) + 1)


def end_with_the_test():
    """In a child before it starts: a process group of its own, and the end
    of the test, however it ends, ends it too."""
    os.setsid()
    libc = ctypes.CDLL(None, use_errno=True)
    PR_SET_PDEATHSIG = 1
    libc.prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def any_orca_running():
    for entry in os.listdir("/proc"):
        try:
            with open("/proc/%s/comm" % entry) as comm:
                if comm.read().strip() == "orca":
                    return True
        except OSError:
            continue
    return False


class Desktop:
    """Xvfb, the AT-SPI bus and Orca, with Orca's debug output kept line by
    line as it is written."""

    def __init__(self):
        self.processes = []
        self.directory = tempfile.mkdtemp(prefix="qorcalc-screen-reader-")
        # The AT-SPI bus puts its socket here: one of its own for each run.
        os.environ["XDG_RUNTIME_DIR"] = self.directory
        self.lines = []
        self.signals = []
        self.lock = threading.Lock()

    def spawn(self, argv, **options):
        process = subprocess.Popen(argv, preexec_fn=end_with_the_test, **options)
        self.processes.append(process)
        return process

    def start_x(self):
        for number in display_numbers():
            if os.path.exists("/tmp/.X%d-lock" % number):
                continue
            server = self.spawn(["Xvfb", ":%d" % number, "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            socket = "/tmp/.X11-unix/X%d" % number
            deadline = time.time() + 10
            while time.time() < deadline and server.poll() is None:
                if os.path.exists(socket):
                    os.environ["DISPLAY"] = ":%d" % number
                    return
                time.sleep(0.05)
        raise CannotRun("no X display of %s could be started with Xvfb" % DISPLAYS)

    def start_accessibility_bus(self):
        launcher = "/usr/libexec/at-spi-bus-launcher"
        if not os.access(launcher, os.X_OK):
            raise CannotRun("%s is missing (Debian package at-spi2-core)" % launcher)
        self.spawn([launcher, "--launch-immediately"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.time() + 10
        while time.time() < deadline:
            probe = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                                    "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
            address = re.search(r'string "(.*)"', probe.stdout)
            if probe.returncode == 0 and address:
                self._watch_text_changes(address.group(1))
                return
            time.sleep(0.1)
        raise CannotRun("the AT-SPI bus did not start")

    def _watch_text_changes(self, address):
        # Every text change the program tells the bus of, as it goes out.
        monitor = self.spawn(["dbus-monitor", "--address", address,
                              "type='signal',interface='org.a11y.atspi.Event.Object',member='TextChanged'"],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

        def read():
            for line in monitor.stdout:
                with self.lock:
                    self.signals.append(line.rstrip("\n"))

        threading.Thread(target=read, daemon=True).start()

    def start_orca(self):
        # Orca writes its debug output to a terminal line by line, and to a
        # file only when it ends; it runs with a terminal of its own. In a PID
        # namespace of its own it sees no other Orca, so it neither refuses to
        # start nor ends one that belongs to someone else.
        home = os.path.join(self.directory, "home")
        os.makedirs(os.path.join(home, "orca"))
        environment = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home + "/config",
                           XDG_DATA_HOME=home + "/data", XDG_RUNTIME_DIR=self.directory)
        master, slave = pty.openpty()

        def take_terminal():
            end_with_the_test()
            fcntl.ioctl(slave, termios.TIOCSCTTY, 0)

        orca = ["orca", "--debug-file=/dev/tty", "--user-prefs", os.path.join(home, "orca")]
        namespace = ["unshare", "--pid", "--fork", "--mount-proc", "--kill-child"]
        probe = subprocess.run(namespace + ["true"], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if probe.returncode != 0:
            # Where no PID namespace may be made, Orca runs among the other
            # processes, as long as there is no other Orca for it to meet.
            if any_orca_running():
                raise CannotRun("Orca cannot be given a PID namespace of its own (%s) and another Orca "
                                "runs on this machine" % probe.stderr.strip())
            namespace = []
        self.orca = subprocess.Popen(
            namespace + orca,
            stdin=slave, stdout=slave, stderr=slave, env=environment, preexec_fn=take_terminal)
        os.close(slave)
        self.processes.append(self.orca)
        threading.Thread(target=self._read, args=(master,), daemon=True).start()
        if self.wait_for(r"ORCA: Startup complete", 0, 30) is None:
            tail = "\n".join(self.lines[-20:])
            raise CannotRun("Orca did not start (exit status %s); its last words:\n%s" % (self.orca.poll(), tail))

    def _read(self, master):
        pending = b""
        with open(os.path.join(self.directory, "orca.log"), "wb") as log:
            while True:
                try:
                    chunk = os.read(master, 65536)
                except OSError:
                    break
                if not chunk:
                    break
                log.write(chunk)
                pending += chunk
                *complete, pending = pending.split(b"\n")
                with self.lock:
                    self.lines.extend(line.decode("utf-8", "replace").rstrip("\r") for line in complete)

    def mark(self):
        with self.lock:
            return len(self.lines)

    def wait_for(self, pattern, since, timeout=SPEECH_TIMEOUT):
        expression = re.compile(pattern)
        deadline = time.time() + timeout
        while time.time() < deadline:
            with self.lock:
                for index in range(since, len(self.lines)):
                    if expression.search(self.lines[index]):
                        return index
            time.sleep(0.05)
        return None

    def catch_up(self, quiet=0.5, timeout=SPEECH_TIMEOUT):
        """Waits until Orca has written nothing for a moment: it has caught up
        with the keys typed, as it has when a user goes on after typing."""
        deadline = time.time() + timeout
        seen = self.mark()
        while time.time() < deadline:
            time.sleep(quiet)
            now = self.mark()
            if now == seen:
                return
            seen = now

    def spoken(self, since):
        """What Orca said since the mark, each utterance with the line it was
        logged on; None stands for an interruption of speech."""
        with self.lock:
            lines = self.lines[since:]
        said = []
        for line in lines:
            if "DEFAULT: Interrupting presentation" in line:
                said.append(None)
                continue
            found = re.search(r"SPEECH OUTPUT: '(.*)'(?:\s?\{.*\})?$", line)
            if found:
                said.append(found.group(1).strip())
        return said

    def signal_mark(self):
        with self.lock:
            return len(self.signals)

    def insertions(self, since, text):
        """How many times the bus was told that `text` went into a line."""
        with self.lock:
            lines = self.signals[since:]
        count = 0
        for index, line in enumerate(lines):
            if "member=TextChanged" in line and index + 4 < len(lines) \
                    and lines[index + 1].strip() == 'string "insert"' \
                    and any(re.fullmatch(r'variant\s+string "%s"' % re.escape(text), argument.strip())
                            for argument in lines[index + 2:index + 6]):
                count += 1
        return count

    def focus(self, since):
        """Where Orca last saw the focus since the mark."""
        with self.lock:
            lines = self.lines[since:]
        for line in reversed(lines):
            found = re.search(r"EVENT MANAGER: locusOfFocus: (\[[^]]*\])", line)
            if found:
                return found.group(1)
        return None

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for process in reversed(self.processes):
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True, stdout=subprocess.DEVNULL)


def after_last_interruption(said):
    """What the user hears of a step: speech after the last interruption."""
    while None in said:
        said = said[said.index(None) + 1:]
    return said


def listen(desktop, since, pattern):
    """Waits until Orca says something matching, then listens a moment longer."""
    found = desktop.wait_for(r"SPEECH OUTPUT: '.*" + pattern, since)
    time.sleep(SETTLE)
    return found is not None, desktop.spoken(since)


def find_calculator(pyatspi):
    deadline = time.time() + SPEECH_TIMEOUT
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for application in desktop:
            if application is None or application.name != "qorcalc":
                continue
            for window in application:
                if window is not None and window.name == WINDOW_CAPTION:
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


def run(program):
    for tool in ["Xvfb", "xdotool", "orca", "unshare", "dbus-send", "dbus-monitor"]:
        if shutil.which(tool) is None:
            raise CannotRun("%s is not installed" % tool)
    if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
        raise CannotRun("no D-Bus session: run the test under dbus-run-session")
    if not os.access(program, os.X_OK):
        raise CannotRun("the calculator %s is not built" % program)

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
        desktop.spawn([program], env=dict(os.environ, QT_QPA_PLATFORM="xcb",
                                          QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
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
        log = os.path.join(desktop.directory, "orca.log")
        if "QORCALC_ORCA_LOG" in os.environ and os.path.exists(log):
            shutil.copy(log, os.environ["QORCALC_ORCA_LOG"])
        shutil.rmtree(desktop.directory, ignore_errors=True)


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    started = time.time()
    try:
        run(sys.argv[1])
    except CannotRun as error:
        print("The screen reader test cannot run: %s" % error, file=sys.stderr)
        return 1
    print("%.1f s" % (time.time() - started))
    if failures:
        print("%d check(s) failed: %s" % (len(failures), "; ".join(failures)), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
