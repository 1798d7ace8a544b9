#!/usr/bin/python3
# SPDX-FileCopyrightText: The kyoso developers
# SPDX-License-Identifier: MIT
"""orca_rounds.py: a blind player's two rounds of kyoso under Orca, the screen reader, judged by
what Orca would have said. The game runs in its window or on its page in Chromium or Firefox ESR,
on a private desktop (private_desktop.py) with Orca (run_orca.py); the player presses the Space
bar for real (xdotool), on whichever button has the focus; before the first round it picks the
runner of lane 3 to cheer for (in the window by the key 3). A round fails when
- anything is said between the press of 「ど　ん」 and the race's end but Orca's echo of the key;
- at the race's end, a place with its runner, as the result boxes show them ("１着 8番 シロネコ"),
  is not said, or said more than once before the next press;
- the pick is not said, or said more than once, as it is made and, where the runner came, at the
  first race's end.
Prints what was said as the game came up and in each round, with times from the round's first
press, the presses and the race's end among them, then what was wrong.

Usage: orca_rounds.py window KYOSO LAYOUT.json
       orca_rounds.py chromium|firefox SITE KYOSO.cjs
LAYOUT.json is the layout as the build writes it; for the page, the layout comes from the game's
module for Node (KYOSO.cjs), run by $KYOSO_NODE or node. SITE, the built page, is served with the
tests' entry (tests/web/serve_test.py), whose races the address scripts: each takes some 5 s. The
window's draws are seeded by the clock: a race takes some 15 to 25 s.
With KYOSO_SCREEN_READER_KEEP=FOLDER, the run's folder is kept there, with Orca's debugging log:
what it heard on the bus and why it spoke.
"""
import fcntl
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # the harness's modules below leave nothing in the source tree
from private_desktop import GaveUp, PrivateDesktop
from speech_log import judge, judge_coming_up, read_stream, transcript

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
ROUNDS = 2
# Each runner's stride, lane by lane (tests/web/page/harness.mjs): lanes 2, 5 and 8 dash and
# arrive together in lane order, the others some ticks later.
DRAWS = "0.85,0.95,0.85,0.85,0.95,0.85,0.85,0.95"


def read_layout(front_end, layout):
    """The layout, from the file the build writes or, for the page, from the module for Node."""
    if front_end == "window":
        with open(layout, encoding="utf-8") as layout_json:
            return json.load(layout_json)
    script = ("import { loadKyoso } from %s;\n"
              "process.stdout.write((await loadKyoso(%s)).layoutJson());" % (
                  json.dumps(os.path.join(SOURCE, "web", "load_kyoso.mjs")),
                  json.dumps(os.path.abspath(layout))))
    return json.loads(subprocess.run([os.environ.get("KYOSO_NODE", "node"), "--input-type=module",
                                      "-e", script], capture_output=True, text=True,
                                     check=True).stdout)


