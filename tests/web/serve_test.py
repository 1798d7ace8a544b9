#!/usr/bin/env python3
# SPDX-FileCopyrightText: The kyoso developers
# SPDX-License-Identifier: MIT
# serve_test.py: serves the built page as web/serve.py does, with what its tests add:
# - the tests' entry, test_main.mjs, in place of main.mjs, so that tests script the draws (the
#   built page carries no such entry), unless a test asks for the page's own;
# - the fault recorder, test_recorder.js, loaded first in every page's <head> from a file of its
#   own (never inline, which a strict content policy refuses), and axe-core as /test-axe.js;
# - a page that breaks a strict content policy, /test-policy-fixture.html, to show that the
#   recorder hears it;
# - a reader's own wider text spacing, /test-text-spacing.css.
# The page's service worker checks every file of its release against its digest and keeps only
# those: the worker served names the digests of the files as served here, the tests' own among
# them, so that they play offline too.
#
# Tests steer it through requests to /.test/, each answered with the number of requests failed
# since the last /.test/fail:
#   /.test/offline, /.test/online      from now on every other request is cut off unanswered, as
#                                      by a lost network, in every browser alike; or answered
#   /.test/serve?site=<folder>         serve that folder from now on: another release deployed
#   /.test/fail?file=<name>&how=<how>  every request of that file fails until healed, as <how>
#                                      says: `error` answers 503, `cut` ends the connection
#                                      halfway through the file, `stale` sends the file of the
#                                      folder served before
#   /.test/heal                        no file fails any more
#   /.test/entry?which=<built|tests>   the page's own main.mjs from now on, or the tests' in its
#                                      place again
#   /.test/hold?file=<name>            requests of that file wait until it is released: a program
#                                      slow to arrive, or a worker held at a gate
#   /.test/release[?file=<name>]       that file's requests, or every file's, wait no more
#   /.test/held?file=<name>            nothing else, answered with the number of requests of that
#                                      file waiting
#   /.test/failures                    nothing else
#   /.test/requested                   nothing else, answered with the files pages have asked for
#                                      since the last time, as a JSON list, to tell them from
#                                      those a worker answered (what the worker asks for itself,
#                                      to install a release, is left out, and the worker itself)
# A file named test-gate-<anything> has no content: a gate that a test's own worker may wait at.
# Listens on a free port and prints the address.
#
#   serve_test.py <site folder>
import hashlib
import json
import os
import re
import socket
import struct
import sys
import threading
import urllib.parse

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "web"))
import serve  # noqa: E402

# The tests' own files, by the name they are served as.
ADDED_FILES = {
    "test-recorder.js": os.path.join(here, "test_recorder.js"),
    "test-policy-fixture.html": os.path.join(here, "policy_fixture.html"),
    "test-axe.js": os.path.join(here, "..", "..", "node_modules", "axe-core", "axe.min.js"),
    "test-text-spacing.css": os.path.join(here, "text_spacing.css"),
}
# Kept by the page's worker with its release.
KEPT_ADDED_FILES = ("test-recorder.js", "test-axe.js")
RECORDER = b'<script src="test-recorder.js"></script>'
# The strict policy the fixture breaks.
FIXTURE_POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'"


def sha256(data):
    return hashlib.sha256(data).hexdigest()


def read(path):
    with open(path, "rb") as f:
        return f.read()


def served(site, file):
    """What is served as `file` of the folder `site`, or None if there is no such file."""
    path = ADDED_FILES.get(file, os.path.join(site, file))
    if "/" in file or file.startswith(".") or not os.path.isfile(path):
        return None
    if file == "main.mjs" and not Deploy.built_entry:
        # The entry names the main.mjs it stands for: it differs between two releases as theirs
        # do.
        return read(os.path.join(here, "test_main.mjs")) + (
            f"// in place of main.mjs {sha256(read(path))}\n".encode())
    data = read(path)
    if file.endswith(".html"):
        return data.replace(b"<head>", b"<head>\n" + RECORDER, 1)
    if file == "sw.js":
        return worker(site, data)
    return data


