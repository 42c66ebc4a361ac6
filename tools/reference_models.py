#!/usr/bin/python3
"""Fits the two league models of `forecast --ratings elo|goals` independently
of the program, round by round, from a data folder.

    /usr/bin/python3 tools/reference_models.py [--dir DIR] [--cli PATH]
        [--ratings elo|goals|both] [--window W] [--json]

Reads League.csv, Aliases.csv and Pools.csv of DIR, and the ratings and the
round cards through `kanaboshi-cli export` (PATH, default build/cli/
kanaboshi-cli). Prints, for every round on file, the forecast as
`forecast --json` prints it (one JSON object a line with --json, else a
table), then the mean RPS of each model over the decided card matches from
the first round of 100 training matches to the last, beside the card's and
the league's base rates.

Needs numpy and scipy (Debian's python3-numpy and python3-scipy).
"""

import argparse
import csv
import datetime
import json
import math
import os
import subprocess
import sys
import tempfile

import numpy as np
from scipy.special import expit, gammaln

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUTCOMES = ("1", "0", "2")
MIN_TRAINING = 100
ELO_K = 30.0
ELO_BASE_SCALE = 5.0
GOALS_HALF_LIFE = 240.0
GOALS_MAX_AGE = 1920
MAX_GOALS = 10
RHO_BOUND = 0.3
GRADIENT_TOLERANCE = 1e-10


# --- Team names -------------------------------------------------------------

SPACES = " \u3000"
# The export keeps a spreadsheet from reading these as a formula by one more '.
FORMULA_STARTS = ("=", "+", "-", "@", "\t", "\r", "'")


def fold(name):
    """The form names are compared in when they are not equal as written."""
    out = []
    for ch in name.strip(SPACES):
        code = ord(ch)
        if 0xFF10 <= code <= 0xFF19 or 0xFF21 <= code <= 0xFF3A or 0xFF41 <= code <= 0xFF5A:
            ch = chr(code - 0xFEE0)
        if "a" <= ch <= "z":
            ch = ch.upper()
        out.append(ch)
    return "".join(out)


def exported_name(field):
    if field.startswith("'") and field[1:].startswith(FORMULA_STARTS):
        return field[1:]
    return field


class TeamNames:
    """Maps a name as the league writes it to a team of the ratings file, or
    to the name itself (trimmed) when it matches none."""

    def __init__(self, file_teams, aliases):
        self.exact = {}
        self.folded = {}
        for team in file_teams:
            self.exact.setdefault(team, team)
            self.folded.setdefault(fold(team), team)
        self.aliases = {}
        for alias, team in aliases:
            target = self._file_team(team)
            if target is not None:
                self.aliases.setdefault(fold(alias), target)

    def _file_team(self, name):
        trimmed = name.strip(SPACES)
        if trimmed in self.exact:
            return self.exact[trimmed]
        return self.folded.get(fold(trimmed))

    def team(self, name):
        found = self._file_team(name)
        if found is None:
            found = self.aliases.get(fold(name))
        return found if found is not None else name.strip(SPACES)


# --- The data folder --------------------------------------------------------


def read_csv(path):
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8-sig", newline="") as f:
        return list(csv.DictReader(f))


def parse_date(text):
    return datetime.date.fromisoformat(text) if text else None


def load_folder(folder, cli):
    """Everything the models read: ratings, cards, round dates, played matches."""
    with tempfile.TemporaryDirectory() as out:
        subprocess.run([cli, "export", "--dir", folder, "--to", out], check=True,
                       stdout=subprocess.DEVNULL)
        ratings = [(exported_name(r["team"]).strip(SPACES), int(r["base"]))
                   for r in read_csv(os.path.join(out, "ratings.csv"))]
        card_rows = read_csv(os.path.join(out, "rounds.csv"))
    names = TeamNames([team for team, _ in ratings],
                      [(r["alias"], r["team"]) for r in read_csv(os.path.join(folder, "Aliases.csv"))])
    rounds = {}
    for r in card_rows:
        rounds.setdefault(int(r["round"]), []).append(
            (int(r["match"]), exported_name(r["home"]), exported_name(r["away"]), r["result"]))
    dates = {int(r["round"]): parse_date(r["date"]) for r in read_csv(os.path.join(folder, "Pools.csv"))}
    matches = []
    for r in read_csv(os.path.join(folder, "League.csv")):
        if r["home_goals"] == "" or r["away_goals"] == "":
            continue
        matches.append((parse_date(r["date"]), names.team(r["home"]), names.team(r["away"]),
                        int(r["home_goals"]), int(r["away_goals"])))
    matches.sort(key=lambda m: m[0])  # stable: one date keeps the file's order
    return {"ratings": ratings, "names": names, "rounds": dict(sorted(rounds.items())),
            "dates": dates, "matches": matches}


