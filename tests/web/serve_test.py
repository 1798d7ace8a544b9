#!/usr/bin/env python3
# SPDX-FileCopyrightText: The kyoso developers
# SPDX-License-Identifier: MIT
# serve_test.py: serves the built page as web/serve.py does, but with the tests' entry,
# test_main.mjs, in place of main.mjs, so that tests script the draws; the built page carries
# no such entry. Listens on a free port and prints the address.
#
#   serve_test.py <site folder>
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "web"))
import serve  # noqa: E402


class TestPageHandler(serve.PageHandler):
    def translate_path(self, path):
        if path.split("?")[0] == "/main.mjs":
            return os.path.join(here, "test_main.mjs")
        return super().translate_path(path)


if __name__ == "__main__":
    serve.serve(sys.argv[1], 0, TestPageHandler)