def worker(site, source):
    """The worker, its release's digests those of the files as served, the tests' added."""
    manifest = re.search(rb"new Map\(Object\.entries\((\{.*?\})\)\)", source, re.S)
    files = json.loads(manifest.group(1))
    files = {file: sha256(served(site, file)) for file in [*files, *KEPT_ADDED_FILES]}
    return (source[: manifest.start(1)] + json.dumps(files, indent=2).encode() +
            source[manifest.end(1):])


class Deploy:
    lock = threading.Lock()
    site = None
    previous = None
    failing = None  # (file, how)
    failures = 0
    offline = False
    holds = {}  # file: the event its requests wait for
    waiting = {}  # file: the number of its requests waiting
    requested = []  # the files pages have asked for since the last /.test/requested
    built_entry = False  # whether main.mjs is served as built


class TestPageHandler(serve.PageHandler):
    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        if url.path.startswith("/.test/"):
            self.control(url.path, dict(urllib.parse.parse_qsl(url.query)))
            return
        if url.path.endswith("/") and url.path != "/":
            self.send_error(404)
            return
        file = url.path.lstrip("/") or "index.html"
        with Deploy.lock:
            by_worker = urllib.parse.urlsplit(self.headers.get("Referer", "")).path == "/sw.js"
            if file != "sw.js" and not by_worker:
                Deploy.requested.append(file)
            if Deploy.offline:
                self.cut_off()
                return
            how = Deploy.failing[1] if Deploy.failing and Deploy.failing[0] == file else None
            Deploy.failures += how is not None
            site = Deploy.previous if how == "stale" else Deploy.site
            hold = Deploy.holds.get(file)
            if hold:
                Deploy.waiting[file] = Deploy.waiting.get(file, 0) + 1
        if hold:
            hold.wait()
            with Deploy.lock:
                Deploy.waiting[file] -= 1
        if file.startswith("test-gate-"):
            self.send_response(204)
            self.end_headers()
            return
        if how == "error":
            self.send_error(503)
            return
        data = served(site, file)
        if data is None:
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(file))
        self.send_header("Content-Length", str(len(data)))
        if file == "test-policy-fixture.html":
            self.send_header("Content-Security-Policy", FIXTURE_POLICY)
        self.end_headers()
        if how == "cut":
            data = data[: len(data) // 2]
            self.close_connection = True
        try:
            self.wfile.write(data)
        except ConnectionError:
            pass  # the browser went away, as a browser closed mid-test does

    def cut_off(self):
        # Closed with a reset and no answer: to the browser, a network that is gone.
        self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        self.close_connection = True

    def control(self, command, arguments):
        with Deploy.lock:
            if command in ("/.test/offline", "/.test/online"):
                Deploy.offline = command.endswith("offline")
            elif command == "/.test/serve":
                Deploy.previous, Deploy.site = Deploy.site, arguments["site"]
            elif command == "/.test/fail":
                Deploy.failing = (arguments["file"], arguments["how"])
                Deploy.failures = 0
            elif command == "/.test/heal":
                Deploy.failing = None
            elif command == "/.test/entry":
                Deploy.built_entry = arguments["which"] == "built"
            elif command == "/.test/hold":
                Deploy.holds.setdefault(arguments["file"], threading.Event())
            elif command == "/.test/release":
                released = [arguments["file"]] if "file" in arguments else list(Deploy.holds)
                for file in released:
                    Deploy.holds.pop(file, threading.Event()).set()
            elif command not in ("/.test/held", "/.test/failures", "/.test/requested"):
                self.send_error(404)
                return
            if command == "/.test/requested":
                answer = json.dumps(Deploy.requested).encode()
                Deploy.requested = []
            elif command == "/.test/held":
                answer = str(Deploy.waiting.get(arguments.get("file"), 0)).encode()
            else:
                answer = str(Deploy.failures).encode()
        self.send_response(200)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(answer)))
        self.end_headers()
        self.wfile.write(answer)


if __name__ == "__main__":
    Deploy.site = sys.argv[1]
    serve.serve(sys.argv[1], 0, TestPageHandler)