def outcome(home_goals, away_goals):
    return 0 if home_goals > away_goals else (1 if home_goals == away_goals else 2)


def base_rates(outcomes):
    counts = np.bincount(np.asarray(outcomes, dtype=int), minlength=3)
    return (counts + 1.0) / (len(outcomes) + 3.0)


def in_window(match_date, round_date, window):
    age = (round_date - match_date).days
    return age >= 1 and (window == 0 or age <= 7 * window)


# --- Newton's method --------------------------------------------------------


def maximise(objective, gradient_hessian, start, lower=None, upper=None, max_iterations=200):
    """Newton's method with a backtracking line search for a smooth objective,
    with box bounds on some parameters (a bound parameter that the gradient
    pushes outward is held there). Returns the maximiser or None."""
    n = len(start)
    lower = np.full(n, -np.inf) if lower is None else lower
    upper = np.full(n, np.inf) if upper is None else upper
    x = np.clip(np.asarray(start, dtype=float), lower, upper)
    value = objective(x)
    for _ in range(max_iterations):
        g, h = gradient_hessian(x)
        held = ((x <= lower) & (g < 0)) | ((x >= upper) & (g > 0))
        free = ~held
        if np.linalg.norm(g[free]) <= GRADIENT_TOLERANCE:
            return x
        hf = h[np.ix_(free, free)]
        try:
            np.linalg.cholesky(-hf)
            step_free = np.linalg.solve(-hf, g[free])
        except np.linalg.LinAlgError:
            # Not concave here: a shifted Newton step still climbs.
            shift = max(0.0, np.max(np.linalg.eigvalsh(hf))) + 1e-3 * (1 + np.max(np.abs(hf)))
            step_free = np.linalg.solve(shift * np.eye(free.sum()) - hf, g[free])
        step = np.zeros(n)
        step[free] = step_free
        t = 1.0
        while t > 1e-12:
            candidate = np.clip(x + t * step, lower, upper)
            new_value = objective(candidate)
            # Near the top the values agree to rounding; the gradient decides.
            if np.isfinite(new_value) and new_value >= value - 1e-12 * abs(value):
                break
            t /= 2
        else:
            return None
        x, value = candidate, new_value
    g, _ = gradient_hessian(x)
    held = ((x <= lower) & (g < 0)) | ((x >= upper) & (g > 0))
    return x if np.linalg.norm(g[~held]) <= 1e-8 else None


# --- Elo ratings and the ordered logit --------------------------------------


def elo_starts(ratings):
    bases = np.array([base for _, base in ratings], dtype=float)
    starts = {team: 1500.0 + ELO_BASE_SCALE * (base - bases.mean()) for team, base in ratings}
    return starts, min(starts.values())


def elo_history(matches, ratings, round_date):
    """Each match before round_date with its difference before it, and the
    ratings after them all."""
    starts, lowest = elo_starts(ratings)
    current = dict(starts)
    history = []
    for date, home, away, hg, ag in matches:
        if date >= round_date:
            break
        r_home, r_away = current.get(home, lowest), current.get(away, lowest)
        d = r_home - r_away
        history.append((date, d, outcome(hg, ag)))
        e = 1.0 / (1.0 + 10.0 ** (-d / 400.0))
        s = (1.0, 0.5, 0.0)[outcome(hg, ag)]
        current[home] = r_home + ELO_K * (s - e)
        current[away] = r_away - ELO_K * (s - e)
    return history, lambda team: current.get(team, lowest)


