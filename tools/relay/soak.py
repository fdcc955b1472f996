#!/usr/bin/env python3
"""Soak online play: seeded pairs of real games through the lossy relay.

Each run starts a listening game, a relay and a joining game on the loopback
address, all headless, the games at --speed K with a script that plays a whole
match, a rematch and QUIT. The relay drops, duplicates, reorders and delays the
game's messages from the run's seed. When both games have ended (or the run's
time limit has passed, when all its programs are killed) the two logs are read
and the run is judged:

  hang     a side whose match neither reached a result nor saw the opponent
           leave (neither log showed progress for --stall seconds, the run hit
           its time limit, or a game ran out of frames)
  split    the first "ball booked"/"ball figures" line where the two logs differ
           (or, for a match both sides finished, the first line only one has)
  one-way  one side booked the match's last ball and the other saw the opponent
           leave before it
  settle   a match whose stake was taken and that was settled other than once
  pay      a side whose panel or coins differ from what its booked balls give:
           the result the laws of cricket give the two totals (also when the
           opponent left after this side booked the last ball), the stake table
           (250 for the first match, 100 a rematch, back when the opponent left
           earlier), and the match coins (the user's runs off the bat, 2 a four,
           4 a six, 15 a wicket he took)

Every run prints one line; failing runs keep their folder (logs and data) under
--keep. The summary counts the runs of each kind; the exit status is 1 when any
run failed. Loopback only; every program started is ended before the script
ends, also on Ctrl-C.

  tools/relay/soak.py --build build --seeds 30 --drop 0.1 --duplicate 0.1
"""

import argparse
import os
import re
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time

START_COINS = 5000
STAKES = [250, 100, 100, 100]  # the first match, then each rematch
OVERS = 5

children = []  # every process started, ended on the way out


def end_all():
    for p in children:
        if p.poll() is None:
            try:
                os.killpg(p.pid, signal.SIGKILL)
            except OSError:
                pass
            p.wait()


def on_signal(signum, frame):
    end_all()
    sys.exit(130)


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def read_lines(path):
    try:
        with open(path, errors="replace") as f:
            return [l.rstrip("\n") for l in f]
    except OSError:
        return []


class LogWatch:
    """Follows a growing log and notes when it last showed progress: a booked
    ball, a result or a screen change."""

    PROGRESS = ("ball booked: ", "match completed: ", "switchState to ", "online innings: ")

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.rest = b""
        self.last = time.time()

    def poll(self):
        try:
            with open(self.path, "rb") as f:
                f.seek(self.offset)
                data = f.read()
        except OSError:
            return
        self.offset += len(data)
        lines = (self.rest + data).split(b"\n")
        self.rest = lines.pop()
        for l in lines:
            if l.startswith(tuple(p.encode() for p in self.PROGRESS)):
                self.last = time.time()


def saved_coins(data):
    try:
        with open(os.path.join(data, "user_stats_rms.bin"), "rb") as f:
            return struct.unpack("<i", f.read(4))[0]
    except (OSError, struct.error):
        return None


def start(argv, out, err=subprocess.DEVNULL):
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    p = subprocess.Popen(argv, stdout=out, stderr=err, stdin=subprocess.DEVNULL, env=env,
                         start_new_session=True)
    children.append(p)
    return p


def wait_for_line(path, pattern, seconds, proc):
    until = time.time() + seconds
    while time.time() < until:
        for l in read_lines(path):
            m = re.search(pattern, l)
            if m:
                return m
        if proc.poll() is not None:
            return None
        time.sleep(0.05)
    return None


BOOKED = re.compile(r"^ball booked: innings (\d+), over (\d+)\.(\d+), event (\d+), runs (-?\d+), "
                    r"out (\d+), wide (\d+), total (-?\d+)/(-?\d+)")
LEFT_TEXTS = ("Opponent Declared Win & Disconnected", "Opponent Disconnected",
              "You Are Disconnected From Multiplayer")


