#!/usr/bin/env python3
"""The bytes the terminal front-end sends, run by hand (see bench/README.md).

    bench/term_bytes.py [--kegwise PATH]

Kegwise is started on the test player MARKS (ten games, the clock standing
still) in an 80 x 25 tmux pane whose output is recorded with pipe-pane. For
each colour depth (8 colours: TERM=screen; 256: TERM=tmux-256color; 24-bit:
the same with COLORTERM=truecolor) it prints the bytes of the first screen,
of one page change (ROLL DOWN), of the list scrolled by one game (UP at the
page's top), of a full redraw (the pane resized) and, for each, how many
colour sequences were sent. The full redraw is set beside the least that
paints the same screen with every colour (`least_bytes`: the cells as the
pane holds them, read with capture-pane -e). Only Python's standard library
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


CSI = re.compile(r"\x1b\[([0-9;]*)m")


def pane_cells(captured):
    """The pane's rows as lists of (character, foreground, background), the
    colours as the SGR parameters that set them (None: the default), from
    capture-pane -e -p -N output."""
    rows = []
    fg = bg = None
    for line in captured.split("\n"):
        row, i = [], 0
        while i < len(line):
            m = CSI.match(line, i)
            if not m:
                row.append((line[i], fg, bg))
                i += 1
                continue
            params = [p for p in m.group(1).split(";")] if m.group(1) else ["0"]
            k = 0
            while k < len(params):
                n = int(params[k] or 0)
                if n in (38, 48):
                    size = 3 if params[k + 1] == "5" else 5
                    value = ";".join(params[k:k + size])
                    if n == 38:
                        fg = value
                    else:
                        bg = value
                    k += size
                    continue
                if n == 0:
                    fg = bg = None
                elif 30 <= n <= 37 or 90 <= n <= 97:
                    fg = str(n)
                elif 40 <= n <= 47 or 100 <= n <= 107:
                    bg = str(n)
                elif n == 39:
                    fg = None
                elif n == 49:
                    bg = None
                k += 1
            i = m.end()
        rows.append(row)
    return rows


def least_bytes(rows):
    """The fewest bytes that paint `rows` from an unknown state: a move home and
    one SGR that resets every attribute and sets both colours, then each row
    after a CR LF, with an SGR where a colour changes (only the colours that
    change, both in one CSI; a blank's foreground is never needed) and each
    character in UTF-8."""
    total = len("\x1b[H")
    fg = bg = "unknown"
    for r, row in enumerate(rows):
        if r:
            total += 2
        for c, (ch, cfg, cbg) in enumerate(row):
            blank = ch == " "
            want_fg = cfg if not blank else fg
            if blank and cbg != bg:  # the next written cell's foreground goes with the background
                ahead = next((f for h, f, b in row[c:] if h != " " or b != cbg), None)
                nxt = next(((h, f, b) for h, f, b in row[c:] if h != " " or b != cbg), None)
                if nxt is not None and nxt[0] != " " and nxt[2] == cbg:
                    want_fg = ahead
            params = []
            if fg == "unknown":
                params.append("0")
            if want_fg != fg and want_fg is not None:
                params.append(want_fg)
            if cbg != bg and cbg is not None:
                params.append(cbg)
            if params:
                total += len("\x1b[m") + len(";".join(params))
                fg, bg = want_fg, cbg
            total += len(ch.encode("utf-8"))
    return total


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
        least = least_bytes(pane_cells(tmux(sock, "capture-pane", "-e", "-p", "-N", "-t", "b")))
        data = open(record, "rb").read()
        names = ["first screen"] + [n for n, _ in steps]
        for i, name in enumerate(names):
            part = data[(marks[i - 1] if i else 0):marks[i]]
            if name not in ("back", "choice moved"):
                figures.append((name, len(part), len(SGR.findall(part)), least if name == "full redraw" else 0))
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
            for name, size, sgrs, least in measure(os.path.abspath(args.kegwise), home, term, colorterm):
                beside = "   %.2fx the least (%d bytes), goal <= 1.2x" % (size / least, least) if least else ""
                print("%-12s %-15s %7d bytes %5d colour sequences%s" % (label, name, size, sgrs, beside))
    finally:
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    main()