def ordered_logit_chances(params, d):
    a, b, beta = params
    p_away = expit(a - beta * d)
    p_not_home = expit(b - beta * d)
    return np.array([1.0 - p_not_home, p_not_home - p_away, p_away]).T


def fit_ordered_logit(d, y):
    """Maximum likelihood a < b and beta; y is 0, 1, 2 for home win, draw, away win."""
    d = np.asarray(d, dtype=float)
    y = np.asarray(y)

    def loglik(p):
        a, b, _ = p
        if not a < b:
            return -np.inf
        chances = ordered_logit_chances(p, d)[np.arange(len(y)), y]
        return np.sum(np.log(chances)) if np.all(chances > 0) else -np.inf

    def gradient_hessian(p):
        a, b, beta = p
        fu, fv = expit(a - beta * d), expit(b - beta * d)
        du, dv = fu * (1 - fu), fv * (1 - fv)
        gu, gv = np.zeros_like(d), np.zeros_like(d)
        huu, hvv, huv = np.zeros_like(d), np.zeros_like(d), np.zeros_like(d)
        away, draw, home = y == 2, y == 1, y == 0
        gu[away], huu[away] = 1 - fu[away], -du[away]
        gv[home], hvv[home] = -fv[home], -dv[home]
        diff = fv[draw] - fu[draw]
        gu[draw] = -du[draw] / diff
        gv[draw] = dv[draw] / diff
        huu[draw] = -(du[draw] * (1 - 2 * fu[draw]) * diff + du[draw] ** 2) / diff**2
        hvv[draw] = (dv[draw] * (1 - 2 * fv[draw]) * diff - dv[draw] ** 2) / diff**2
        huv[draw] = du[draw] * dv[draw] / diff**2
        g = np.array([gu.sum(), gv.sum(), -(d * (gu + gv)).sum()])
        h = np.array([
            [huu.sum(), huv.sum(), -(d * (huu + huv)).sum()],
            [huv.sum(), hvv.sum(), -(d * (huv + hvv)).sum()],
            [-(d * (huu + huv)).sum(), -(d * (huv + hvv)).sum(), (d**2 * (huu + 2 * huv + hvv)).sum()],
        ])
        return g, h

    share = np.bincount(y, minlength=3) / len(y)
    start = [math.log(share[2] / (1 - share[2])),
             math.log((share[2] + share[1]) / share[0]), 0.0]
    return maximise(loglik, gradient_hessian, start)


# --- Goals (Dixon and Coles) ------------------------------------------------


