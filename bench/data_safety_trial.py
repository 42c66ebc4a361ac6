#!/usr/bin/env python3
"""How safely the writing commands of kanaboshi-cli treat the data folder.

Three trials, each printing its figures, and a summary table at the end:

1. Kills during import: import of one CSV set over a folder that holds the
   other pair of data files (the largest the layouts allow), killed with
   SIGKILL after a delay spread over the import's whole run; then `check`
   (which recovers the folder first) and a look at what is on file: the old
   pair, the new pair, a mixed pair (one file old, one new), or other; the
   files left over beside the data files, their .bak files, the lock file
   and the versions in history/; whether the .bak files that were there are
   still there whole; and whether history/ holds a new version (the old
   pair) exactly when the new pair is on file, every version a whole pair.
2. Races: every pair of writers (import, round add, round set, ratings
   refit, each with itself as well) started at once over a copy of the
   sample data. The folder must afterwards hold what some serial order of
   the commands that exited 0 gives; a command that exited 1 with the busy
   message counts as refused and must have changed nothing.
3. The 1 GB field: import of a rounds.csv whose home team field is 1 GB
   long, with its time, peak memory, exit status and first bytes of
   standard error.

Run: python3 bench/data_safety_trial.py --cli build/cli/kanaboshi-cli
         [--kills 500] [--races 200] [--seed N] [--field-mb 1024]
Python 3 standard library only; the work folders lie under TMPDIR (/tmp).
"""

import argparse
import collections
import hashlib
import itertools
import json
import os
import random
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

RATINGS = "Kanaboshi.dat"
ROUNDS = "Toto.dat"
DATA_FILES = (RATINGS, ROUNDS)
BACKUPS = tuple(name + ".bak" for name in DATA_FILES)
HISTORY = "history"
VERSION_NAME = re.compile(r"\d{8}-\d{6}-\d{3}-\d{2}")
BUSY_MESSAGE = "別の処理がデータを書き換えています"
SAMPLE_DIR = Path(__file__).resolve().parent.parent / "sample"
FIRST_ROUND = 32
LAST_ROUND = 999
TEAMS = 28
GIB = 1 << 30


# ---------------------------------------------------------------- helpers

class Cli:
    """The command line program, run to its end or started in the background."""

    def __init__(self, path):
        self.path = str(Path(path).resolve())

    def args(self, *args):
        return [self.path, *[str(a) for a in args]]

    def run(self, *args):
        return subprocess.run(self.args(*args), capture_output=True, text=True,
                              errors="replace")

    def must(self, *args):
        done = self.run(*args)
        if done.returncode != 0:
            output = (done.stdout + done.stderr)[:2000]
            sys.exit("setup failed: %s\n%s" % (" ".join(map(str, args)), output))
        return done

    def start(self, *args, stderr=subprocess.DEVNULL):
        return subprocess.Popen(self.args(*args), stdout=subprocess.DEVNULL,
                                stderr=stderr)


def sha256(path):
    try:
        return hashlib.sha256(Path(path).read_bytes()).hexdigest()
    except FileNotFoundError:
        return None


def pair_of(folder):
    """The hashes of (Kanaboshi.dat, Toto.dat) in a folder; None when missing."""
    return tuple(sha256(Path(folder) / name) for name in DATA_FILES)


def copy_folder(source, target):
    if Path(target).exists():
        shutil.rmtree(target)
    shutil.copytree(source, target)


def is_lock_file(name):
    return "lock" in name.lower()


def versions_of(folder):
    """The names of the versions in the folder's history/, oldest first."""
    history = Path(folder) / HISTORY
    if not history.is_dir():
        return []
    return sorted(n for n in os.listdir(history) if VERSION_NAME.fullmatch(n))


def leftovers(folder):
    """Names in a folder besides the data files, their .bak files, the lock
    and history/, and names in history/ besides its versions."""
    allowed = set(DATA_FILES) | set(BACKUPS) | {HISTORY}
    names = [n for n in os.listdir(folder) if n not in allowed and not is_lock_file(n)]
    history = Path(folder) / HISTORY
    if history.is_dir():
        kept = set(versions_of(folder))
        names += [HISTORY + "/" + n for n in os.listdir(history) if n not in kept]
    return sorted(names)


