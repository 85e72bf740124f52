#!/usr/bin/env python3
"""The bytes the terminal front-end sends, run by hand (see bench/README.md).

    bench/term_bytes.py [--kegwise PATH]

Kegwise is started on the test player MARKS (ten games, the clock standing
still) in an 80 x 25 tmux pane whose output is recorded with pipe-pane. For
each colour depth (8 colours: TERM=screen; 256: TERM=tmux-256color; 24-bit:
the same with COLORTERM=truecolor) it prints the bytes of the first screen,
of one page change (ROLL DOWN), of the list scrolled by one game (UP at the
page's top), of a full redraw (the pane resized) and, for each, how many
colour sequences were sent. Only Python's standard library
and tmux.
"""

import argparse
import os
import re
import shutil
import subprocess
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
SGR = re.compile(rb"\x1b\[[0-9;]*m")


def tmux(sock, *args):
    return subprocess.run(["tmux", "-u", "-f", "/dev/null", "-L", sock, *args],
                          capture_output=True, text=True, env=dict(os.environ, LANG="C.UTF-8")).stdout


def settle(path, floor=0, quiet=0.4, limit=5.0):
    """Waits until the recording has grown past `floor` and then not grown for `quiet` seconds."""
    start, last, size = time.time(), time.time(), -1
    while time.time() - start < limit and not (os.path.exists(path) and os.path.getsize(path) > floor):
        time.sleep(0.05)
    while time.time() - start < limit:
        now = os.path.getsize(path) if os.path.exists(path) else 0
        if now != size:
            size, last = now, time.time()
        elif time.time() - last >= quiet:
            break
        time.sleep(0.05)
    return size


def measure(kegwise, home, term, colorterm):
    sock = "kegwise-bytes-%d-%s" % (os.getpid(), term + colorterm)
    record = os.path.join(home, "record.bin")
    if os.path.exists(record):
        os.remove(record)
    env = "env %s TERM=%s KEGWISE_HOME=%s" % ("COLORTERM=" + colorterm if colorterm else "-u COLORTERM", term, home)
    cmd = "%s %s --lang ja --clock '2026-12-20 10:00:00' MARKS; sleep 60" % (env, kegwise)
    tmux(sock, "new-session", "-d", "-x", "80", "-y", "25", "-s", "b", "sh -c 'sleep 0.5; exec %s'" % cmd.replace("'", "'\\''"))
    tmux(sock, "pipe-pane", "-o", "-t", "b", "cat >> %s" % record)
    figures = []
    try:
        marks = [settle(record, limit=8.0)]
        # The list starts on its last page with the last game chosen; five Ups
        # move the choice to the page's top, the sixth scrolls the list by a game.
        steps = [("page change", [["send-keys", "-t", "b", "PPage"]]),
                 ("back", [["send-keys", "-t", "b", "NPage"]]),
                 ("choice moved", [["send-keys", "-t", "b", "Up"]] * 5),
                 ("one-game scroll", [["send-keys", "-t", "b", "Up"]]),
                 ("full redraw", [["resize-window", "-t", "b", "-x", "80", "-y", "26"]])]
        for _, keys in steps:
            for step in keys:
                tmux(sock, *step)
                time.sleep(0.15)
            marks.append(settle(record, marks[-1]))
        data = open(record, "rb").read()
        names = ["first screen"] + [n for n, _ in steps]
        for i, name in enumerate(names):
            part = data[(marks[i - 1] if i else 0):marks[i]]
            if name not in ("back", "choice moved"):
                figures.append((name, len(part), len(SGR.findall(part))))
    finally:
        tmux(sock, "kill-server")
    return figures


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--kegwise", default=os.path.join(ROOT, "build", "kegwise"))
    args = ap.parse_args()
    home = tempfile.mkdtemp(prefix="kegwise-bytes-")
    try:
        with open(os.path.join(home, "KWZ.cfg"), "wb") as f:
            f.write(b"DATADIR\tC:\\\r\nGRAPH\t0\r\n")
        shutil.copy(os.path.join(ROOT, "tests", "data", "game_screen", "MARKS.kwz"), home)
        for label, term, colorterm in (("8 colours", "screen", ""), ("256 colours", "tmux-256color", ""),
                                       ("24-bit", "tmux-256color", "truecolor")):
            for name, size, sgrs in measure(os.path.abspath(args.kegwise), home, term, colorterm):
                print("%-12s %-13s %7d bytes %5d colour sequences" % (label, name, size, sgrs))
    finally:
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    main()