class GoalsFit:
    """The penalised, weighted Dixon–Coles likelihood of a set of matches.
    Parameters: mu, home, every team's attack, every team's defence, rho."""

    def __init__(self, home, away, home_goals, away_goals, weights):
        self.teams = sorted(set(home) | set(away))
        index = {team: i for i, team in enumerate(self.teams)}
        t = len(self.teams)
        n = len(home)
        self.size = 3 + 2 * t
        self.x = np.asarray(home_goals, dtype=float)
        self.y = np.asarray(away_goals, dtype=float)
        self.w = np.asarray(weights, dtype=float)
        hi = np.array([index[h] for h in home])
        ai = np.array([index[a] for a in away])
        rows = np.arange(n)
        # Columns: 0 mu, 1 home, 2.. attacks, 2+t.. defences, last rho.
        self.home_design = np.zeros((n, self.size - 1))
        self.home_design[:, 0] = 1
        self.home_design[:, 1] = 1
        self.home_design[rows, 2 + hi] += 1
        self.home_design[rows, 2 + t + ai] -= 1
        self.away_design = np.zeros((n, self.size - 1))
        self.away_design[:, 0] = 1
        self.away_design[rows, 2 + ai] += 1
        self.away_design[rows, 2 + t + hi] -= 1
        self.penalised = np.zeros(self.size - 1, dtype=bool)
        self.penalised[2:] = True
        self.z00 = (self.x == 0) & (self.y == 0)
        self.z01 = (self.x == 0) & (self.y == 1)
        self.z10 = (self.x == 1) & (self.y == 0)
        self.z11 = (self.x == 1) & (self.y == 1)

    def _rates(self, p):
        return np.exp(self.home_design @ p[:-1]), np.exp(self.away_design @ p[:-1])

    def objective(self, p):
        lam, nu = self._rates(p)
        rho = p[-1]
        tau = np.ones_like(lam)
        tau[self.z00] = 1 - lam[self.z00] * nu[self.z00] * rho
        tau[self.z01] = 1 + lam[self.z01] * rho
        tau[self.z10] = 1 + nu[self.z10] * rho
        tau[self.z11] = 1 - rho
        if np.any(tau <= 0):
            return -np.inf
        ll = (self.x * np.log(lam) - lam - gammaln(self.x + 1) + self.y * np.log(nu) - nu
              - gammaln(self.y + 1) + np.log(tau))
        return np.dot(self.w, ll) - np.sum(p[:-1][self.penalised] ** 2)

    def gradient_hessian(self, p):
        lam, nu = self._rates(p)
        rho = p[-1]
        # Per match: derivatives by log lambda (l), log nu (m) and rho (r).
        gl, gm, gr = self.x - lam, self.y - nu, np.zeros_like(lam)
        hll, hmm, hlm = -lam, -nu, np.zeros_like(lam)
        hlr, hmr, hrr = np.zeros_like(lam), np.zeros_like(lam), np.zeros_like(lam)

        s = self.z00
        q = rho * lam[s] * nu[s]
        dd = 1 - q
        ln = lam[s] * nu[s]
        gl[s] += -q / dd
        gm[s] += -q / dd
        gr[s] = -ln / dd
        hll[s] += -q / dd**2
        hmm[s] += -q / dd**2
        hlm[s] = -q / dd**2
        hlr[s] = -ln / dd**2
        hmr[s] = -ln / dd**2
        hrr[s] = -(ln**2) / dd**2

        s = self.z01
        q = rho * lam[s]
        dd = 1 + q
        gl[s] += q / dd
        gr[s] = lam[s] / dd
        hll[s] += q / dd**2
        hlr[s] = lam[s] / dd**2
        hrr[s] = -lam[s] ** 2 / dd**2

        s = self.z10
        q = rho * nu[s]
        dd = 1 + q
        gm[s] += q / dd
        gr[s] = nu[s] / dd
        hmm[s] += q / dd**2
        hmr[s] = nu[s] / dd**2
        hrr[s] = -nu[s] ** 2 / dd**2

        s = self.z11
        gr[s] = -1 / (1 - rho)
        hrr[s] = -1 / (1 - rho) ** 2

        w, xl, xm = self.w, self.home_design, self.away_design
        g = np.empty(self.size)
        g[:-1] = xl.T @ (w * gl) + xm.T @ (w * gm) - 2 * p[:-1] * self.penalised
        g[-1] = np.dot(w, gr)
        h = np.empty((self.size, self.size))
        cross = xl.T @ ((w * hlm)[:, None] * xm)
        h[:-1, :-1] = (xl.T @ ((w * hll)[:, None] * xl) + xm.T @ ((w * hmm)[:, None] * xm)
                       + cross + cross.T - 2 * np.diag(self.penalised.astype(float)))
        h[:-1, -1] = h[-1, :-1] = xl.T @ (w * hlr) + xm.T @ (w * hmr)
        h[-1, -1] = np.dot(w, hrr)
        return g, h

    def start(self):
        p = np.zeros(self.size)
        p[0] = math.log(np.average(self.y, weights=self.w) + 0.1)
        p[1] = math.log((np.average(self.x, weights=self.w) + 0.1) / math.exp(p[0]))
        return p

    def fit(self):
        lower = np.full(self.size, -np.inf)
        upper = np.full(self.size, np.inf)
        lower[-1], upper[-1] = -RHO_BOUND, RHO_BOUND
        return maximise(self.objective, self.gradient_hessian, self.start(), lower, upper)


def tau_matrix(lam, nu, rho):
    tau = np.ones((MAX_GOALS + 1, MAX_GOALS + 1))
    tau[0, 0] = 1 - lam * nu * rho
    tau[0, 1] = 1 + lam * rho
    tau[1, 0] = 1 + nu * rho
    tau[1, 1] = 1 - rho
    return tau