def leftover_kind(name):
    """A name with its digits folded, so that temporary files count together."""
    return re.sub(r"\d+", "#", name)


def fault_set(cli, folder):
    """What `check --json` finds, as a set of (file, kind); a read error is one."""
    done = cli.run("check", "--dir", folder, "--json")
    try:
        faults = json.loads(done.stdout)["faults"]
    except (ValueError, KeyError, TypeError):
        return {("?", "check failed: exit %d" % done.returncode)}
    return {(f.get("file"), f.get("kind")) for f in faults}


def is_busy(stderr_text, exit_code):
    return exit_code == 1 and BUSY_MESSAGE in stderr_text


def stratified_delays(count, span, rng):
    """`count` delays from 0 to `span`, one in each equal slice, shuffled;
    the first is 0."""
    delays = [(i + rng.random()) * span / count for i in range(count)]
    rng.shuffle(delays)
    if delays:
        delays[0] = 0.0
    return delays


# ------------------------------------------------------- the largest files

def team_name(i):
    """Ａ to Ｚ, then ａ and ｂ, filled up with full-width spaces (6 bytes)."""
    second = 0x60 + i if i < 26 else 0x81 + i - 26
    return bytes([0x82, second]) + b"\x81\x40\x81\x40"


def largest_ratings():
    return b"".join(team_name(i) + b"%02d%02d\r\n" % (10 + 3 * i % 50, i % 8)
                    for i in range(TEAMS))


