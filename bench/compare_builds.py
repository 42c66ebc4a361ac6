#!/usr/bin/env python3
"""Times the same benchmark program of two builds, run alternately.

Runs PROGRAM of the old build and of the new one in turn, each going first in
every other pair, so that a change in the machine's load falls on both alike.
Each run reports Google Benchmark's CPU time of the benchmarks that FILTER
selects; for each benchmark this prints the median time of each build and the
median of the per-pair ratios new / old, with their quartiles.

    python3 bench/compare_builds.py OLD_BUILD NEW_BUILD PROGRAM FILTER [--pairs N]

OLD_BUILD and NEW_BUILD are build folders (PROGRAM lies in their bench/).
Python 3 standard library only.
"""

import argparse
import json
import os
import subprocess
import tempfile


def run_once(program, benchmark_filter):
    """The CPU time in microseconds of each benchmark of one run."""
    with tempfile.TemporaryDirectory() as scratch:
        out = os.path.join(scratch, "out.json")
        subprocess.run([program, "--benchmark_filter=" + benchmark_filter,
                        "--benchmark_out=" + out, "--benchmark_out_format=json"],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(out, encoding="utf-8") as f:
            report = json.load(f)
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
    return {b["name"]: b["cpu_time"] * scale[b["time_unit"]] for b in report["benchmarks"]}


def quantile(values, fraction):
    """By nearest rank, as bench/paired_ratios.h takes it."""
    ordered = sorted(values)
    return ordered[int(fraction * (len(ordered) - 1) + 0.5)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("old_build")
    parser.add_argument("new_build")
    parser.add_argument("program")
    parser.add_argument("filter")
    parser.add_argument("--pairs", type=int, default=9)
    args = parser.parse_args()
    old = os.path.join(args.old_build, "bench", args.program)
    new = os.path.join(args.new_build, "bench", args.program)

    times = {"old": [], "new": []}
    for i in range(args.pairs):
        order = [("old", old), ("new", new)] if i % 2 == 0 else [("new", new), ("old", old)]
        for side, program in order:
            times[side].append(run_once(program, args.filter))

    print(f"{args.program}, {args.pairs} pairs of runs, CPU time")
    for name in times["old"][0]:
        old_us = [run[name] for run in times["old"]]
        new_us = [run[name] for run in times["new"]]
        ratios = [n / o for n, o in zip(new_us, old_us)]
        print(f"{name}: old median {quantile(old_us, 0.5):.0f} us, "
              f"new median {quantile(new_us, 0.5):.0f} us; new / old median "
              f"{quantile(ratios, 0.5):.3f}, quartiles {quantile(ratios, 0.25):.3f}-"
              f"{quantile(ratios, 0.75):.3f}, range {min(ratios):.3f}-{max(ratios):.3f}")


if __name__ == "__main__":
    main()