def score_chances(lam, nu, rho):
    goals = np.arange(MAX_GOALS + 1)
    pois = lambda rate: np.exp(goals * math.log(rate) - rate - gammaln(goals + 1))
    matrix = tau_matrix(lam, nu, rho) * np.outer(pois(lam), pois(nu))
    matrix /= matrix.sum()
    return np.array([np.tril(matrix, -1).sum(), np.trace(matrix), np.triu(matrix, 1).sum()])


# --- One round --------------------------------------------------------------


def chances_json(p):
    return {key: float(value) for key, value in zip(OUTCOMES, p)}


def no_model_round(number, ratings_name, window, card, rates, n, differences):
    return {"round": number, "ratings": ratings_name, "window": window, "training_matches": n,
            "model": None, "base_rates": chances_json(rates),
            "matches": [{"match": m, "home": home, "away": away, "difference": differences(home, away),
                         "p": chances_json(rates), "source": "base_rates"}
                        for m, home, away, _ in card]}


def model_round(number, ratings_name, window, card, rates, n, model, chances_of):
    matches = []
    for m, home, away, _ in card:
        difference, p = chances_of(home, away)
        matches.append({"match": m, "home": home, "away": away, "difference": float(difference),
                        "p": chances_json(p), "source": "model"})
    return {"round": number, "ratings": ratings_name, "window": window, "training_matches": n,
            "model": model, "base_rates": chances_json(rates), "matches": matches}


def has_every_outcome(outcomes):
    return len(outcomes) >= MIN_TRAINING and len(set(outcomes)) == 3


def elo_round(data, number, window):
    card = data["rounds"][number]
    round_date = data["dates"].get(number)
    if round_date is None:
        return no_model_round(number, "elo", window, card, np.full(3, 1 / 3), 0, lambda h, a: None)
    history, rating = elo_history(data["matches"], data["ratings"], round_date)
    team = data["names"].team
    diff = lambda home, away: rating(team(home)) - rating(team(away))
    training = [(d, y) for date, d, y in history if in_window(date, round_date, window)]
    outcomes = [y for _, y in training]
    rates = base_rates(outcomes)
    params = fit_ordered_logit(*zip(*training)) if has_every_outcome(outcomes) else None
    if params is None:
        return no_model_round(number, "elo", window, card, rates, len(training), diff)
    a, b, beta = params
    return model_round(number, "elo", window, card, rates, len(training),
                       {"beta": float(beta), "a": float(a), "b": float(b)},
                       lambda h, aw: (diff(h, aw), ordered_logit_chances(params, diff(h, aw))))


def goals_round(data, number, window):
    card = data["rounds"][number]
    round_date = data["dates"].get(number)
    if round_date is None:
        return no_model_round(number, "goals", window, card, np.full(3, 1 / 3), 0, lambda h, a: None)
    training = [m for m in data["matches"] if in_window(m[0], round_date, window)
                and (round_date - m[0]).days <= GOALS_MAX_AGE]
    outcomes = [outcome(m[3], m[4]) for m in training]
    rates = base_rates(outcomes)
    fit = params = None
    if has_every_outcome(outcomes):
        dates, home, away, hg, ag = zip(*training)
        weights = [0.5 ** ((round_date - d).days / GOALS_HALF_LIFE) for d in dates]
        fit = GoalsFit(home, away, hg, ag, weights)
        params = fit.fit()
    if params is None:
        return no_model_round(number, "goals", window, card, rates, len(training), lambda h, a: None)
    t = len(fit.teams)
    index = {name: i for i, name in enumerate(fit.teams)}
    mu, home_effect, rho = params[0], params[1], params[-1]
    attack = lambda name: params[2 + index[name]] if name in index else 0.0
    defence = lambda name: params[2 + t + index[name]] if name in index else 0.0
    team = data["names"].team

    def chances_of(home, away):
        i, j = team(home), team(away)
        lam = math.exp(mu + home_effect + attack(i) - defence(j))
        nu = math.exp(mu + attack(j) - defence(i))
        return lam - nu, score_chances(lam, nu, rho)

    return model_round(number, "goals", window, card, rates, len(training),
                       {"mu": float(mu), "home": float(home_effect), "rho": float(rho)}, chances_of)