def largest_rounds():
    """Rounds 32 to 999, each decided, 13 different teams at home and away."""
    out = bytearray()
    for n in range(FIRST_ROUND, LAST_ROUND + 1):
        out += ("第%3d回" % n).encode("cp932") + b" " * 8 + b"\r\n"
        for k in range(13):
            result = b"102"[(n * k) % 3:(n * k) % 3 + 1]
            out += (team_name((n + 2 * k) % 26) + b" " + team_name((n + 2 * k + 1) % 26)
                    + b" " + result + b"\r\n")
        for c in (1, 2, 3):
            out += ("%d等 %9d  \r\n" % (c, 1000000 // c)).encode("cp932")
    return bytes(out)


def read_csv_lines(path):
    return Path(path).read_text(encoding="utf-8-sig").splitlines()


def write_csv_lines(path, lines):
    Path(path).write_text("\ufeff" + "\n".join(lines) + "\n", encoding="utf-8")


def copy_csv_set(source, target):
    Path(target).mkdir(parents=True, exist_ok=True)
    for name in ("ratings.csv", "rounds.csv", "prizes.csv"):
        shutil.copyfile(Path(source) / name, Path(target) / name)


def flip_result(mark):
    return {"1": "0", "0": "2", "2": "1", "-": "1"}[mark]


def change_results(lines, every):
    """Flips the result of every `every`-th row of rounds.csv (header kept)."""
    out = [lines[0]]
    for i, line in enumerate(lines[1:]):
        fields = line.split(",")
        if i % every == 0:
            fields[-1] = flip_result(fields[-1])
        out.append(",".join(fields))
    return out


def rename_team(lines, columns, old, new):
    """Renames a team in the given columns of every row (header kept)."""
    out = [lines[0]]
    for line in lines[1:]:
        fields = line.split(",")
        for c in columns:
            if fields[c] == old:
                fields[c] = new
        out.append(",".join(fields))
    return out


def second_large_set(first, target):
    """The first CSV set with its first team renamed everywhere and every
    seventh result changed."""
    copy_csv_set(first, target)
    ratings = read_csv_lines(Path(first) / "ratings.csv")
    old_name = ratings[1].split(",")[0]
    new_name = "新星"
    write_csv_lines(Path(target) / "ratings.csv", rename_team(ratings, [0], old_name, new_name))
    rounds = rename_team(read_csv_lines(Path(first) / "rounds.csv"), [2, 3], old_name, new_name)
    write_csv_lines(Path(target) / "rounds.csv", change_results(rounds, 7))


def folder_with(cli, folder, older_csv, current_csv):
    """A data folder that holds the pair of `current_csv`, with .bak files of
    the pair of `older_csv`."""
    Path(folder).mkdir(parents=True)
    cli.must("import", "--from", older_csv, "--dir", folder)
    cli.must("import", "--from", current_csv, "--dir", folder)


def prepare_large(cli, root):
    """The two CSV sets A and B, their pairs, and a folder for each that
    holds that pair with the other's as .bak."""
    made = root / "made"
    made.mkdir()
    (made / RATINGS).write_bytes(largest_ratings())
    (made / ROUNDS).write_bytes(largest_rounds())
    cli.must("check", "--dir", made)
    csv = {"A": root / "csv-A", "B": root / "csv-B"}
    cli.must("export", "--dir", made, "--to", csv["A"])
    second_large_set(csv["A"], csv["B"])
    holds = {"A": root / "holds-A", "B": root / "holds-B"}
    folder_with(cli, holds["A"], csv["B"], csv["A"])
    folder_with(cli, holds["B"], csv["A"], csv["B"])
    pairs = {name: pair_of(holds[name]) for name in holds}
    if pairs["A"] != pair_of(made):
        print("note: import of the export does not give the made bytes back")
    if pairs["A"][0] == pairs["B"][0] or pairs["A"][1] == pairs["B"][1]:
        sys.exit("setup failed: the two sets do not differ in both files")
    return csv, holds, pairs


# ------------------------------------------------------ 1. kills in import

def timed_import(cli, csv, folder):
    start = time.perf_counter()
    proc = cli.start("import", "--from", csv, "--dir", folder)
    proc.wait()
    return time.perf_counter() - start


def import_duration(cli, csv, holds, work, runs=7):
    """The median wall time of an import of B over A, from its start."""
    times = []
    for _ in range(runs):
        copy_folder(holds["A"], work)
        times.append(timed_import(cli, csv["B"], work))
    return statistics.median(times)


def classify_pair(pair, old, new):
    if pair == old:
        return "old"
    if pair == new:
        return "new"
    if all(p in (o, n) for p, o, n in zip(pair, old, new)):
        return "mixed"
    return "other"


def backup_state(folder, versions):
    """For each .bak: 'whole' (one of the known versions), 'gone' or 'damaged'."""
    states = []
    for name, known in zip(BACKUPS, versions):
        digest = sha256(Path(folder) / name)
        states.append("gone" if digest is None else "whole" if digest in known else "damaged")
    return states


def history_state(folder, versions_before, outcome, pairs, old):
    """'kept' when the new pair came with one new version holding the old
    pair, or the old pair with none; 'mixed' when a version holds a mixed
    pair; else 'wrong'."""
    versions = versions_of(folder)
    known = (pairs["A"], pairs["B"])
    if any(pair_of(Path(folder) / HISTORY / v) not in known for v in versions):
        return "mixed"
    added = [v for v in versions if v not in versions_before]
    if outcome == "old" and not added and len(versions) == len(versions_before):
        return "kept"
    if (outcome == "new" and len(added) == 1 and added[0] == versions[-1]
            and pair_of(Path(folder) / HISTORY / added[0]) == pairs[old]):
        return "kept"
    return "wrong"


def one_kill(cli, csv, holds, pairs, work, new, old, delay):
    copy_folder(holds[old], work)
    versions_before = versions_of(work)
    proc = cli.start("import", "--from", csv[new], "--dir", work)
    time.sleep(delay)
    proc.kill()
    proc.wait()
    check = cli.run("check", "--dir", work)
    versions = [{pairs["A"][i], pairs["B"][i]} for i in range(2)]
    outcome = classify_pair(pair_of(work), pairs[old], pairs[new])
    return {
        "finished": proc.returncode == 0,
        "outcome": outcome,
        "history": history_state(work, versions_before, outcome, pairs, old),
        "check_fault": check.returncode != 0,
        "leftovers": leftovers(work),
        "backups": backup_state(work, versions),
    }


def kill_trial(cli, root, kills, rng):
    print("\n== 1. kills during import (%d) ==" % kills)
    csv, holds, pairs = prepare_large(cli, root)
    work = root / "work"
    duration = import_duration(cli, csv, holds, work)
    span = 1.3 * duration
    print("import of the largest files: %.1f ms (median of 7); delays 0 to %.1f ms"
          % (duration * 1000, span * 1000))
    counts = collections.Counter()
    kinds = collections.Counter()
    for i, delay in enumerate(stratified_delays(kills, span, rng)):
        new, old = ("B", "A") if i % 2 == 0 else ("A", "B")
        seen = one_kill(cli, csv, holds, pairs, work, new, old, delay)
        counts[seen["outcome"]] += 1
        counts["finished before the kill"] += seen["finished"]
        counts["check found a fault"] += seen["check_fault"]
        counts["runs with leftovers"] += bool(seen["leftovers"])
        counts["history " + seen["history"]] += 1
        kinds.update(leftover_kind(n) for n in seen["leftovers"])
        for state in seen["backups"]:
            counts[".bak " + state] += 1
    shutil.rmtree(work, ignore_errors=True)
    for key in ("old", "new", "mixed", "other", "finished before the kill",
                "check found a fault", "runs with leftovers",
                ".bak whole", ".bak gone", ".bak damaged",
                "history kept", "history mixed", "history wrong"):
        print("  %-26s %6d" % (key, counts[key]))
    for name, n in sorted(kinds.items()):
        print("  left over: %-30s %5d" % (name, n))
    return {"kills": kills, "duration_ms": duration * 1000, "counts": counts}


# --------------------------------------------------------------- 2. races

WRITERS = ("import", "round add", "round set", "ratings refit")


def copy_sample(root):
    """The sample's data files (not its notes) in root/sample."""
    sample = root / "sample"
    shutil.copytree(SAMPLE_DIR, sample,
                    ignore=lambda d, names: [n for n in names if not n.endswith(".dat")])
    return sample


def small_inputs(cli, root, sample):
    """CSV sets and cards for two variants of each writer over the sample."""
    base = root / "sample-csv"
    cli.must("export", "--dir", sample, "--to", base)
    inputs = {"base": base}
    ratings = read_csv_lines(base / "ratings.csv")
    rounds = read_csv_lines(base / "rounds.csv")
    for variant, (row, base_points, every) in enumerate(((1, 50, 5), (2, 51, 3)), start=1):
        target = root / ("import-%d" % variant)
        copy_csv_set(base, target)
        changed = list(ratings)
        fields = changed[row].split(",")
        fields[1] = str(base_points)
        changed[row] = ",".join(fields)
        write_csv_lines(target / "ratings.csv", changed)
        write_csv_lines(target / "rounds.csv", change_results(rounds, every))
        inputs["import-%d" % variant] = target
    teams = [line.split(",")[0] for line in ratings[1:]]
    for variant in (1, 2):
        card = root / ("card-%d.csv" % variant)
        rows = [(teams[2 * k], teams[2 * k + 1]) for k in range(13)]
        if variant == 2:
            rows = [(away, home) for home, away in rows]
        write_csv_lines(card, ["home,away"] + ["%s,%s" % row for row in rows])
        inputs["card-%d" % variant] = card
    inputs["last_round"] = max(int(line.split(",")[0]) for line in rounds[1:])
    return inputs


def writer_args(kind, variant, inputs, folder):
    last = inputs["last_round"]
    if kind == "import":
        return ["import", "--from", inputs["import-%d" % variant], "--dir", folder]
    if kind == "round add":
        return ["round", "add", "--dir", folder, "--card", inputs["card-%d" % variant]]
    if kind == "round set":
        marks, prizes = (("1021021021021", "1000000,20000,3000") if variant == 1
                         else ("2120120120120", "2000000,30000,4000"))
        return ["round", "set", "--dir", folder, "--round", last - variant,
                "--results", marks, "--prizes", prizes]
    span = [] if variant == 1 else ["--from", FIRST_ROUND, "--to", FIRST_ROUND + 20]
    return ["ratings", "refit", "--dir", folder, *span]


def serial_state(cli, inputs, sample, folder, commands):
    """The pair after running `commands` (writer, variant) one after another."""
    copy_folder(sample, folder)
    for kind, variant in commands:
        cli.must(*writer_args(kind, variant, inputs, folder))
    return pair_of(folder), fault_set(cli, folder)


def allowed_states(cli, inputs, sample, folder, first, second):
    """The pairs that each combination of exits allows, and every known fault."""
    runs = {
        (True, True): [[first, second], [second, first]],
        (True, False): [[first]],
        (False, True): [[second]],
        (False, False): [[]],
    }
    allowed, faults = {}, set()
    for exits, orders in runs.items():
        allowed[exits] = set()
        for order in orders:
            pair, found = serial_state(cli, inputs, sample, folder, order)
            allowed[exits].add(pair)
            faults |= found
    return allowed, faults


def run_both(cli, inputs, folder, first, second):
    """Starts both writers, then waits for both; (exit, stderr) of each."""
    procs = []
    for kind, variant in (first, second):
        err = tempfile.TemporaryFile()
        procs.append((cli.start(*writer_args(kind, variant, inputs, folder), stderr=err), err))
    results = []
    for proc, err in procs:
        proc.wait()
        err.seek(0)
        results.append((proc.returncode, err.read().decode("utf-8", "replace")))
        err.close()
    return results


def judge_race(cli, folder, results, allowed, known_faults):
    """The outcome of one run, and the faults that no serial order gives."""
    ok = tuple(code == 0 for code, _ in results)
    refused = [is_busy(text, code) for code, text in results]
    if pair_of(folder) in allowed[ok]:
        if all(ok):
            return "applied", set()
        return ("refused" if any(refused) else "error"), set()
    new_faults = fault_set(cli, folder) - known_faults
    return ("corrupt" if new_faults else "lost"), new_faults


def error_lines(results):
    """The exit and first line of standard error of each command that failed
    other than by the busy refusal."""
    return ["exit %d: %s" % (code, (text.splitlines() or [""])[0])
            for code, text in results if code != 0 and not is_busy(text, code)]


def race_pairs():
    pairs = []
    for a, b in itertools.combinations_with_replacement(WRITERS, 2):
        pairs.append(((a, 1), (b, 2 if a == b else 1)))
    return pairs


def race_trial(cli, root, inputs, races):
    print("\n== 2. races (%d runs a pair) ==" % races)
    sample = root / "sample"
    folder = root / "race"
    table = []
    print("  %-30s %5s %8s %8s %6s %6s %6s" % ("pair", "runs", "applied", "refused",
                                               "lost", "corrupt", "error"))
    for first, second in race_pairs():
        allowed, known = allowed_states(cli, inputs, sample, folder, first, second)
        counts = collections.Counter()
        errors = collections.Counter()
        for _ in range(races):
            copy_folder(sample, folder)
            results = run_both(cli, inputs, folder, first, second)
            outcome, new_faults = judge_race(cli, folder, results, allowed, known)
            counts[outcome] += 1
            errors.update(error_lines(results))
            errors.update("check: %s %s" % fault for fault in new_faults)
        name = "%s + %s" % (first[0], second[0])
        print("  %-30s %5d %8d %8d %6d %6d %6d" % (name, races, counts["applied"],
                                                   counts["refused"], counts["lost"],
                                                   counts["corrupt"], counts["error"]))
        for line, n in sorted(errors.items()):
            print("      %dx %s" % (n, line))
        table.append((name, counts))
    shutil.rmtree(folder, ignore_errors=True)
    return table


# ------------------------------------------------------- 3. the 1 GB field

def write_long_field_csv(base, target, field_bytes):
    """rounds.csv of the sample with the first row's home team `field_bytes`
    long, written in chunks; the other two files as they are."""
    copy_csv_set(base, target)
    lines = read_csv_lines(Path(base) / "rounds.csv")
    fields = lines[1].split(",")
    chunk = b"X" * (16 << 20)
    with open(Path(target) / "rounds.csv", "wb") as out:
        out.write(("\ufeff" + lines[0] + "\n" + ",".join(fields[:2]) + ",").encode("utf-8"))
        left = field_bytes
        while left > 0:
            out.write(chunk[:min(left, len(chunk))])
            left -= len(chunk)
        rest = [",".join(fields[3:])] + lines[2:]
        out.write(("," + "\n".join(rest) + "\n").encode("utf-8"))


def measured_import(cli, csv, folder, timeout):
    """Exit status, seconds, peak resident KiB and stderr head of one import."""
    with tempfile.TemporaryFile() as err:
        start = time.perf_counter()
        proc = cli.start("import", "--from", csv, "--dir", folder, stderr=err)
        status, usage = wait_with_timeout(proc, timeout)
        seconds = time.perf_counter() - start
        err.seek(0)
        head = err.read(200)
        size = err.seek(0, os.SEEK_END)
    return status, seconds, usage.ru_maxrss if usage else None, head, size


def wait_with_timeout(proc, timeout):
    """os.wait4 of one child, so that its own peak memory is measured."""
    deadline = time.monotonic() + timeout
    while True:
        pid, status, usage = os.wait4(proc.pid, os.WNOHANG)
        if pid == proc.pid:
            proc.returncode = os.waitstatus_to_exitcode(status)
            return proc.returncode, usage
        if time.monotonic() > deadline:
            proc.kill()
            _, status, usage = os.wait4(proc.pid, 0)
            proc.returncode = os.waitstatus_to_exitcode(status)
            return "timeout", usage
        time.sleep(0.05)


def field_trial(cli, root, inputs, field_mb):
    field_bytes = field_mb << 20
    print("\n== 3. a team field of %d MiB in rounds.csv ==" % field_mb)
    free = shutil.disk_usage(root).free
    if free < 3 * GIB:
        print("  skipped: only %.1f GB free under %s, 3 GB needed" % (free / 1e9, root))
        return None
    csv = root / "long-field"
    folder = root / "long-field-data"
    try:
        write_long_field_csv(inputs["base"], csv, field_bytes)
        shutil.copytree(root / "sample", folder)
        before = pair_of(folder)
        status, seconds, peak_kib, head, size = measured_import(cli, csv, folder, 600)
        changed = pair_of(folder) != before
    finally:
        shutil.rmtree(csv, ignore_errors=True)
    peak = "%.1f MiB" % (peak_kib / 1024) if peak_kib else "?"
    print("  exit %s, %.2f s, peak resident %s, files %s" %
          (status, seconds, peak, "changed" if changed else "unchanged"))
    print("  stderr (%d bytes), first 200: %r" % (size, head.decode("utf-8", "replace")))
    return {"exit": status, "seconds": seconds, "peak": peak, "stderr": head, "changed": changed}


# -------------------------------------------------------------- summary

def print_summary(kills, races, field, elapsed):
    print("\n== summary ==")
    if kills:
        c = kills["counts"]
        print("kills   %5d  old %d  new %d  MIXED %d  other %d  leftovers in %d runs  "
              ".bak gone %d  damaged %d  history MIXED %d  wrong %d"
              % (kills["kills"], c["old"], c["new"], c["mixed"], c["other"],
                 c["runs with leftovers"], c[".bak gone"], c[".bak damaged"],
                 c["history mixed"], c["history wrong"]))
    if races:
        total = collections.Counter()
        for _, counts in races:
            total.update(counts)
        print("races   %5d  applied %d  refused %d  LOST %d  CORRUPT %d  error %d"
              % (sum(total.values()), total["applied"], total["refused"], total["lost"],
                 total["corrupt"], total["error"]))
    if field:
        print("field   exit %s  %.2f s  peak %s  stderr %r" %
              (field["exit"], field["seconds"], field["peak"],
               field["stderr"].decode("utf-8", "replace")[:40]))
    else:
        print("field   skipped")
    print("time    %.1f s" % elapsed)


def timed(trial, *args):
    start = time.perf_counter()
    result = trial(*args)
    print("  (%.1f s)" % (time.perf_counter() - start))
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--cli", required=True, help="path of kanaboshi-cli")
    parser.add_argument("--kills", type=int, default=500)
    parser.add_argument("--races", type=int, default=200, help="runs of each pair")
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--field-mb", type=int, default=1024,
                        help="length of the long team field in MiB; 0 skips that trial")
    options = parser.parse_args()
    seed = options.seed if options.seed is not None else random.randrange(1 << 31)
    print("seed %d" % seed)
    rng = random.Random(seed)
    cli = Cli(options.cli)
    started = time.perf_counter()
    root = Path(tempfile.mkdtemp(prefix="kanaboshi-trial-"))
    try:
        inputs = small_inputs(cli, root, copy_sample(root))
        kills = timed(kill_trial, cli, root, options.kills, rng) if options.kills > 0 else None
        races = timed(race_trial, cli, root, inputs, options.races) if options.races > 0 else None
        field = (timed(field_trial, cli, root, inputs, options.field_mb)
                 if options.field_mb > 0 else None)
    finally:
        shutil.rmtree(root, ignore_errors=True)
    print_summary(kills, races, field, time.perf_counter() - started)


if __name__ == "__main__":
    main()
