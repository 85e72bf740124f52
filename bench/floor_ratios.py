#!/usr/bin/env python3
"""Kegwise on 10000 games beside the floor of its kind, run by hand (see bench/README.md).

    bench/floor_ratios.py [--kegwise PATH] [--runs N] [--only WORD]

The floor is what a small C program must do for the same work
(bench/floor/, built here with the C compiler): `reader_floor` reads the
10000-game file with one read, takes the 39 numbers of every line and scores
each game; `sheet_floor` does the same and writes the sheet's bytes. Each
figure is the median, over N pairs of runs taken in turn (A B A B ...), of
Kegwise's processor time (user and system, the process and its children) over
the floor's, printed beside its goal:

- every read-only command (`--stats`, `--sheet`, `--report` as text, JSON
  and HTML, `--export` as CSV and JSON, a headless start and end) within
  1.5x the reader floor, and `--sheet` within 1.2x the sheet floor;
- `--import` of the 10000 exported rows, the entry of one game and its save,
  and the sort and its save, each within 2x the reader floor plus `cp` of
  the files the save leaves and `sync` of the copies;
- the peak memory of each of those commands within 2x the game file's size
  plus the peak of a bare process (`true`);
- idle: the wake-ups a second of the game screen left alone for a few
  seconds (the voluntary context switches of all its threads), in a
  pseudo-terminal and, with Xvfb installed, in the window: at most 1.

`--only WORD` runs the figures whose name holds WORD. Only Python's standard
library, a C compiler, coreutils and (for the window) Xvfb.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import whole_process  # noqa: E402  (the generated games, the X server)

CLOCK = whole_process.CLOCK
GAMES = 10000


def build_floors(into):
    cc = os.environ.get("CC", "cc")
    made = {}
    for name in ("reader_floor", "sheet_floor", "peak_memory"):
        out = os.path.join(into, name)
        subprocess.run([cc, "-O3", "-o", out, os.path.join(HERE, "floor", name + ".c")], check=True)
        made[name] = out
    return made


class Runner:
    def __init__(self, home, runs):
        self.home, self.runs = home, runs
        self.env = dict(os.environ, KEGWISE_HOME=home)
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"):
            self.env.pop(name, None)

    def once(self, argv, setup=None):
        """Processor seconds of one run; `setup` runs before it, untimed."""
        if setup:
            setup()
        child = subprocess.Popen(argv, env=self.env, cwd=self.home, stdin=subprocess.DEVNULL,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, _, usage = os.wait4(child.pid, 0)
        child.returncode = 0
        return usage.ru_utime + usage.ru_stime

    def peak_kb(self, argv, setup=None):
        """The peak memory (KB) of one run, started from bench/floor/peak_memory.c."""
        if setup:
            setup()
        done = subprocess.run([self.peak_memory] + argv, env=self.env, cwd=self.home, stdin=subprocess.DEVNULL,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        lines = [l for l in done.stderr.decode("utf-8", "replace").splitlines() if l.startswith("peak ")]
        return int(lines[-1].split()[1])

    def paired(self, a, b, a_setup=None, b_setup=None):
        """(median of A/B, median A ms, median B ms, A's peak KB) over paired runs, after one of each not counted."""
        self.once(a, a_setup)
        self.once(b, b_setup)
        pairs, ta, tb = [], [], []
        for _ in range(self.runs):
            a_s = self.once(a, a_setup)
            b_s = self.once(b, b_setup)
            pairs.append(a_s / b_s if b_s > 0 else float("inf"))
            ta.append(a_s)
            tb.append(b_s)
        peak = max(self.peak_kb(a, a_setup) for _ in range(3))
        return statistics.median(pairs), statistics.median(ta) * 1000, statistics.median(tb) * 1000, peak


def row(figure, value, goal, detail=""):
    print("%-60s %7.2fx   goal <= %.1fx   %-4s %s" % (figure, value, goal, "ok" if value <= goal else "over", detail),
          flush=True)


def wakes_a_second(pid, seconds):
    """Voluntary context switches a second of every thread of pid over `seconds`."""
    def count():
        total = 0
        for task in os.listdir("/proc/%d/task" % pid):
            try:
                with open("/proc/%d/task/%s/status" % (pid, task)) as f:
                    for line in f:
                        if line.startswith("voluntary_ctxt_switches:"):
                            total += int(line.split()[1])
            except OSError:
                pass
        return total
    before = count()
    time.sleep(seconds)
    return (count() - before) / seconds


def idle_terminal(kegwise, home, seconds):
    import pty
    env = dict(os.environ, KEGWISE_HOME=home, TERM="xterm-256color")
    for name in ("DISPLAY", "WAYLAND_DISPLAY"):
        env.pop(name, None)
    pid, fd = pty.fork()
    if pid == 0:
        os.execve(kegwise, [kegwise, "G1"], env)
    import fcntl
    import struct
    import termios
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    stop = time.monotonic() + 1.5  # the first screen drawn
    while time.monotonic() < stop:
        drain(fd, 0.05)
    reader = DrainThread(fd)
    try:
        return wakes_a_second(pid, seconds)
    finally:
        reader.stop()
        import signal
        os.kill(pid, signal.SIGTERM)
        os.waitpid(pid, 0)
        os.close(fd)


def drain(fd, timeout):
    import select
    ready, _, _ = select.select([fd], [], [], timeout)
    if ready:
        try:
            os.read(fd, 65536)
        except OSError:
            pass


class DrainThread:
    """Reads what the program writes to its terminal, so it never blocks on a full one."""

    def __init__(self, fd):
        import threading
        self.fd, self.running = fd, True
        self.thread = threading.Thread(target=self.run, daemon=True)
        self.thread.start()

    def run(self):
        while self.running:
            drain(self.fd, 0.2)

    def stop(self):
        self.running = False
        self.thread.join()


def idle_window(kegwise, home, seconds):
    if shutil.which("Xvfb") is None:
        return None
    xserver = whole_process.XServer()
    try:
        if not xserver.display:
            return None
        env = dict(os.environ, KEGWISE_HOME=home, DISPLAY=xserver.display)
        child = subprocess.Popen([kegwise, "--window", "G1"], env=env, stdin=subprocess.DEVNULL,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            time.sleep(2.0)  # the window shown
            return wakes_a_second(child.pid, seconds)
        finally:
            child.terminate()
            child.wait()
    finally:
        xserver.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--kegwise", default=os.path.join(HERE, "..", "build", "kegwise"))
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("--only", default="")
    parser.add_argument("--idle-seconds", type=float, default=4.0)
    args = parser.parse_args()
    kegwise = os.path.abspath(args.kegwise)
    if not os.access(kegwise, os.X_OK):
        sys.exit("no program at %s: build it first, or give --kegwise" % kegwise)

    home = tempfile.mkdtemp(prefix="kegwise-floor-")
    try:
        with open(os.path.join(home, "KWZ.cfg"), "wb") as f:
            f.write(b"DATADIR\tC:\\\r\nGRAPH\t0\r\n")
        game_file = os.path.join(home, "G%d.kwz" % GAMES)
        with open(game_file, "w", newline="") as f:
            f.write("".join(whole_process.game_line(i) for i in range(GAMES)))
        with open(os.path.join(home, "G1.kwz"), "w", newline="") as f:
            f.write(whole_process.game_line(0))
        floors = build_floors(home)
        r = Runner(home, args.runs)
        r.peak_memory = floors["peak_memory"]
        kw = lambda *a: [kegwise, "--clock", CLOCK] + list(a)  # noqa: E731
        reader = [floors["reader_floor"], game_file]
        file_kb = os.path.getsize(game_file) / 1024
        bare_kb = max(r.peak_kb([shutil.which("true")]) for _ in range(5))
        peaks = []
        wanted = lambda name: args.only in name  # noqa: E731
        print("processor time (user + system), %d paired runs; %d games, the game file %.0f KB" % (
            args.runs, GAMES, file_kb), flush=True)

        player = "G%d" % GAMES
        read_only = (
            ("--stats", kw("--stats", player)),
            ("--sheet", kw("--sheet", player)),
            ("--report (text)", kw("--report", player)),
            ("--report --format json", kw("--report", player, "--format", "json")),
            ("--report --format html", kw("--report", player, "--format", "html")),
            ("--export (CSV)", kw("--export", player)),
            ("--export --format json", kw("--export", player, "--format", "json")),
            ("headless start and end", kw("--keys", "{ESC}", player)),
        )
        for name, argv in read_only:
            if not wanted(name):
                continue
            ratio, a_ms, b_ms, peak = r.paired(argv, reader)
            row("%s / reader floor" % name, ratio, 1.5, "(%.1f ms / %.1f ms)" % (a_ms, b_ms))
            peaks.append((name, peak))
            if name == "--sheet":
                sheet = [floors["sheet_floor"], game_file, player]
                ratio, a_ms, b_ms, _ = r.paired(argv, sheet)
                row("--sheet / sheet floor", ratio, 1.2, "(%.1f ms / %.1f ms)" % (a_ms, b_ms))

        # The writers: each beside the reader floor, cp of the files the
        # command leaves and sync of the copies.
        csv = os.path.join(home, "g.csv")
        with open(csv, "wb") as f:
            subprocess.run(kw("--export", player), env=r.env, stdout=f, check=True)
        original = os.path.join(home, "original.kwz")
        shutil.copy(game_file, original)
        copies = os.path.join(home, "copies")
        os.makedirs(copies, exist_ok=True)

        def fresh_games():
            shutil.copy(original, game_file)

        def no_imported():
            for suffix in (".kwz", ".prn"):
                path = os.path.join(home, "IMP" + suffix)
                if os.path.exists(path):
                    os.remove(path)

        def left_files(stem):
            return sorted(os.path.join(home, n) for n in os.listdir(home)
                          if n.upper() in (stem + ".KWZ", stem + ".PRN", "PLAYER.DAT"))

        def floor_and_copy(stem):
            files = left_files(stem)
            copied = " ".join("'%s'" % os.path.join(copies, os.path.basename(f)) for f in files)
            return ["sh", "-c", '"$0" "$1" >/dev/null && shift && cp "$@" "%s" && sync %s' % (copies, copied),
                    floors["reader_floor"], game_file] + files

        writers = (
            ("--import of 10000 rows", kw("--import", csv, "IMP"), no_imported, "IMP"),
            ("entry of one game and its save", kw("--keys", "N{RET}{RET}{RET}xxxxxxxxxxxx{RET}{ESC}", player),
             fresh_games, player),
            ("sort and its save", kw("--keys", "S{ESC}", player), fresh_games, player),
        )
        for name, argv, setup, stem in writers:
            if not wanted(name):
                continue
            r.once(argv, setup)  # the files the command leaves, for the copy beside it
            ratio, a_ms, b_ms, peak = r.paired(argv, floor_and_copy(stem), a_setup=setup)
            row("%s / reader floor + cp + sync" % name, ratio, 2.0, "(%.1f ms / %.1f ms)" % (a_ms, b_ms))
            peaks.append((name, peak))
        fresh_games()

        limit_kb = 2 * file_kb + bare_kb
        for name, peak in peaks:
            row("peak memory, %s / (2 x file + bare)" % name, peak / limit_kb, 1.0,
                "(%.2f MB / %.2f MB)" % (peak / 1024, limit_kb / 1024))

        if wanted("idle"):
            wakes = idle_terminal(kegwise, home, args.idle_seconds)
            row("idle terminal, wake-ups a second", wakes, 1.0)
            wakes = idle_window(kegwise, home, args.idle_seconds)
            if wakes is None:
                print("idle window: no Xvfb", flush=True)
            else:
                row("idle window, wake-ups a second", wakes, 1.0)
    finally:
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    main()