class FrontEnd:
    """How to start the game on the desktop, and how it shows on the accessibility bus."""

    def __init__(self, name, program, layout, desktop):
        self.name = name
        self.caption = layout["WindowCaption"]
        self.desktop = desktop
        if name == "window":
            self.application = self.caption
            self.command = [program]
            self.env = {"QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}
            return
        self.url = self.serve(program) + "?draws=" + DRAWS
        profile = desktop.path("profile")
        os.makedirs(profile)
        if name == "chromium":
            self.application = "Chromium"
            # Chromium offers to translate a page whose language is not the desktop's, and Orca
            # reads the offer out.
            os.makedirs(os.path.join(profile, "Default"))
            with open(os.path.join(profile, "Default", "Preferences"), "w") as preferences:
                json.dump({"translate": {"enabled": False}}, preferences)
            self.command = ["chromium", "--user-data-dir=" + profile, "--no-first-run",
                            "--no-default-browser-check", "--password-store=basic",
                            "--disable-background-networking", "--disable-component-update",
                            "--disable-sync", "--disable-gpu", "--force-renderer-accessibility",
                            "--test-type", self.url]
            if os.geteuid() == 0:
                self.command.insert(1, "--no-sandbox")
            self.env = {"ACCESSIBILITY_ENABLED": "1"}
        else:
            self.application = "Firefox"
            # No first-run pages, offers or new tab loaded behind the page: Orca reads out what
            # loads.
            prefs = {
                "browser.shell.checkDefaultBrowser": False,
                "browser.startup.homepage_override.mstone": "ignore",
                "startup.homepage_welcome_url": "",
                "startup.homepage_welcome_url.additional": "",
                "browser.aboutwelcome.enabled": False,
                "datareporting.policy.dataSubmissionEnabled": False,
                "toolkit.telemetry.reportingpolicy.firstRun": False,
                "browser.translations.enable": False,
                "browser.translations.automaticallyPopup": False,
                "browser.newtab.preload": False,
                "browser.sessionstore.resume_from_crash": False,
                "browser.uitour.enabled": False,
            }
            with open(os.path.join(profile, "user.js"), "w") as user:
                user.writelines("user_pref(%s, %s);\n" % (json.dumps(k), json.dumps(v))
                                for k, v in prefs.items())
            self.command = ["firefox-esr", "--no-remote", "--new-instance", "--profile", profile,
                            self.url]
            self.env = {"GNOME_ACCESSIBILITY": "1"}

    def serve(self, site):
        """Serves the page with the tests' entry on a free port: its address."""
        self.desktop.spawn("server", [sys.executable, os.path.join(
            SOURCE, "tests", "web", "serve_test.py"), site], env={"PYTHONUNBUFFERED": "1"})
        self.desktop.wait_for("the page's server", lambda: "http://" in self.desktop.output(
            "server"), 30)
        return self.desktop.output("server").split()[-1]

    def start(self):
        self.desktop.spawn(self.name, self.command, env=self.env)


def main():
    front_end, program, layout_source = sys.argv[1:4]
    layout = read_layout(front_end, layout_source)
    one_screen_reader_at_a_time()
    keep = os.environ.get("KYOSO_SCREEN_READER_KEEP")
    folder = tempfile.mkdtemp(prefix="kyoso-orca-")
    desktop = PrivateDesktop(folder)
    failed = True
    try:
        desktop.start()
        speech = desktop.path("speech.log")
        orca = [sys.executable, os.path.join(HERE, "run_orca.py"), desktop.path("orca-prefs"),
                speech] + ([desktop.path("orca-debug.log")] if keep else [])
        desktop.spawn("orca", orca)
        desktop.wait_for("Orca to start", lambda: os.path.exists(speech) and
                         os.path.getsize(speech) > 0, 60)
        # The harness reads the bus of the private desktop: its client library finds the bus as
        # it is first imported.
        os.environ.update(desktop.env)
        from game_on_bus import Player

        game = FrontEnd(front_end, program, layout, desktop)
        player = Player(game, layout, desktop, speech)
        failed = play(player, front_end)
    except GaveUp as error:
        print("FAIL: " + str(error))
    finally:
        desktop.close()
        if keep:
            os.makedirs(keep, exist_ok=True)
            shutil.copytree(folder, os.path.join(keep, front_end), dirs_exist_ok=True,
                            ignore=shutil.ignore_patterns("home", "runtime", "cache", "profile"))
        shutil.rmtree(folder, ignore_errors=True)
    sys.exit(1 if failed else 0)


def one_screen_reader_at_a_time():
    """Waits until no other run of this harness has Orca speaking on this machine, whichever
    build's tests started it, and holds it so until this process ends: what is judged is when
    Orca speaks, and two at once would each slow the other down."""
    lock = os.open(os.path.join(tempfile.gettempdir(), "kyoso-screen-reader.lock"),
                   os.O_RDONLY | os.O_CREAT, 0o666)
    fcntl.flock(lock, fcntl.LOCK_EX)


def play(player, front_end):
    """Plays the rounds and prints them, with what was wrong; whether anything was."""
    try:
        player.front_end.start()
        player.play(ROUNDS)
    finally:
        stream = read_stream(player.speech)
        first = player.presses[0][0] if player.presses else float("inf")
        print("%s: what Orca said as the game came up\n%s" %
              (front_end, transcript(stream, player.marks, player.started, first)))
        wrong = judge_coming_up(stream, player.places)
        print("\n".join("FAIL: coming up: " + w for w in wrong) or "ok")
        print()
        for round_ in (r for r in player.rounds if r.presses):
            following = player.presses[round_.first_press + len(round_.presses):]
            print("%s, round %d: what Orca said from the round's first press\n%s" % (
                front_end, round_.number, transcript(
                    stream, player.marks, round_.presses[0][0],
                    following[0][0] if following else float("inf"))))
            if round_.places is not None:
                round_.wrong = judge(round_, stream, 1, player.again)
                print("\n".join("FAIL: round %d: %s" % (round_.number, w)
                                 for w in round_.wrong) or "ok")
            print()
    failed = [r for r in player.rounds if r.wrong]
    print("%s: %d rounds, %d failed%s" % (front_end, len(player.rounds), len(failed),
                                          "; and as it came up" if wrong else ""))
    return bool(failed or wrong)


if __name__ == "__main__":
    main()
