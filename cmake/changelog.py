#!/usr/bin/env python3
# SPDX-FileCopyrightText: The kyoso developers
# SPDX-License-Identifier: MIT
"""Reads the releases out of CHANGELOG.md for the configure (changelog.cmake).

    changelog.py CHANGELOG VERSION MAINTAINER

Prints one JSON object of the values changelog.cmake sets, or says on the standard error why the
changelog cannot be released as VERSION and ends with status 1.
"""
import datetime
import email.utils
import json
import re
import sys
import textwrap
from xml.sax.saxutils import escape

HEADING = re.compile(r"## ([0-9.]+) \(([0-9]+-[0-9]+-[0-9]+(?: [0-9]+:[0-9]+)?)\)")
CONTINUED = re.compile(r"  +(.*)")


class Refused(Exception):
    pass


class Release:
    """A release of `version` made `when`: a year-month-day, with an hour:minute in UTC after it
    or at midnight UTC without."""

    def __init__(self, version, when):
        self.version = version
        self.date = when.split(" ")[0]
        self.time = datetime.datetime.strptime(
            when, "%Y-%m-%d %H:%M" if " " in when else "%Y-%m-%d"
        ).replace(tzinfo=datetime.timezone.utc)
        self.items = []

    @property
    def epoch(self):
        """The release's time in seconds since 1970."""
        return int(self.time.timestamp())

    @property
    def stamp(self):
        """The release's time as a Debian changelog writes it."""
        return email.utils.format_datetime(self.time)


def read_releases(path):
    """The releases of the changelog at `path`, newest first, each with its items."""
    releases = []
    with open(path, encoding="utf-8") as changelog:
        for line in changelog:
            line = line.rstrip("\n")
            heading = HEADING.fullmatch(line)
            if heading:
                try:
                    release = Release(*heading.groups())
                except ValueError as error:
                    raise Refused(f"{path}: {line}: {error}") from None
                if releases and release.time >= releases[-1].time:
                    raise Refused(f"{path}: {line} is not earlier than the release above it")
                releases.append(release)
            elif line.startswith("##"):
                raise Refused(
                    f"{path}: a release's heading reads ## <version> (<date>) "
                    f"or ## <version> (<date> <hh:mm>): {line}"
                )
            elif releases and line.startswith("- "):
                releases[-1].items.append(line[2:])
            elif releases and releases[-1].items and (continued := CONTINUED.fullmatch(line)):
                releases[-1].items[-1] += " " + continued[1]
    return releases


def appstream_releases(releases):
    """Every release as AppStream <release> elements, indented for the metainfo."""
    xml = ""
    for release in releases:
        xml += (
            f'    <release version="{release.version}" date="{release.date}">\n'
            "      <description>\n        <ul>\n"
        )
        xml += "".join(f"          <li>{escape(item)}</li>\n" for item in release.items)
        xml += "        </ul>\n      </description>\n    </release>\n"
    return xml


def debian_item(item):
    """An item as a Debian changelog's bullet, in lines of at most 80 bytes and so of at most
    80 columns whatever the script: wrapped as bytes, one character for each."""
    as_bytes = re.sub(" +", " ", item).encode("utf-8").decode("latin-1")
    lines = textwrap.wrap(
        as_bytes, 80, initial_indent="  * ", subsequent_indent="    ",
        break_long_words=False, break_on_hyphens=False,
    )
    return "".join(line + "\n" for line in lines).encode("latin-1").decode("utf-8")


def debian_changelog(releases, maintainer):
    """Every release as an entry of a Debian changelog."""
    text = ""
    for release in releases:
        text += f"kyoso ({release.version}) unstable; urgency=medium\n\n"
        text += "".join(debian_item(item) for item in release.items)
        text += f"\n -- {maintainer}  {release.stamp}\n\n"
    return text


def main(path, version, maintainer):
    releases = read_releases(path)
    if not releases:
        raise Refused(f"{path} names no release")
    newest, first = releases[0], releases[-1]
    if newest.version != version:
        raise Refused(f"{path} ends at {newest.version}, but the project is {version}")
    years = f"{first.time.year}"
    if newest.time.year != first.time.year:
        years += f"-{newest.time.year}"
    values = {
        "RELEASE_DATE": newest.date,
        "RELEASE_EPOCH": str(newest.epoch),
        "RELEASE_YEARS": years,
        "RELEASES_XML": appstream_releases(releases),
        "DEBIAN_CHANGELOG": debian_changelog(releases, maintainer),
    }
    sys.stdout.buffer.write(json.dumps(values, ensure_ascii=False).encode("utf-8"))


if __name__ == "__main__":
    try:
        main(*sys.argv[1:])
    except Refused as refusal:
        print(refusal, file=sys.stderr)
        sys.exit(1)
