# SPDX-FileCopyrightText: The kyoso developers
# SPDX-License-Identifier: MIT
"""private_desktop.py: a desktop of one test's own, as a blind player's would be: a virtual X
display on a free number under openbox, a D-Bus session whose accessibility bus is switched on,
and every setting, cache and runtime file in the test's own folder, so that runs side by side,
other tests and the user's own desktop never meet. Orca runs on it with run_orca.py.
"""
import ctypes
import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from private_display import NoDisplay, start_server, start_window_manager, stop

PR_SET_CHILD_SUBREAPER = 36
# Read from the caller's environment by the X clients, the buses or the toolkits: none may reach
# a desktop outside the folder. The language too is the desktop's own, so that what Orca says of
# the browsers and of itself reads the same on every machine.
OUTSIDE = ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "XDG_",
           "QT_", "GTK_", "GDK_", "GNOME_", "XAUTHORITY", "SESSION_MANAGER", "LANG", "LC_")


class GaveUp(Exception):
    """The desktop or the game did not come to what a test waited for."""


def become_subreaper():
    """Makes this process the one that the orphans among its descendants are handed to: a bus
    starts its services detached, and they would otherwise slip out of reach of `close()`."""
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        raise GaveUp("prctl: " + os.strerror(ctypes.get_errno()))


def descendants():
    """The ids of this process's descendants, each before its own children."""
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as stat:
                    # The name in parentheses may hold spaces: the parent follows its last ")".
                    parents[int(entry)] = int(stat.read().rpartition(")")[2].split()[1])
            except (OSError, IndexError, ValueError):
                pass  # gone meanwhile
    found, frontier = [], [os.getpid()]
    while frontier:
        frontier = [child for child, parent in parents.items() if parent in frontier]
        found += frontier
    return found


class PrivateDesktop:
    """The desktop, started by `start()` and taken down by `close()`, everything it started by
    process id. Each program's output goes to a file of its name in the folder."""

    def __init__(self, folder):
        self.folder = folder
        self.processes = []  # (name, Popen), in the order started
        self.env = {k: v for k, v in os.environ.items() if not k.startswith(OUTSIDE)}
        self.env["LANG"] = "C.UTF-8"
        homes = {"HOME": "home", "XDG_RUNTIME_DIR": "runtime", "XDG_CONFIG_HOME": "config",
                 "XDG_DATA_HOME": "data", "XDG_CACHE_HOME": "cache"}
        for variable, name in homes.items():
            path = os.path.join(folder, name)
            os.makedirs(path, mode=0o700, exist_ok=True)
            self.env[variable] = path

    def path(self, name):
        return os.path.join(self.folder, name)

    def spawn(self, name, command, env=None, **options):
        """Starts `command` on the desktop, its output to the file `name`.log."""
        log = open(self.path(name + ".log"), "wb")
        process = subprocess.Popen(command, env={**self.env, **(env or {})}, stdout=log,
                                   stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL, **options)
        log.close()
        self.processes.append((name, process))
        return process

    def run(self, command, timeout=30):
        return subprocess.run(command, env=self.env, capture_output=True, text=True,
                              timeout=timeout, check=True).stdout

    def start(self):
        become_subreaper()
        try:
            with open(self.path("xvfb.log"), "w+b") as log:
                server, self.env["DISPLAY"] = start_server("1280x1024", log)
            self.processes.append(("xvfb", server))
            self._start_session_bus()
            # The accessibility bus, started by activation as a desktop session starts it;
            # every toolkit then finds it on the session bus and knows that assistive
            # technology listens.
            self.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                      "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                      "string:org.a11y.Status", "string:IsEnabled", "variant:boolean:true"])
            # A window manager maps each window and gives it the keyboard focus.
            with open(self.path("openbox.log"), "w+b") as log:
                self.processes.append(("openbox", start_window_manager(self.env, log)))
        except NoDisplay as error:
            raise GaveUp(str(error)) from error

    def _start_session_bus(self):
        read, write = os.pipe()
        self.spawn("dbus", ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                            "--print-address=%d" % write], pass_fds=[write])
        os.close(write)
        # The address comes on a pipe of its own, once the bus listens.
        with os.fdopen(read) as told:
            address = told.readline().strip()
        if not address:
            raise GaveUp("the session bus did not start: " + self.output("dbus"))
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def wait_for(self, what, condition, seconds):
        deadline = time.monotonic() + seconds
        while not condition():
            self.check_running(what)
            if time.monotonic() > deadline:
                raise GaveUp("gave up waiting for " + what)
            time.sleep(0.1)

    def check_running(self, what):
        """Gives up on `what` if a program of the desktop has ended, with the end of its log."""
        for name, process in self.processes:
            if process.poll() is not None:
                raise GaveUp("%s ended (status %d) while waiting for %s:\n%s" % (
                    name, process.returncode, what, self.output(name)[-3000:]))

    def output(self, name):
        try:
            with open(self.path(name + ".log"), encoding="utf-8", errors="replace") as log:
                return log.read()
        except OSError:
            return ""

    def close(self):
        """Ends every process the desktop started, the services its buses started for it too,
        the last started first, and waits for them to end."""
        for _, process in reversed(self.processes):
            stop(process)
        self.processes = []
        for sig in (signal.SIGTERM, signal.SIGKILL):
            left = descendants()
            for pid in left:
                try:
                    os.kill(pid, sig)
                except ProcessLookupError:
                    pass
            deadline = time.monotonic() + 5
            while left and time.monotonic() < deadline:
                try:
                    if os.waitpid(-1, os.WNOHANG)[0] == 0:
                        time.sleep(0.05)
                except ChildProcessError:
                    break
                left = descendants()