class Match:
    def __init__(self):
        self.lines = []  # "ball booked" and "ball figures" lines
        self.balls = []  # the parsed "ball booked" lines
        self.bats_first = None
        self.result = None  # the "match completed:" line of its result
        self.left = None  # the "match completed:" line of the opponent leaving
        self.stake = 0
        self.settlements = []  # the paid amounts
        self.earned = None  # the program's own "coins earned = N"


def matches_in(lines):
    """A side's matches, each closed by its result or by the opponent leaving."""
    out = [Match()]
    for l in lines:
        if l.startswith("script: "):
            continue
        m = out[-1]
        if l.startswith("ball booked: ") or l.startswith("ball figures: "):
            m.lines.append(l)
            b = BOOKED.match(l)
            if b:
                m.balls.append(tuple(int(x) for x in b.groups()))
        elif l.startswith("online innings: the user ") and m.bats_first is None:
            m.bats_first = "the user bats" in l
        elif l.startswith("online stake: ") and " taken, balance " in l:
            m.stake += int(re.search(r"online stake: (\d+)", l).group(1))
        elif l.startswith("online stake: settled "):
            m.settlements.append(int(re.search(r", paid (-?\d+)", l).group(1)))
        elif l.startswith("coins earned = "):
            m.earned = int(l[len("coins earned = "):])
        elif l.startswith("match completed: "):
            if any(t in l for t in LEFT_TEXTS):
                # The opponent leaving after a result closes nothing new.
                if not m.lines and not m.stake and len(out) > 1:
                    out[-2].left = l
                    continue
                m.left = l
                if m.lines or m.stake:
                    out.append(Match())
            else:
                m.result = l
                out.append(Match())
    if not out[-1].lines and not out[-1].stake and len(out) > 1:
        out.pop()
    return out


def innings_total(m, innings):
    last = None
    for b in m.balls:
        if b[0] == innings:
            last = b
    if last is None:
        return None
    return {"runs": last[7], "wickets": last[8], "balls": 6 * last[1] + last[2]}


def expected_outcome(m):
    """The result the booked balls give this side, by the laws: 'won', 'lost',
    'tied', or None (with why) when the balls do not end the match."""
    first, second = innings_total(m, 1), innings_total(m, 2)
    if first is None or second is None or m.bats_first is None:
        return None, "no second innings booked"
    if not (first["balls"] == 6 * OVERS or first["wickets"] == 10):
        return None, "first innings ended at %d balls, %d wickets" % (first["balls"],
                                                                      first["wickets"])
    chase_done = second["runs"] > first["runs"]
    if not (chase_done or second["balls"] == 6 * OVERS or second["wickets"] == 10):
        return None, "second innings not over: %d/%d in %d balls, target %d" % (
            second["runs"], second["wickets"], second["balls"], first["runs"] + 1)
    if second["runs"] == first["runs"]:
        return "tied", None
    first_won = first["runs"] > second["runs"]
    return ("won" if first_won == m.bats_first else "lost"), None


def match_coins(m):
    """Runs off the bat in the user's innings, 2 a four, 4 a six, 15 a wicket
    taken in the innings he bowled."""
    bat = 1 if m.bats_first else 2
    bowl = 2 if m.bats_first else 1
    runs = sum(b[4] for b in m.balls if b[0] == bat)
    fours = sum(1 for b in m.balls if b[0] == bat and b[4] == 4 and not b[5])
    sixes = sum(1 for b in m.balls if b[0] == bat and b[4] == 6 and not b[5])
    bowled = innings_total(m, bowl)
    wickets = bowled["wickets"] if bowled else 0
    return max(0, runs) + 2 * fours + 4 * sixes + 15 * max(0, wickets)


RESULT_TEXT = {"won": "You Won The Match", "lost": "You Lost The Match", "tied": "Match Tied"}


