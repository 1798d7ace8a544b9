#!/usr/bin/env python3
# SPDX-FileCopyrightText: The kyoso developers
# SPDX-License-Identifier: MIT
# serve_test.py: serves the built page as web/serve.py does, with what its tests add:
# - the tests' entry, test_main.mjs, in place of main.mjs, so that tests script the draws (the
#   built page carries no such entry);
# - the fault recorder, test_recorder.js, loaded first in every page's <head> from a file of its
#   own (never inline, which a strict content policy refuses), and axe-core as /test-axe.js;
# - a page that breaks a strict content policy, /test-policy-fixture.html, to show that the
#   recorder hears it;
# - the network's end: after a request for /test-network/offline every other request is cut off
#   unanswered, as by a lost network, in every browser alike, until /test-network/online.
# Listens on a free port and prints the address.
#
#   serve_test.py <site folder>
import io
import os
import socket
import struct
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "web"))
import serve  # noqa: E402

ADDED_FILES = {
    "/main.mjs": os.path.join(here, "test_main.mjs"),
    "/test-recorder.js": os.path.join(here, "test_recorder.js"),
    "/test-policy-fixture.html": os.path.join(here, "policy_fixture.html"),
    "/test-axe.js": os.path.join(here, "..", "..", "node_modules", "axe-core", "axe.min.js"),
}
RECORDER = b'<script src="/test-recorder.js"></script>'
# The strict policy the fixture breaks.
FIXTURE_POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'"


class TestPageHandler(serve.PageHandler):
    offline = False

    def translate_path(self, path):
        added = ADDED_FILES.get(path.split("?")[0])
        return added or super().translate_path(path)

    def do_GET(self):
        address = self.path.split("?")[0]
        if address in ("/test-network/offline", "/test-network/online"):
            TestPageHandler.offline = address.endswith("offline")
            self.send_response(204)
            self.end_headers()
        elif TestPageHandler.offline:
            self.cut_off()
        else:
            super().do_GET()

    def cut_off(self):
        # Closed with a reset and no answer: to the browser, a network that is gone.
        self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        self.close_connection = True

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?")[0].endswith("/"):
                return super().send_head()  # redirected to the folder's address
            path = os.path.join(path, "index.html")
        if not path.endswith(".html") or not os.path.isfile(path):
            return super().send_head()
        with open(path, "rb") as page:
            html = page.read().replace(b"<head>", b"<head>\n" + RECORDER, 1)
        self.send_response(200)
        self.send_header("Content-Type", self.extensions_map[".html"])
        self.send_header("Content-Length", str(len(html)))
        if path == ADDED_FILES["/test-policy-fixture.html"]:
            self.send_header("Content-Security-Policy", FIXTURE_POLICY)
        self.end_headers()
        return io.BytesIO(html)


if __name__ == "__main__":
    serve.serve(sys.argv[1], 0, TestPageHandler)
