"""What the screen reader tests share: a virtual X server, the AT-SPI bus
in the test's private D-Bus session and Orca, with what Orca says read from
its debug output as it is written, and real keys typed with xdotool."""

import ctypes
import fcntl
import json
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
                # The display is this test's once its server holds the lock:
                # another test may have started one on it at the same moment.
                if os.path.exists(socket) and self._lock_holder(number) == server.pid:
                    os.environ["DISPLAY"] = ":%d" % number
                    return
                time.sleep(0.05)
        raise CannotRun("no X display of %s could be started with Xvfb" % DISPLAYS)

    @staticmethod
    def _lock_holder(number):
        try:
            with open("/tmp/.X%d-lock" % number) as lock:
                return int(lock.read().strip())
        except (OSError, ValueError):
            return None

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

    def start_orca(self, settings=None):
        """Starts Orca with its default settings, changed by `settings` (Orca's
        names of its general settings, as its preferences file keeps them).
        """
        # Orca writes its debug output to a terminal line by line, and to a
        # file only when it ends; it runs with a terminal of its own. In a PID
        # namespace of its own it sees no other Orca, so it neither refuses to
        # start nor ends one that belongs to someone else.
        home = os.path.join(self.directory, "home")
        os.makedirs(os.path.join(home, "orca"))
        if settings:
            with open(os.path.join(home, "orca", "user-settings.conf"), "w") as preferences:
                json.dump({"general": settings, "pronunciations": {}, "keybindings": {},
                           "profiles": {"default": dict(settings, profile=["Default", "default"])}},
                          preferences)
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
        # An utterance of several lines goes on, indented, on the log's next
        # lines until its closing quote; its lines are joined by spaces.
        ending = r"'(?:\s?\{.*\})?$"
        going_on = None
        for line in lines:
            if going_on is not None:
                going_on.append(line.strip())
                found = re.search(ending, line)
                if found:
                    going_on[-1] = line[:found.start()].strip()
                    said.append(" ".join(part for part in going_on if part))
                    going_on = None
                continue
            if "DEFAULT: Interrupting presentation" in line:
                said.append(None)
                continue
            found = re.search(r"SPEECH OUTPUT: '(.*)" + ending, line)
            if found:
                said.append(found.group(1).strip())
                continue
            started = re.search(r"SPEECH OUTPUT: '(.*)$", line)
            if started:
                going_on = [started.group(1).strip()]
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
        """Ends every program the desktop started; QORCALC_ORCA_LOG=FILE
        keeps Orca's whole debug output there before the desktop's files go."""
        self.end_programs()
        log = os.path.join(self.directory, "orca.log")
        if "QORCALC_ORCA_LOG" in os.environ and os.path.exists(log):
            shutil.copy(log, os.environ["QORCALC_ORCA_LOG"])
        shutil.rmtree(self.directory, ignore_errors=True)

    def end_programs(self):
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


def main(run, usage):
    """Runs the test run(path) of the one argument, says how long it took
    and which checks failed; the exit status is 0 only when every check ran
    and passed."""
    if len(sys.argv) != 2:
        print(usage, file=sys.stderr)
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
