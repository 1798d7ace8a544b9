#!/usr/bin/env python3
# SPDX-FileCopyrightText: The kyoso developers
# SPDX-License-Identifier: MIT
# serve_test.py: serves the built page as web/serve.py does, but with the tests' entry,
# test_main.mjs, in place of main.mjs, so that tests script the draws; the built page carries
# no such entry. The page's service worker checks every file against its digest, so the worker
# served names the entry's digest in place of main.mjs's. Listens on a free port and prints the
# address.
#
# The tests of updates deploy releases and break them through requests to /.test/:
#   /.test/serve?site=<folder>         serve that folder from now on: another release deployed
#   /.test/fail?file=<name>&how=<how>  every request of that file fails until healed, as <how>
#                                      says: `error` answers 503, `cut` ends the connection
#                                      halfway through the file, `stale` sends the file of the
#                                      folder served before
#   /.test/heal                        no file fails any more
# Each, and /.test/failures alone, answers with the number of requests failed since the last
# /.test/fail.
#
#   serve_test.py <site folder>
import hashlib
import os
import sys
import threading
import urllib.parse

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "web"))
import serve  # noqa: E402

with open(os.path.join(here, "test_main.mjs"), "rb") as entry_file:
    ENTRY = entry_file.read()


def sha256(data):
    return hashlib.sha256(data).hexdigest()


def read(site, file):
    with open(os.path.join(site, file), "rb") as f:
        return f.read()


def served(site, file):
    """What is served as `file` of the folder `site`."""
    if file not in ("main.mjs", "sw.js"):
        return read(site, file)
    # The entry names the main.mjs it stands for: it differs between two releases as theirs do.
    main = sha256(read(site, "main.mjs"))
    entry = ENTRY + f"// in place of main.mjs {main}\n".encode()
    if file == "main.mjs":
        return entry
    return read(site, "sw.js").replace(main.encode(), sha256(entry).encode())


class Deploy:
    lock = threading.Lock()
    site = None
    previous = None
    failing = None  # (file, how)
    failures = 0


class TestPageHandler(serve.PageHandler):
    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        if url.path.startswith("/.test/"):
            self.control(url.path, dict(urllib.parse.parse_qsl(url.query)))
            return
        file = url.path.lstrip("/") or "index.html"
        with Deploy.lock:
            how = Deploy.failing[1] if Deploy.failing and Deploy.failing[0] == file else None
            Deploy.failures += how is not None
            site = Deploy.previous if how == "stale" else Deploy.site
        if how == "error":
            self.send_error(503)
            return
        if "/" in file or file.startswith(".") or not os.path.isfile(os.path.join(site, file)):
            self.send_error(404)
            return
        data = served(site, file)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(file))
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if how == "cut":
            data = data[: len(data) // 2]
            self.close_connection = True
        try:
            self.wfile.write(data)
        except ConnectionError:
            pass  # the browser went away, as a browser closed mid-test does

    def control(self, command, arguments):
        with Deploy.lock:
            if command == "/.test/serve":
                Deploy.previous, Deploy.site = Deploy.site, arguments["site"]
            elif command == "/.test/fail":
                Deploy.failing = (arguments["file"], arguments["how"])
                Deploy.failures = 0
            elif command == "/.test/heal":
                Deploy.failing = None
            elif command != "/.test/failures":
                self.send_error(404)
                return
            answer = str(Deploy.failures).encode()
        self.send_response(200)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(answer)))
        self.end_headers()
        self.wfile.write(answer)


if __name__ == "__main__":
    Deploy.site = sys.argv[1]
    serve.serve(sys.argv[1], 0, TestPageHandler)
