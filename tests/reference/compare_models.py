#!/usr/bin/python3
"""Compares `kanaboshi-cli forecast --ratings elo|goals --json` with the
models of tools/reference_models.py, round by round.

    /usr/bin/python3 tests/reference/compare_models.py --cli PATH [--dir DIR]
        [--ratings elo goals] [--windows 0 10]

For every round on file, each model and each window, the program's forecast
must echo the round, ratings and window and have the reference's training
matches, base rates, model (or none) and its parameters, and for each match
the same teams, source, difference and chances: within 1e-6 for elo, whose
fit is small and exact, and 1e-5 for goals, whose fit stops at a gradient
norm of 1e-8. Prints every difference and exits with 1 when there is one.
"""

import argparse
import concurrent.futures
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import reference_models as reference  # noqa: E402

TOLERANCE = {"elo": 1e-6, "goals": 1e-5}
# The fitted parameters are steered by many matches and so less sharp than
# the chances they give.
PARAMETER_TOLERANCE = {"elo": 1e-5, "goals": 1e-4}
BASE_RATE_TOLERANCE = 1e-12


def program_forecast(cli, folder, ratings, window, number):
    command = [cli, "forecast", "--dir", folder, "--ratings", ratings, "--round", str(number), "--json"]
    if window:
        command[-1:-1] = ["--window", str(window)]
    run = subprocess.run(command, capture_output=True, text=True)
    if run.returncode != 0:
        return None, f"{' '.join(command)} exited with {run.returncode}: {run.stderr.strip()}"
    try:
        return json.loads(run.stdout), None
    except json.JSONDecodeError as error:
        return None, f"{' '.join(command)} printed no JSON ({error}): {run.stdout[:200]!r}"


def close(a, b, tolerance):
    return a is not None and b is not None and abs(a - b) <= tolerance


def compare_chances(where, key, want, got, tolerance, faults):
    for outcome in reference.OUTCOMES:
        w, g = want[outcome], (got or {}).get(outcome)
        if not close(w, g, tolerance):
            faults.append(f"{where}: {key}[{outcome}] reference {w!r}, program {g!r}")


def compare_match(where, ratings, want, got, faults):
    for key in ("home", "away"):
        if want[key].strip(reference.SPACES) != str(got.get(key)).strip(reference.SPACES):
            faults.append(f"{where}: {key} reference {want[key]!r}, program {got.get(key)!r}")
    if want["source"] != got.get("source"):
        faults.append(f"{where}: source reference {want['source']}, program {got.get('source')}")
    compare_chances(where, "p", want["p"], got.get("p"), TOLERANCE[ratings], faults)
    w, g = want["difference"], got.get("difference")
    # Without a model a goals forecast has no lambda and nu, and so no difference.
    if want["source"] == "model" or (w is not None and g is not None):
        if not close(w, g, TOLERANCE[ratings]):
            faults.append(f"{where}: difference reference {w!r}, program {g!r}")


def compare_round(ratings, window, want, got):
    where = f"{ratings} window {window} round {want['round']}"
    faults = []
    for key in ("round", "ratings", "window"):
        if want[key] != got.get(key):
            faults.append(f"{where}: {key} reference {want[key]!r}, program {got.get(key)!r}")
    if want["training_matches"] != got.get("training_matches"):
        faults.append(f"{where}: training_matches reference {want['training_matches']}, "
                      f"program {got.get('training_matches')}")
    compare_chances(where, "base_rates", want["base_rates"], got.get("base_rates"), BASE_RATE_TOLERANCE, faults)
    if (want["model"] is None) != (got.get("model") is None):
        faults.append(f"{where}: model reference {want['model']}, program {got.get('model')}")
    elif want["model"] is not None:
        for key, value in want["model"].items():
            if not close(value, got["model"].get(key), PARAMETER_TOLERANCE[ratings]):
                faults.append(f"{where}: model {key} reference {value!r}, program {got['model'].get(key)!r}")
    got_matches = {m.get("match"): m for m in got.get("matches", [])}
    if sorted(got_matches) != [m["match"] for m in want["matches"]]:
        faults.append(f"{where}: matches reference {[m['match'] for m in want['matches']]}, "
                      f"program {sorted(got_matches)}")
    for match in want["matches"]:
        if match["match"] in got_matches:
            compare_match(f"{where} match {match['match']}", ratings, match, got_matches[match["match"]], faults)
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--cli", required=True)
    parser.add_argument("--dir", default=os.path.join(reference.REPO, "sample"))
    parser.add_argument("--ratings", nargs="+", choices=sorted(reference.MODELS), default=["elo", "goals"])
    parser.add_argument("--windows", nargs="+", type=int, default=[0, 10])
    args = parser.parse_args()

    data = reference.load_folder(args.dir, args.cli)
    cases = [(ratings, window, want) for ratings in args.ratings for window in args.windows
             for want in reference.forecasts(data, ratings, window)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        runs = pool.map(lambda case: program_forecast(args.cli, args.dir, case[0], case[1], case[2]["round"]),
                        cases)
        faults = []
        for (ratings, window, want), (got, error) in zip(cases, runs):
            if error:
                faults.append(f"{ratings} window {window} round {want['round']}: {error}")
            else:
                faults.extend(compare_round(ratings, window, want, got))
    for fault in faults:
        print(fault)
    print(f"{len(cases)} forecasts compared, {len(faults)} differences")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
