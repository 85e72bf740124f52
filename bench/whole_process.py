#!/usr/bin/env python3
"""Whole-process comparisons of Kegwise, run by hand (see bench/README.md).

    bench/whole_process.py [--kegwise PATH] [--runs N]

Each figure is the median, over N pairs of runs taken in turn (A B A B ...),
of A's time over B's (processor time, or wall time with --wall; the save's
and the window's figures are always wall time), so that a drift of the machine's speed touches
both sides alike. Players of 1, 100, 1000 and 10000 generated games are
written to a temporary Kegwise home, removed at the end. Each ratio is
printed beside its goal. Only Python's standard library, coreutils, CMake
(to build bench/bare_sdl_window) and Xvfb (for the window under X).
"""

import argparse
import fcntl
import os
import pty
import re
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time

SIZES = (1, 100, 1000, 10000)
CLOCK = "2026-12-20 10:00:00"


def game_line(i):
    """Game i: a date one day after the last, frames of strikes, spares and opens."""
    year, day = 1990 + i // 336, i % 336
    month, mday = day // 28 + 1, day % 28 + 1
    seed = i * 2654435761 & 0xFFFFFFFF
    balls = []
    for frame in range(12):
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        kind = seed % 3 if frame < 9 else 2  # the tenth open: no bonus balls
        if frame < 10:
            if kind == 0:
                balls += [10, 0, 0]
            elif kind == 1:
                first = seed % 10
                balls += [first, 10 - first, 1 if first == 7 else 0]
            else:
                first = seed % 10
                balls += [first, (seed >> 8) % (10 - first), 0]
        else:
            balls += [0, 0, 0]
    fields = [str(year), str(month), str(mday)] + [str(b) for b in balls]
    return ",".join(fields) + "," + ("game %d" % i).ljust(20) + "\r\n"


def make_home(root):
    os.makedirs(root, exist_ok=True)
    with open(os.path.join(root, "KWZ.cfg"), "wb") as f:
        f.write(b"DATADIR\tC:\\\r\nGRAPH\t0\r\n")
    for n in SIZES:
        with open(os.path.join(root, "G%d.kwz" % n), "w", newline="") as f:
            f.write("".join(game_line(i) for i in range(n)))


