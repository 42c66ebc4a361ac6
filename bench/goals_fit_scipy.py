#!/usr/bin/python3
"""Times one goals (Dixon–Coles) fit as an analyst would write it in scipy.

    /usr/bin/python3 bench/goals_fit_scipy.py [--league CSV] [--before DATE] [--runs N]
        [--numeric-gradient]

The played rows of League.csv (default sample/League.csv) dated before DATE
(default 2004-11-27, the date of the sample's round 79) and at most 1,920 days before it, weighted
0.5^(age/240) with age in days before DATE; log lambda = mu + home +
att_home - def_away, log nu = mu + att_away - def_home, the low-score
correction tau with rho in [-0.3, 0.3], and the penalty sum(att^2 + def^2)
subtracted from the weighted log-likelihood. scipy's L-BFGS-B with the
analytic gradient (or, with --numeric-gradient, its own differences), from a
cold start (every parameter 0). Teams are the
names as League.csv writes them.

Prints the median time of the fit over N runs (default 21; each run from the
arrays of the parsed rows to the fitted parameters), then mu, home and rho,
the iterations and the largest gradient component left.
"""

import argparse
import csv
import datetime
import os
import statistics
import time

import numpy as np
from scipy.optimize import minimize

HALF_LIFE = 240.0
MAX_AGE = 1920
RHO_BOUND = 0.3


def load_matches(path, before):
    """Home and away names, goals and age in days of the rows that count."""
    rows = []
    with open(path, encoding="utf-8-sig", newline="") as f:
        for r in csv.DictReader(f):
            if r["home_goals"] == "" or r["away_goals"] == "":
                continue
            age = (before - datetime.date.fromisoformat(r["date"])).days
            if 1 <= age <= MAX_AGE:
                rows.append((r["home"].strip(), r["away"].strip(), int(r["home_goals"]),
                             int(r["away_goals"]), age))
    return rows


def fit(rows, numeric_gradient=False):
    teams = sorted({r[0] for r in rows} | {r[1] for r in rows})
    index = {t: i for i, t in enumerate(teams)}
    t = len(teams)
    hi = np.array([index[r[0]] for r in rows])
    ai = np.array([index[r[1]] for r in rows])
    x = np.array([r[2] for r in rows], dtype=float)
    y = np.array([r[3] for r in rows], dtype=float)
    w = 0.5 ** (np.array([r[4] for r in rows], dtype=float) / HALF_LIFE)
    z00, z01 = (x == 0) & (y == 0), (x == 0) & (y == 1)
    z10, z11 = (x == 1) & (y == 0), (x == 1) & (y == 1)

    def negative_objective(p):
        mu, home, att, dfn, rho = p[0], p[1], p[2:2 + t], p[2 + t:2 + 2 * t], p[-1]
        log_lam = mu + home + att[hi] - dfn[ai]
        log_nu = mu + att[ai] - dfn[hi]
        lam, nu = np.exp(log_lam), np.exp(log_nu)
        tau = np.ones_like(lam)
        tau[z00] = 1 - lam[z00] * nu[z00] * rho
        tau[z01] = 1 + lam[z01] * rho
        tau[z10] = 1 + nu[z10] * rho
        tau[z11] = 1 - rho
        if np.any(tau <= 0):
            return np.inf, np.zeros_like(p)
        ll = x * log_lam - lam + y * log_nu - nu + np.log(tau)
        value = np.dot(w, ll) - np.sum(att**2) - np.sum(dfn**2)

        # Derivatives of each match's log-likelihood by log lambda, log nu, rho.
        g_lam, g_nu, g_rho = x - lam, y - nu, np.zeros_like(lam)
        g_lam[z00] -= lam[z00] * nu[z00] * rho / tau[z00]
        g_nu[z00] -= lam[z00] * nu[z00] * rho / tau[z00]
        g_rho[z00] = -lam[z00] * nu[z00] / tau[z00]
        g_lam[z01] += lam[z01] * rho / tau[z01]
        g_rho[z01] = lam[z01] / tau[z01]
        g_nu[z10] += nu[z10] * rho / tau[z10]
        g_rho[z10] = nu[z10] / tau[z10]
        g_rho[z11] = -1 / tau[z11]
        wl, wn = w * g_lam, w * g_nu
        grad = np.empty_like(p)
        grad[0] = wl.sum() + wn.sum()
        grad[1] = wl.sum()
        grad[2:2 + t] = np.bincount(hi, wl, t) + np.bincount(ai, wn, t) - 2 * att
        grad[2 + t:2 + 2 * t] = -np.bincount(ai, wl, t) - np.bincount(hi, wn, t) - 2 * dfn
        grad[-1] = np.dot(w, g_rho)
        return -value, -grad

    bounds = [(None, None)] * (2 + 2 * t) + [(-RHO_BOUND, RHO_BOUND)]
    options = {"maxiter": 10000, "ftol": 1e-15, "gtol": 1e-9}
    if numeric_gradient:
        # As often written: the objective alone, its gradient by differences.
        result = minimize(lambda p: negative_objective(p)[0], np.zeros(3 + 2 * t),
                          method="L-BFGS-B", bounds=bounds, options=options)
    else:
        result = minimize(negative_objective, np.zeros(3 + 2 * t), jac=True, method="L-BFGS-B",
                          bounds=bounds, options=options)
    return result, teams


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--league", default=os.path.join(here, "..", "sample", "League.csv"))
    parser.add_argument("--before", type=datetime.date.fromisoformat, default=datetime.date(2004, 11, 27))
    parser.add_argument("--runs", type=int, default=21)
    parser.add_argument("--numeric-gradient", action="store_true",
                        help="leave the gradient to L-BFGS-B's differences")
    args = parser.parse_args()

    rows = load_matches(args.league, args.before)
    times = []
    for _ in range(args.runs):
        start = time.perf_counter()
        result, teams = fit(rows, args.numeric_gradient)
        times.append(time.perf_counter() - start)
    p = result.x
    print(f"{len(rows)} matches of {len(teams)} teams before {args.before}")
    print(f"fit: median {1000 * statistics.median(times):.2f} ms over {args.runs} runs "
          f"(min {1000 * min(times):.2f} ms), {result.nit} iterations, {result.nfev} evaluations, "
          f"{'converged' if result.success else 'not converged: ' + str(result.message)}")
    print(f"mu {p[0]:.8f}  home {p[1]:.8f}  rho {p[-1]:.8f}  largest gradient {np.max(np.abs(result.jac)):.2e}")


if __name__ == "__main__":
    main()
