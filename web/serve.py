#!/usr/bin/env python3
# SPDX-FileCopyrightText: The kyoso developers
# SPDX-License-Identifier: MIT
# serve.py: serves the built page on this machine alone, with the MIME types a page of modules,
# WebAssembly and a web app manifest needs, compressed as a web host sends it, and prints its
# address.
#
#   web/serve.py [--port 8000] <site folder>
import argparse
import functools
import gzip
import http.server
import io
import os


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

    # What a web host sends compressed to a browser that takes it: all but the pictures, which
    # are compressed already.
    compressed = (".html", ".css", ".mjs", ".js", ".wasm", ".webmanifest")

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?")[0].endswith("/"):
            path = os.path.join(path, "index.html")
        takes_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        if not (takes_gzip and path.endswith(self.compressed) and os.path.isfile(path)):
            return super().send_head()
        with open(path, "rb") as file:
            body = gzip.compress(file.read(), mtime=0)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return io.BytesIO(body)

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
