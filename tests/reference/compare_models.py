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
norm of 1e-8. The same at window 0 for a copy of the folder with league
names that match a team only once trimmed or folded, a team of no rating and
a round without a date. Prints every difference and exits with 1 when there
is one.
"""

import argparse
import concurrent.futures
import csv
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import reference_models as reference  # noqa: E402

TOLERANCE = {"elo": 1e-6, "goals": 1e-5}
# The fitted parameters are steered by many matches and so less sharp than
# the chances they give.
PARAMETER_TOLERANCE = {"elo": 1e-5, "goals": 1e-4}
BASE_RATE_TOLERANCE = 1e-12


def write_csv(path, fields, rows):
    with open(path, "w", encoding="utf-8-sig", newline="") as f:
        writer = csv.DictWriter(f, fields, lineterminator="\r\n")
        writer.writeheader()
        writer.writerows(rows)


# A team the ratings file lacks, its matches (date, opponent, home goals,
# away goals, at home) spread over the 2003 season.
UNRATED_TEAM = "琉球"
UNRATED_MATCHES = [
    ("2003-04-02", "鹿島", 0, 2, True), ("2003-04-16", "仙台", 1, 1, False),
    ("2003-05-07", "Ｇ大阪", 2, 1, True), ("2003-05-21", "浦和", 3, 0, False),
    ("2003-06-04", "市原", 1, 1, True), ("2003-06-18", "神戸", 0, 1, False),
    ("2003-07-02", "磐田", 0, 0, True), ("2003-07-16", "大分", 2, 2, False),
]
UNDATED_ROUND = "50"


def make_variant(folder, out):
    """The folder with what the sample lacks: league names that match a team
    only once trimmed or folded (F東京, ｇ大阪, 　鹿島 ), a team of
    no rating, and a round without a date."""
    for name in ("Kanaboshi.dat", "Toto.dat", "Sensyu.dat", "Aliases.csv"):
        shutil.copy(os.path.join(folder, name), out)
    with open(os.path.join(folder, "League.csv"), encoding="utf-8-sig", newline="") as f:
        reader = csv.DictReader(f)
        fields, rows = reader.fieldnames, list(reader)
    renamed = {"Ｆ東京": "F東京", "Ｇ大阪": "ｇ大阪", "鹿島": "\u3000鹿島 "}
    for row in rows:
        if row["date"].startswith("2003"):
            row["home"] = renamed.get(row["home"], row["home"])
            row["away"] = renamed.get(row["away"], row["away"])
    for date, opponent, home_goals, away_goals, at_home in UNRATED_MATCHES:
        home, away = (UNRATED_TEAM, opponent) if at_home else (opponent, UNRATED_TEAM)
        row = dict.fromkeys(fields, "")
        row.update(date=date, home=home, away=away, home_goals=home_goals, away_goals=away_goals)
        rows.append(row)
    rows.sort(key=lambda row: row["date"])
    write_csv(os.path.join(out, "League.csv"), fields, rows)
    with open(os.path.join(folder, "Pools.csv"), encoding="utf-8-sig", newline="") as f:
        reader = csv.DictReader(f)
        fields, rows = reader.fieldnames, list(reader)
    for row in rows:
        if row["round"] == UNDATED_ROUND:
            row["date"] = ""
    write_csv(os.path.join(out, "Pools.csv"), fields, rows)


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


def forecast_cases(folder, cli, models, windows):
    data = reference.load_folder(folder, cli)
    return [(folder, ratings, window, want) for ratings in models for window in windows
            for want in reference.forecasts(data, ratings, window)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--cli", required=True)
    parser.add_argument("--dir", default=os.path.join(reference.REPO, "sample"))
    parser.add_argument("--ratings", nargs="+", choices=sorted(reference.MODELS), default=["elo", "goals"])
    parser.add_argument("--windows", nargs="+", type=int, default=[0, 10])
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as variant:
        make_variant(args.dir, variant)
        # The variant at window 0 alone: its names and dates matter, not the window.
        cases = (forecast_cases(args.dir, args.cli, args.ratings, args.windows)
                 + forecast_cases(variant, args.cli, args.ratings, [0]))
        with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
            runs = list(pool.map(lambda case: program_forecast(args.cli, *case[:3], case[3]["round"]), cases))
    faults = []
    for (folder, ratings, window, want), (got, error) in zip(cases, runs):
        where = "" if folder == args.dir else "variant folder: "
        if error:
            faults.append(f"{where}{ratings} window {window} round {want['round']}: {error}")
        else:
            faults.extend(where + fault for fault in compare_round(ratings, window, want, got))
    for fault in faults:
        print(fault)
    print(f"{len(cases)} forecasts compared, {len(faults)} differences")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