class Runner:
    def __init__(self, kegwise, home, runs, wall):
        self.kegwise, self.home, self.runs, self.wall = kegwise, home, runs, wall
        self.env = dict(os.environ, KEGWISE_HOME=home)
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"):
            self.env.pop(name, None)

    def once(self, argv, setup=None, wall=None):
        """Seconds of one run, its processor time (user and system, the
        process and its children) or with --wall (or wall=True) its wall
        time; `setup` runs before it, untimed."""
        if setup:
            setup()
        start = time.perf_counter()
        child = subprocess.Popen(argv, env=self.env, cwd=self.home, stdin=subprocess.DEVNULL,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, _, usage = os.wait4(child.pid, 0)
        child.returncode = 0
        elapsed = time.perf_counter() - start
        return elapsed if (self.wall if wall is None else wall) else usage.ru_utime + usage.ru_stime

    def ratio(self, a, b, a_setup=None, b_setup=None):
        """Median of A/B over paired runs, after one run of each not counted;
        the medians of A's and B's times (ms) are kept in self.last_ms."""
        self.once(a, a_setup)
        self.once(b, b_setup)
        pairs, times_a, times_b = [], [], []
        for _ in range(self.runs):
            ta = self.once(a, a_setup)
            tb = self.once(b, b_setup)
            pairs.append(ta / tb)
            times_a.append(ta)
            times_b.append(tb)
        self.last_ms = (statistics.median(times_a) * 1000, statistics.median(times_b) * 1000)
        return statistics.median(pairs)

    def kw(self, *args):
        return [self.kegwise, "--clock", CLOCK] + list(args)


def headless(runner, player, keys):
    return runner.kw("--keys", keys, player)


def one_cell_bytes(kegwise, home):
    """Bytes the terminal is sent for one tick of the game screen's clock
    that changes one cell (the second's last digit), the fewest seen, beside
    the least that shows it whatever another program wrote to the terminal
    since the last tick (a stray newline, an attribute left on): one absolute
    move to the cell in its shortest form (a 1 left out), one SGR that resets
    every attribute and sets the cell's two colours, and the digit."""
    env = dict(os.environ, KEGWISE_HOME=home, TERM="xterm-256color", COLORTERM="")
    for name in ("DISPLAY", "WAYLAND_DISPLAY"):
        env.pop(name, None)
    pid, fd = pty.fork()
    if pid == 0:
        os.execve(kegwise, [kegwise, "G1"], env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    chunks = []
    deadline = time.monotonic() + 4.5
    while time.monotonic() < deadline:
        ready, _, _ = select.select([fd], [], [], 0.05)
        if ready:
            try:
                chunks.append(os.read(fd, 65536))
            except OSError:
                break
    os.write(fd, b"\x1b")  # ESC: the game screen ends
    time.sleep(0.3)
    try:
        os.kill(pid, signal.SIGTERM)
    except ProcessLookupError:
        pass
    os.waitpid(pid, 0)
    os.close(fd)
    ticks = []
    for data in chunks[1:]:
        text = data.decode("utf-8", "replace")
        shown = re.sub(r"\x1b\[[0-9;?]*[ -/]*[@-~]", "", text)
        if len(re.findall(r"[0-9]", shown)) == 1 and len(shown.strip("\b")) == 1:
            ticks.append((len(data), least_one_cell(text)))
    ticks = [t for t in ticks if t[1]]
    return min(ticks) if ticks else None


def least_one_cell(tick):
    """The least bytes for the cell a tick wrote (its place from the tick's
    absolute move, its colours from its SGR); 0 when the tick says neither."""
    move = re.search(r"\x1b\[(\d*)(?:;(\d*))?H", tick)
    sgr = re.search(r"\x1b\[([0-9;]*)m", tick)
    if not move or not sgr:
        return 0
    row, col = int(move.group(1) or 1), int(move.group(2) or 1)
    cup = "\x1b[%s%sH" % ("" if row == 1 else row, "" if col == 1 else ";%d" % col)
    colours = re.sub(r"^0?;", "", sgr.group(1))  # the reset is counted once, below
    return len(cup) + len("\x1b[0;%sm" % colours) + 1


def first_present_ms(argv, env):
    """Milliseconds from just before the process is started to the return of
    its first present, as it reports it on standard error ("first present NS",
    the monotonic clock); None when it reports none. The process is ended
    then (a window stays open until it is closed)."""
    read_end, write_end = os.pipe()
    start = time.monotonic_ns()
    child = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=write_end)
    os.close(write_end)
    shown = None
    with os.fdopen(read_end, "rb") as err:
        for line in err:
            if line.startswith(b"first present "):
                shown = int(line.split()[2])
                break
        try:
            child.send_signal(signal.SIGTERM)
        except ProcessLookupError:
            pass
        child.wait()
    return (shown - start) / 1e6 if shown is not None else None


def bare_window_program(kegwise):
    """bench/bare_sdl_window, built in the build tree of the program (its
    target is built only when asked for); None when it cannot be had."""
    build = os.path.dirname(kegwise)
    path = os.path.join(build, "bare_sdl_window")
    if not os.access(path, os.X_OK):
        made = subprocess.run(["cmake", "--build", build, "--target", "kegwise_bare_sdl_window"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if made.returncode != 0:
            return None
    return path if os.access(path, os.X_OK) else None


class XServer:
    """An Xvfb of its own on a free display, ended at the end."""

    def __init__(self):
        self.display = None
        self.process = None
        if shutil.which("Xvfb") is None:
            return
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1920x1080x24",
                                         "-nolisten", "tcp"], pass_fds=(write_end,),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            number = numbers.readline().strip()
        if number:
            self.display = ":" + number

    def close(self):
        if self.process is not None:
            self.process.terminate()
            self.process.wait()


def window_figures(r, kegwise, row):
    """The window's first complete frame (the game screen of one game, the
    clock in it, at --scale 2) beside a bare SDL window's first present of
    the same size, under SDL's offscreen driver and under Xvfb."""
    bare = bare_window_program(kegwise)
    if bare is None:
        print("window first frame: no bench/bare_sdl_window (cmake --build BUILD --target kegwise_bare_sdl_window)")
        return
    xserver = XServer()
    try:
        drivers = [("offscreen", {"SDL_VIDEODRIVER": "offscreen"})]
        if xserver.display:
            drivers.append(("Xvfb", {"DISPLAY": xserver.display}))
        else:
            print("window first frame under X: no Xvfb")
        for name, extra in drivers:
            env = dict(r.env, KEGWISE_FIRST_PRESENT_TIME="1", **extra)
            window = r.kw("--window", "--scale", "2", "G1")
            first_present_ms(window, env)  # not counted: the fonts' kept copies are made
            first_present_ms([bare], env)
            pairs, times_a, times_b = [], [], []
            for _ in range(r.runs):
                a = first_present_ms(window, env)
                b = first_present_ms([bare], env)
                if a is None or b is None:
                    continue
                pairs.append(a / b)
                times_a.append(a)
                times_b.append(b)
            if not pairs:
                print("window first frame (%s): no first present reported" % name)
                continue
            row("window first frame / bare SDL window's (%s, wall)" % name, statistics.median(pairs), 1.3,
                (statistics.median(times_a), statistics.median(times_b)))
    finally:
        xserver.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--kegwise", default=os.path.join(here, "..", "build", "kegwise"))
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("--wall", action="store_true",
                        help="compare wall times (default: processor times, steadier on a busy machine)")
    args = parser.parse_args()
    kegwise = os.path.abspath(args.kegwise)
    if not os.access(kegwise, os.X_OK):
        sys.exit("no program at %s: build it first, or give --kegwise" % kegwise)

    home = tempfile.mkdtemp(prefix="kegwise-bench-")
    try:
        make_home(home)
        r = Runner(kegwise, home, args.runs, args.wall)
        print("times compared: %s" % ("wall" if args.wall else "processor (user + system)"), flush=True)
        true = shutil.which("true")
        rows = []

        def row(figure, value, goal, ms=None):
            rows.append((figure, value, goal))
            times = "   (%.1f ms / %.1f ms)" % ms if ms else ""
            print("%-58s %7.2fx   goal <= %.1fx   %-4s%s" % (figure, value, goal, "ok" if value <= goal else "over",
                                                            times), flush=True)

        # The floor: one game's commands beside a bare process.
        for name, argv in (("--stats", r.kw("--stats", "G1")), ("--sheet", r.kw("--sheet", "G1")),
                           ("--report", r.kw("--report", "G1")), ("--export", r.kw("--export", "G1")),
                           ("--version", [kegwise, "--version"])):
            row("1-game %s / %s" % (name, true), r.ratio(argv, [true]), 2.0, r.last_ms)

        # Cost flat in the games: 10000 (and 100, 1000) games beside one.
        commands = (("--sheet", lambda p: r.kw("--sheet", p)), ("--stats", lambda p: r.kw("--stats", p)),
                    ("--report", lambda p: r.kw("--report", p)),
                    ("--export", lambda p: r.kw("--export", p, "--format", "json")),
                    ("headless start", lambda p: headless(r, p, "{ESC}")))
        for name, make in commands:
            for n in (100, 1000):
                print("  (%s: %d games / 1 game %.2fx)" % (name, n, r.ratio(make("G%d" % n), make("G1"))), flush=True)
            row("%s: 10000 games / 1 game" % name, r.ratio(make("G10000"), make("G1")), 1.5, r.last_ms)

        # The importer beside a plain save of the same games (a start, the
        # sort by date and its save, the end).
        csv = os.path.join(home, "g10000.csv")
        with open(csv, "wb") as f:
            subprocess.run(r.kw("--export", "G10000"), env=r.env, stdout=f, check=True)

        def no_imported():
            for suffix in (".kwz", ".prn"):
                path = os.path.join(home, "IMP" + suffix)
                if os.path.exists(path):
                    os.remove(path)
            subprocess.run(r.kw("--stats", "G1"), env=r.env, stdout=subprocess.DEVNULL)

        row("--import of 10000 rows / a save of the same games",
            r.ratio(r.kw("--import", csv, "IMP"), headless(r, "G10000", "S{ESC}"), a_setup=no_imported), 1.2, r.last_ms)

        # --png beside --stats, one game.
        png = os.path.join(home, "shot.png")
        row("--png of one game / --stats of one game",
            r.ratio(r.kw("--keys", "{ESC}", "--png", png, "G1"), r.kw("--stats", "G1")), 2.0, r.last_ms)

        # The terminal: bytes for a one-cell change beside the least.
        figure = one_cell_bytes(kegwise, home)
        if figure:
            rows.append(("terminal bytes, one-cell change / minimal", figure[0] / figure[1], 1.3))
            print("%-58s %7.2fx   goal <= 1.3x   %s   (%d bytes, least %d)" % (
                "terminal bytes, one-cell change / minimal", figure[0] / figure[1],
                "ok" if figure[0] / figure[1] <= 1.3 else "over", figure[0], figure[1]), flush=True)
        else:
            print("terminal bytes, one-cell change: no clock tick seen", flush=True)

        # The save of 10000 games (sort by date and save, less a start and
        # end without them) beside cp of its three files and their fsync.
        start_end = headless(r, "G10000", "{ESC}")
        save = headless(r, "G10000", "S{ESC}")
        copies = os.path.join(home, "copies")
        os.makedirs(copies, exist_ok=True)
        r.once(save)  # the files as a save leaves them
        files = sorted(os.path.join(home, name) for name in os.listdir(home)
                       if name.upper() in ("G10000.KWZ", "G10000.PRN", "PLAYER.DAT"))
        copied = [os.path.join(copies, os.path.basename(f)) for f in files]
        cp_sync = ["sh", "-c", 'cp "$@" "%s" && sync %s' % (copies, " ".join("'%s'" % c for c in copied)), "sh"] + files
        saves, copies_t = [], []
        for _ in range(args.runs):  # wall times: the syncs wait for the disk
            saves.append(r.once(save, wall=True) - r.once(start_end, wall=True))
            copies_t.append(r.once(cp_sync, wall=True))
        ms = (statistics.median(saves) * 1000, statistics.median(copies_t) * 1000)
        row("save of 10000 games / cp + sync of the same bytes", ms[0] / ms[1], 1.3, ms)

        window_figures(r, kegwise, row)
    finally:
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    main()