MODELS = {"elo": elo_round, "goals": goals_round}


def forecasts(data, ratings, window):
    return [MODELS[ratings](data, number, window) for number in data["rounds"]]


# --- Scores -----------------------------------------------------------------


def rps(p, result):
    o = np.zeros(3)
    o[OUTCOMES.index(result)] = 1
    return ((p[0] - o[0]) ** 2 + (p[0] + p[1] - o[0] - o[1]) ** 2) / 2


def card_base_rates(data, number, window):
    """The base rates of the decided card matches of the rounds before."""
    first = 32 if window == 0 else max(32, number - window)
    results = [OUTCOMES.index(r) for n, card in data["rounds"].items() if first <= n < number
               for _, _, _, r in card if r in OUTCOMES]
    return base_rates(results)


def evaluate(data, rounds, window):
    """Mean RPS of the model, the card's base rates and the league's base
    rates over the decided matches from the first round of 100 training
    matches on."""
    first = next((r["round"] for r in rounds if r["training_matches"] >= MIN_TRAINING), None)
    scores = []
    for r in rounds:
        if first is None or r["round"] < first:
            continue
        card_rates = card_base_rates(data, r["round"], window)
        league_rates = [r["base_rates"][k] for k in OUTCOMES]
        for (_, _, _, result), match in zip(data["rounds"][r["round"]], r["matches"]):
            if result in OUTCOMES:
                p = [match["p"][k] for k in OUTCOMES]
                scores.append((rps(p, result), rps(card_rates, result), rps(league_rates, result)))
    if not scores:
        return None
    model, card, league = np.mean(scores, axis=0)
    return {"from": first, "matches": len(scores), "rps": model, "rps_card_base": card,
            "rps_league_base": league, "skill_card": 1 - model / card, "skill_league": 1 - model / league}


# --- Output -----------------------------------------------------------------


def print_table(rounds):
    for r in rounds:
        model = r["model"]
        fitted = " ".join(f"{k}={v:.6g}" for k, v in model.items()) if model else "no model"
        print(f"round {r['round']}  {r['ratings']}  window {r['window']}  "
              f"training {r['training_matches']}  {fitted}")
        for m in r["matches"]:
            d = "-" if m["difference"] is None else f"{m['difference']:9.4f}"
            p = "  ".join(f"{m['p'][k]:.6f}" for k in OUTCOMES)
            print(f"  {m['match']:2d} {m['home']:<6}{m['away']:<6} {d:>9}  {p}  {m['source']}")


def print_evaluation(ratings, window, summary, out):
    if summary is None:
        print(f"{ratings} window {window}: no decided match", file=out)
        return
    print(f"{ratings} window {window}: rounds {summary['from']}-, {summary['matches']} matches, "
          f"RPS {summary['rps']:.4f}, card base {summary['rps_card_base']:.4f} "
          f"(skill {100 * summary['skill_card']:.1f} %), league base "
          f"{summary['rps_league_base']:.4f} (skill {100 * summary['skill_league']:.1f} %)", file=out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--dir", default=os.path.join(REPO, "sample"))
    parser.add_argument("--cli", default=os.path.join(REPO, "build", "cli", "kanaboshi-cli"))
    parser.add_argument("--ratings", choices=["elo", "goals", "both"], default="both")
    parser.add_argument("--window", type=int, default=0)
    parser.add_argument("--json", action="store_true", help="one forecast JSON object a line")
    args = parser.parse_args()
    data = load_folder(args.dir, args.cli)
    models = ["elo", "goals"] if args.ratings == "both" else [args.ratings]
    summaries = []
    for ratings in models:
        rounds = forecasts(data, ratings, args.window)
        if args.json:
            for r in rounds:
                print(json.dumps(r, ensure_ascii=False))
        else:
            print_table(rounds)
        summaries.append((ratings, evaluate(data, rounds, args.window)))
    # With --json the scores go to stderr, so that stdout stays JSON lines.
    for ratings, summary in summaries:
        print_evaluation(ratings, args.window, summary, sys.stderr if args.json else sys.stdout)


if __name__ == "__main__":
    main()