class Run:
    def __init__(self, seed, args, root):
        self.seed = seed
        self.args = args
        self.folder = os.path.join(root, "seed-%d" % seed)
        shutil.rmtree(self.folder, ignore_errors=True)
        os.makedirs(self.folder)
        self.logs = {s: os.path.join(self.folder, s + ".log") for s in ("host", "guest")}
        self.data = {s: os.path.join(self.folder, s) for s in ("host", "guest")}
        self.procs = {}
        self.watches = [LogWatch(self.logs[s]) for s in ("host", "guest")]
        self.started = None
        self.timed_out = False
        self.stalled = False
        self.failed_start = None

    def game(self, side, extra):
        os.makedirs(self.data[side], exist_ok=True)
        a = self.args
        seed = str(2 * self.seed + (1 if side == "host" else 2))
        argv = [os.path.join(a.build, "host", "cricket-desktop"), "--headless", "--data",
                self.data[side], "--log", self.logs[side], "--speed", str(a.speed), "--frames",
                str(a.frames), "--seed", seed, "--script", a.script] + extra
        return start(argv, subprocess.DEVNULL)

    def start(self):
        a = self.args
        self.started = time.time()
        for _ in range(3):
            port = free_port()
            host = self.game("host", ["--listen", str(port)])
            if wait_for_line(self.logs["host"], r"peer link: listening", 30, host):
                break
            host.kill()
            host.wait()
        else:
            self.failed_start = "the listening game never listened"
            return
        self.procs["host"] = host
        relay_log = open(os.path.join(self.folder, "relay.log"), "w")
        self.procs["relay"] = start(
            [os.path.join(a.build, "tools", "relay", "cricket-relay"), "--listen", "0", "--to",
             "127.0.0.1:%d" % port, "--seed", str(self.seed), "--drop", str(a.drop),
             "--duplicate", str(a.duplicate), "--reorder", str(a.reorder), "--delay",
             str(a.delay), "--pairs", "1"], subprocess.DEVNULL, relay_log)
        relay_log.close()
        m = wait_for_line(os.path.join(self.folder, "relay.log"), r"listening on 127\.0\.0\.1:(\d+)",
                          30, self.procs["relay"])
        if not m:
            self.failed_start = "the relay never listened"
            return
        self.procs["guest"] = self.game("guest", ["--join", "127.0.0.1:" + m.group(1)])

    def finished(self):
        if self.failed_start:
            return True
        games = [self.procs.get("host"), self.procs.get("guest")]
        if all(p is not None and p.poll() is not None for p in games):
            return True
        now = time.time()
        if now - self.started > self.args.timeout:
            self.timed_out = True
            return True
        for w in self.watches:
            w.poll()
        if now - max(w.last for w in self.watches) > self.args.stall:
            self.stalled = True
            return True
        return False

    def stop(self):
        # The games first, together, so neither logs the other leaving.
        for name in ("host", "guest", "relay"):
            p = self.procs.get(name)
            if p is not None and p.poll() is None:
                try:
                    os.killpg(p.pid, signal.SIGKILL)
                except OSError:
                    pass
        for p in self.procs.values():
            p.wait()

    def judge(self):
        """The run's faults (kind, text) and a one-line account of each side."""
        faults = []
        if self.failed_start:
            return [("start", self.failed_start)], ""
        sides = {s: read_lines(self.logs[s]) for s in ("host", "guest")}
        games = {s: matches_in(sides[s]) for s in sides}
        account = []
        for s in ("host", "guest"):
            ms = games[s]
            ended = any(l.startswith("host: the game ended") for l in sides[s])
            expected = START_COINS
            hung = False
            for i, m in enumerate(ms):
                if not (m.result or m.left):
                    last = [l for l in sides[s] if not l.startswith("script: ")][-3:]
                    faults.append(("hang", "%s: match %d has neither a result nor the opponent "
                                   "leaving after %d booked lines%s; last lines %r" %
                                   (s, i + 1, len(m.lines),
                                    " (time limit)" if self.timed_out else
                                    " (no progress for %.0f s)" % self.args.stall
                                    if self.stalled else
                                    "" if not ended else " (the game ended)", last)))
                    hung = True
                    continue
                if not m.stake:
                    continue
                if len(m.settlements) != 1:
                    faults.append(("settle", "%s: match %d settled %d times (%r)" %
                                   (s, i + 1, len(m.settlements), m.settlements)))
                stake = STAKES[min(i, len(STAKES) - 1)]
                if m.stake != stake:
                    faults.append(("pay", "%s: match %d took a stake of %d, not %d" %
                                   (s, i + 1, m.stake, stake)))
                outcome, why = expected_outcome(m)
                if m.result and outcome is None:
                    faults.append(("pay", "%s: match %d shows a result, but %s: %s" %
                                   (s, i + 1, why, m.result)))
                    continue
                if outcome is None:
                    # Left before this side booked the last ball: the stake comes
                    # back, unless its own link went.
                    if "You Are Disconnected" in m.left:
                        expected -= stake
                    continue
                # The balls end the match: it is paid by its result, also when the
                # opponent left before this side's panel showed it.
                if m.result and RESULT_TEXT[outcome] not in m.result:
                    faults.append(("pay", "%s: match %d: the totals say %s, the panel %r" %
                                   (s, i + 1, outcome, m.result)))
                paid = {"won": 2 * stake, "tied": stake, "lost": 0}[outcome]
                coins = match_coins(m)
                if m.earned is not None and m.earned != coins:
                    faults.append(("pay", "%s: match %d earned %d coins, the balls give %d" %
                                   (s, i + 1, m.earned, coins)))
                expected += paid - stake + coins
            coins = saved_coins(self.data[s])
            if coins is not None and coins != expected and not hung:
                faults.append(("pay", "%s: %d coins saved, the booked balls give %d" %
                               (s, coins, expected)))
            staked = [m for m in ms if m.stake]
            account.append("%s %d->%s coins, %d match(es) settled %s" % (
                s, START_COINS, coins, len(staked),
                "/".join(str(len(m.settlements)) for m in staked) + "x"))
        # The two sides' matches: the same balls, and a result on both or neither.
        for i in range(max(len(games["host"]), len(games["guest"]))):
            h = games["host"][i] if i < len(games["host"]) else Match()
            g = games["guest"][i] if i < len(games["guest"]) else Match()
            for k, (a, b) in enumerate(zip(h.lines, g.lines)):
                if a != b:
                    faults.append(("split", "match %d, line %d: host %r, guest %r" %
                                   (i + 1, k + 1, a, b)))
                    break
            else:
                if h.result and g.result and len(h.lines) != len(g.lines):
                    longer, name = (h, "host") if len(h.lines) > len(g.lines) else (g, "guest")
                    faults.append(("split", "match %d: only the %s books %r" %
                                   (i + 1, name, longer.lines[min(len(h.lines), len(g.lines))])))
            ends = [expected_outcome(x)[0] is not None for x in (h, g)]
            closed = [bool(x.result or x.left) for x in (h, g)]
            if all(closed) and ends[0] != ends[1]:
                faults.append(("one-way", "match %d: the %s booked the last ball, the other "
                               "side saw the opponent leave first: host %r, guest %r" %
                               (i + 1, "host" if ends[0] else "guest", h.result or h.left,
                                g.result or g.left)))
        return faults, "; ".join(account)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    source = os.path.dirname(os.path.dirname(here))
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                formatter_class=argparse.RawDescriptionHelpFormatter,
                                epilog=__doc__.split("\n\n", 1)[1])
    p.add_argument("--build", default=os.path.join(source, "build"),
                   help="the build folder with host/cricket-desktop and tools/relay/cricket-relay")
    p.add_argument("--seeds", type=int, default=10, help="how many runs (default 10)")
    p.add_argument("--first-seed", type=int, default=1, help="the first run's seed (default 1)")
    p.add_argument("--drop", type=float, default=0.10,
                   help="the relay's share of messages dropped (default 0.10)")
    p.add_argument("--duplicate", type=float, default=0.10,
                   help="the relay's share of messages sent twice (default 0.10)")
    p.add_argument("--reorder", type=float, default=0.10,
                   help="the relay's share of messages sent after the next (default 0.10)")
    p.add_argument("--delay", type=float, default=0.5,
                   help="the relay's longest hold of a message, in seconds (default 0.5)")
    p.add_argument("--speed", type=int, default=100, help="the games' --speed (default 100)")
    p.add_argument("--frames", type=int, default=2000000,
                   help="the games' --frames (default 2000000)")
    p.add_argument("--script", default=os.path.join(source, "tests", "e2e", "scripts",
                                                    "online_relay_match.txt"),
                   help="the script both games play (default: the relay runs' whole-match "
                   "script)")
    p.add_argument("--jobs", type=int, default=4, help="runs at once (default 4)")
    p.add_argument("--timeout", type=float, default=600,
                   help="a run's time limit in seconds (default 600): then it is a hang")
    p.add_argument("--stall", type=float, default=60,
                   help="seconds without a booked ball, a result or a screen change on "
                   "either side after which a run is a hang (default 60)")
    p.add_argument("--keep", default=None,
                   help="where failing runs keep their folders (default: a new /tmp folder)")
    a = p.parse_args()
    for name in ("host/cricket-desktop", "tools/relay/cricket-relay"):
        if not os.access(os.path.join(a.build, name), os.X_OK):
            p.error("no %s in %s (build first, or give --build)" % (name, a.build))
    if not 1 <= a.jobs <= 8 or a.seeds < 1:
        p.error("--jobs from 1 to 8 and --seeds from 1")

    signal.signal(signal.SIGINT, on_signal)
    signal.signal(signal.SIGTERM, on_signal)
    keep = a.keep or tempfile.mkdtemp(prefix="cricket-soak-")
    os.makedirs(keep, exist_ok=True)
    work = tempfile.mkdtemp(prefix="cricket-soak-runs-")
    print("soak: %d runs from seed %d, drop %.2f, duplicate %.2f, reorder %.2f, delay %.2f s, "
          "speed %d, %d at once" % (a.seeds, a.first_seed, a.drop, a.duplicate, a.reorder,
                                    a.delay, a.speed, a.jobs), flush=True)
    seeds = list(range(a.first_seed, a.first_seed + a.seeds))
    running, counts, failed = [], {}, 0
    try:
        while seeds or running:
            while seeds and len(running) < a.jobs:
                r = Run(seeds.pop(0), a, work)
                r.start()
                running.append(r)
            time.sleep(0.2)
            for r in [r for r in running if r.finished()]:
                running.remove(r)
                r.stop()
                faults, account = r.judge()
                took = time.time() - r.started
                kinds = sorted(set(k for k, _ in faults))
                for k in kinds:
                    counts[k] = counts.get(k, 0) + 1
                if faults:
                    failed += 1
                    dest = os.path.join(keep, os.path.basename(r.folder))
                    shutil.rmtree(dest, ignore_errors=True)
                    shutil.move(r.folder, dest)
                    print("seed %d: %s (%.0f s) %s; kept in %s" % (r.seed, ",".join(kinds), took,
                                                                 account, dest), flush=True)
                    for k, text in faults:
                        print("    %s: %s" % (k, text), flush=True)
                else:
                    shutil.rmtree(r.folder, ignore_errors=True)
                    print("seed %d: ok (%.0f s) %s" % (r.seed, took, account), flush=True)
    finally:
        end_all()
        shutil.rmtree(work, ignore_errors=True)
    total = a.seeds
    print("soak: %d runs, %d ok; %s" % (total, total - failed, ", ".join(
        "%s %d" % (k, counts.get(k, 0)) for k in ("hang", "split", "one-way", "settle", "pay",
                                                   "start"))))
    if not failed and not a.keep:
        shutil.rmtree(keep, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
