#!/usr/bin/env python3
# SPDX-FileCopyrightText: The kyoso developers
# SPDX-License-Identifier: MIT
# serve.py: serves the built page on this machine alone, with the MIME types a page of modules,
# WebAssembly and a web app manifest needs, and prints its address.
#
#   web/serve.py [--port 8000] <site folder>
import argparse
import functools
import http.server


class PageHandler(http.server.SimpleHTTPRequestHandler):
    # Named here rather than left to the system's MIME table, which may lack the newer ones:
    # WebAssembly compiles as it loads only when served as application/wasm.
    extensions_map = {
        ".html": "text/html; charset=utf-8",
        ".css": "text/css; charset=utf-8",
        ".mjs": "text/javascript; charset=utf-8",
        ".js": "text/javascript; charset=utf-8",
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".png": "image/png",
        "": "application/octet-stream",
    }

    def end_headers(self):
        # Ask again every time: a new build shows at once, and the service worker keeps the page
        # for offline play.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def serve(site, port, handler=PageHandler):
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", port), functools.partial(handler, directory=site))
    print(f"kyoso: serving the page on http://127.0.0.1:{server.server_port}/", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("site")
    arguments = parser.parse_args()
    try:
        serve(arguments.site, arguments.port)
    except KeyboardInterrupt:
        pass
