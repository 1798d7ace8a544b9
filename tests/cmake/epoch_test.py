#!/usr/bin/env python3
# SPDX-FileCopyrightText: The kyoso developers
# SPDX-License-Identifier: MIT
"""The package's dates, as cmake/changelog.py reads them: a release's day, and its time of day
when it gives one, in seconds since 1970 and as its Debian changelog entry writes it, across
month ends, leap days and century years; and a changelog refused whose releases are not each
later than the one below, as Debian wants, or whose heading is of another form or names a day
the calendar does not have."""
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "cmake"))
import changelog  # noqa: E402

TIMES = [
    ("1970-01-01", 0, "Thu, 01 Jan 1970 00:00:00"),
    ("1970-03-01", 5097600, "Sun, 01 Mar 1970 00:00:00"),
    ("1999-12-31", 946598400, "Fri, 31 Dec 1999 00:00:00"),
    ("2000-02-29", 951782400, "Tue, 29 Feb 2000 00:00:00"),
    ("2000-03-01", 951868800, "Wed, 01 Mar 2000 00:00:00"),
    ("2024-01-09", 1704758400, "Tue, 09 Jan 2024 00:00:00"),
    ("2026-12-13", 1797120000, "Sun, 13 Dec 2026 00:00:00"),
    ("2026-12-13 18:05", 1797185100, "Sun, 13 Dec 2026 18:05:00"),
    ("2026-12-13 9:30", 1797154200, "Sun, 13 Dec 2026 09:30:00"),
    ("2100-03-01", 4107542400, "Mon, 01 Mar 2100 00:00:00"),
]

# Changelogs that cannot be released, each with what the refusal says.
REFUSED = [
    ("## 1.2.0 (2026-12-13)\n\n- Second\n\n## 1.1.0 (2026-12-13)\n\n- First\n",
     "## 1.1.0 (2026-12-13) is not earlier than the release above it"),
    ("## 1.2.0 (2026-12-12 23:59)\n\n- Second\n\n## 1.1.0 (2026-12-13)\n\n- First\n",
     "## 1.1.0 (2026-12-13) is not earlier than the release above it"),
    ("## 1.2.0 2026-12-13\n\n- First\n",
     "a release's heading reads ## <version> (<date>) or ## <version> (<date> <hh:mm>): "
     "## 1.2.0 2026-12-13"),
    ("## 1.2.0 (2026-02-29)\n\n- First\n", "## 1.2.0 (2026-02-29): day is out of range for month"),
]


class ReleaseDates(unittest.TestCase):
    def test_seconds_and_debian_stamp(self):
        for when, seconds, stamp in TIMES:
            with self.subTest(when):
                release = changelog.Release("1.0.0", when)
                self.assertEqual(release.epoch, seconds)
                entry = changelog.debian_changelog([release], "Some One <one@example.org>")
                self.assertIn(f"\n -- Some One <one@example.org>  {stamp} +0000\n\n", entry)

    def test_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "CHANGELOG.md"
            for text, reason in REFUSED:
                with self.subTest(reason):
                    path.write_text(text, encoding="utf-8")
                    with self.assertRaises(changelog.Refused) as refusal:
                        changelog.read_releases(path)
                    self.assertIn(reason, str(refusal.exception))


if __name__ == "__main__":
    unittest.main()
