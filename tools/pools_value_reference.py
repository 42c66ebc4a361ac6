#!/usr/bin/python3
"""The pools' value of lines and tickets, written from the rules alone, for
comparison with forecast/pools_value.

    /usr/bin/python3 tools/pools_value_reference.py INPUT.json

INPUT holds {"rounds": [{"p": 13 x 3, "s": 13 x 3 (each match adding up to
1), "sales", "carryover", "cap" (null: none), "lines": [13 outcome indices],
"tickets": [13 mark texts such as "1", "02", "102"]}]}, outcomes in the
order 1, 0, 2. Prints {"rounds": [{"winners": the others' expected winners
of each class, "line_values": EV of each line, "ticket_returns": R of each
ticket}]} as JSON.

Every outcome is enumerated, every line of a ticket counted against it, and
each Poisson expectation summed term by term over the k within 40 standard
deviations of its mean: no closed form is shared with the program.
"""

import itertools
import json
import math
import sys

import numpy as np
from scipy import stats

MATCHES = 13
MARK_OUTCOMES = {"1": [0], "0": [1], "2": [2], "10": [0, 1], "12": [0, 2], "02": [1, 2],
                 "102": [0, 1, 2]}


def prizes(r):
    return [(0.35 * r["sales"] + r["carryover"], r["cap"]), (0.075 * r["sales"], None),
            (0.075 * r["sales"], None)]


def error_chances(right):
    """[x^0], [x^1], [x^2] of prod_i (right_i + x (1 - right_i))."""
    poly = np.array([1.0])
    for a in right:
        poly = np.convolve(poly, [a, 1 - a])[:3]
    return np.pad(poly, (0, 3 - len(poly)))


def takings(m, mu, prize):
    """E[m min(cap, pool / (m + K))], K ~ Poisson(mu), summed term by term."""
    pool, cap = prize
    if mu == 0:
        k = np.array([0])
        chance = np.array([1.0])
    else:
        spread = 40 * math.sqrt(mu) + 60
        k = np.arange(max(0, math.floor(mu - spread)), math.ceil(mu + spread) + 1)
        chance = stats.poisson.pmf(k, mu)
    each = pool / (m + k)
    if cap is not None:
        each = np.minimum(each, cap)
    return float(np.sum(chance * m * each))


def outcome_value(r, w, lines_by_errors):
    """What holding lines_by_errors[e] lines e errors away from w takes."""
    chance = math.prod(r["p"][i][w[i]] for i in range(MATCHES))
    q = error_chances([r["s"][i][w[i]] for i in range(MATCHES)])
    others = r["sales"] / 100
    return chance * sum(
        takings(m, others * q[e], prize)
        for e, (m, prize) in enumerate(zip(lines_by_errors, prizes(r))) if m > 0)


def near_outcomes(line):
    """Every outcome within two errors of `line`, with its errors."""
    yield list(line), 0
    for errors in (1, 2):
        for where in itertools.combinations(range(MATCHES), errors):
            choices = [[o for o in range(3) if o != line[i]] for i in where]
            for outcomes in itertools.product(*choices):
                w = list(line)
                for i, o in zip(where, outcomes):
                    w[i] = o
                yield w, errors


def line_value(r, line):
    total = 0.0
    for w, errors in near_outcomes(line):
        counts = [0, 0, 0]
        counts[errors] = 1
        total += outcome_value(r, w, counts)
    return total


def ticket_return(r, marks):
    lines = [list(l) for l in itertools.product(*(MARK_OUTCOMES[m] for m in marks))]
    outcomes = set()
    for line in lines:
        outcomes.update(tuple(w) for w, _ in near_outcomes(line))
    total = 0.0
    for w in sorted(outcomes):
        counts = [0, 0, 0]
        for line in lines:
            errors = sum(1 for i in range(MATCHES) if line[i] != w[i])
            if errors < 3:
                counts[errors] += 1
        total += outcome_value(r, w, counts)
    return total


def expected_winners(r):
    right = [sum(p * s for p, s in zip(r["p"][i], r["s"][i])) for i in range(MATCHES)]
    return [r["sales"] / 100 * q for q in error_chances(right)]


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        rounds = json.load(f)["rounds"]
    out = []
    for r in rounds:
        out.append({"winners": expected_winners(r),
                    "line_values": [line_value(r, l) for l in r["lines"]],
                    "ticket_returns": [ticket_return(r, t) for t in r["tickets"]]})
    json.dump({"rounds": out}, sys.stdout)


if __name__ == "__main__":
    main()
