#!/usr/bin/python3
"""The ticket of the best expected value for a budget, as a plain numpy
program would find it: the yardstick for the program's own search.

    /usr/bin/python3 bench/value_ticket_python.py INPUT.json

INPUT holds one round: {"p": 13 x 3 chances, "s": 13 x 3 public shares (each
match adding up to 1), "sales", "carryover", "cap" (null: none), "budget"
(yen), "objective": "net" or "gross"}, outcomes in the order 1, 0, 2.

First the expected payout EV(l) of every one of the 3^13 lines, as arrays
over all outcomes at once; then a branch and bound over the matches in
order, each match's marks in the order 1, 0, 2, 10, 12, 02, 102, that bounds
a partial ticket by the best its lines' values allow (a ticket returns at
most the sum of its lines' EV) and scores each whole ticket that could still
win by its exact expected return. Of objectives within 1e-9 (relative) of
the best the cheapest ticket wins, then the smaller marks on the earliest
match that differs.

Prints {"marks": 13 mark texts, "expected_return", "expected_net", "lines",
"seconds_table", "seconds_search", "nodes", "tickets_scored"} as JSON.
"""

import json
import math
import sys
import time

import numpy as np

MATCHES = 13
LINE_COST = 100
TIE = 1e-9
MARK_SETS = [(0,), (1,), (2,), (0, 1), (0, 2), (1, 2), (0, 1, 2)]
MARK_TEXTS = ["1", "0", "2", "10", "12", "02", "102"]
OUTCOME_TEXTS = "102"


class Round:
    """One round's chances, shares and pools."""

    def __init__(self, r):
        self.p = np.array(r["p"], dtype=float)
        self.s = np.array(r["s"], dtype=float)
        self.others = r["sales"] / 100
        cap = r["cap"]
        self.prizes = [(0.35 * r["sales"] + r["carryover"], None if cap is None else float(cap)),
                       (0.075 * r["sales"], None), (0.075 * r["sales"], None)]


def over_outcomes(per_match):
    """The 3^13 products of per-match factors, match 1 the slowest axis."""
    grid = per_match[0]
    for f in per_match[1:]:
        grid = np.multiply.outer(grid, f)
    return grid


def public_errors(s):
    """[x^e] prod_i (s_i(w_i) + x (1 - s_i(w_i))) for e = 0, 1, 2 and every w."""
    q = [np.ones(1), np.zeros(1), np.zeros(1)]
    for right in s:
        wrong = 1 - right
        q = [np.multiply.outer(q[0], right),
             np.multiply.outer(q[1], right) + np.multiply.outer(q[0], wrong),
             np.multiply.outer(q[2], right) + np.multiply.outer(q[1], wrong)]
    return [e.reshape((3,) * MATCHES) for e in q]


def mean_inverse(m, mu):
    """E[1 / (m + K)] for K ~ Poisson(mu), m >= 1, elementwise.

    From E[1 / (1 + K)] = (1 - e^-mu) / mu the recurrence
    I_m = (1 - (m - 1) I_(m-1)) / mu climbs to m where it shrinks errors
    (mu >= m); below that the Poisson series is summed term by term."""
    mu = np.asarray(mu, dtype=float)
    m = np.broadcast_to(np.asarray(m, dtype=np.int64), mu.shape)
    out = np.empty(mu.shape)
    zero = mu == 0
    out[zero] = 1.0 / m[zero]
    climb = ~zero & (mu >= m)
    where = np.flatnonzero(climb)
    steps_mu, steps_m = mu[where], m[where]
    value = -np.expm1(-steps_mu) / steps_mu
    j = 1
    while where.size:
        done = steps_m == j
        out[where[done]] = value[done]
        keep = ~done
        where, steps_mu, steps_m, value = where[keep], steps_mu[keep], steps_m[keep], value[keep]
        value = (1 - j * value) / steps_mu
        j += 1
    series = np.flatnonzero(~zero & ~climb)
    if series.size:
        sm, smu = m[series], mu[series]
        term = np.exp(-smu)
        total = term / sm
        k = 0
        while True:
            k += 1
            term = term * smu / k
            total = total + term / (sm + k)
            if k > smu.max() and np.all(term < 1e-18 * total):
                break
        out[series] = total
    return out


def mean_prize(m, mu, prize):
    """E[min(cap, pool / (m + K))] for K ~ Poisson(mu), elementwise."""
    pool, cap = prize
    value = pool * mean_inverse(m, mu)
    if cap is None:
        return value
    if cap <= 0:
        return np.zeros(np.shape(mu))
    # Only the few co-winner counts under which the share tops the cap differ.
    m = np.asarray(m, dtype=float)
    chance = np.exp(-np.asarray(mu, dtype=float))
    k = 0
    while True:
        share = pool / (m + k)
        over = share > cap
        if not over.any():
            return value
        value = value - np.where(over, chance * (share - cap), 0.0)
        k += 1
        chance = chance * mu / k


def beside(grid, axis):
    """Each entry replaced by the sum of the two others along `axis`."""
    return grid.sum(axis=axis, keepdims=True) - grid


class LineTable:
    """EV of every line, with what scoring a whole ticket needs."""

    def __init__(self, rnd):
        self.round = rnd
        self.chance = over_outcomes(rnd.p).ravel()
        self.public = [q.ravel() for q in public_errors(rnd.s)]
        taken = [self.chance * mean_prize(np.ones(1, dtype=np.int64),
                                          rnd.others * self.public[c], rnd.prizes[c])
                 for c in range(3)]
        self.ev = self.spread(taken).ravel()

    @staticmethod
    def spread(taken):
        """EV(l) = sum over c of the takings of the outcomes c - 1 errors away."""
        shape = (3,) * MATCHES
        second = np.zeros(shape)
        third = [taken[2].reshape(shape), np.zeros(shape), np.zeros(shape)]
        for axis in range(MATCHES):
            second += beside(taken[1].reshape(shape), axis)
            third[2] += beside(third[1], axis)
            third[1] += beside(third[0], axis)
        return taken[0].reshape(shape) + second + third[2]


def near_outcomes(marks):
    """Every outcome that leaves at most two matches uncovered by the ticket
    `marks` (outcome tuples), with its count of the ticket's lines 0, 1 and
    2 errors away."""
    index = np.zeros(1, dtype=np.int64)
    counts = [np.ones(1, dtype=np.int64), np.zeros(1, dtype=np.int64),
              np.zeros(1, dtype=np.int64)]
    for marked in marks:
        parts = []
        for o in range(3):
            right = 1 if o in marked else 0
            wrong = len(marked) - right
            parts.append((index * 3 + o, counts[0] * right,
                          counts[1] * right + counts[0] * wrong,
                          counts[2] * right + counts[1] * wrong))
        index, *counts = (np.concatenate(column) for column in zip(*parts))
        reached = (counts[0] + counts[1] + counts[2]) > 0
        index = index[reached]
        counts = [c[reached] for c in counts]
    return index, counts


def ticket_return(table, marks):
    """R(T): what the ticket's lines take over every outcome, each class's
    winners of the ticket sharing with each other and with the others."""
    rnd = table.round
    index, counts = near_outcomes(marks)
    total = 0.0
    for c in range(3):
        holds = counts[c] > 0
        w, m = index[holds], counts[c][holds]
        takes = m * mean_prize(m, rnd.others * table.public[c][w], rnd.prizes[c])
        total += float(np.sum(table.chance[w] * takes))
    return total


class Search:
    """Branch and bound over the matches in order."""

    def __init__(self, table, budget, objective):
        self.table = table
        self.max_lines = budget // LINE_COST
        self.charge = LINE_COST if objective == "net" else 0
        self.best = -math.inf
        self.near_best = []  # (objective, lines, mark indices) within TIE of the best
        self.nodes = 0
        self.scored = 0

    def floor(self):
        return self.best - TIE * abs(self.best) if self.best > -math.inf else -math.inf

    def offer(self, value, lines, chosen):
        if value > self.best:
            self.best = value
            floor = self.floor()
            self.near_best = [c for c in self.near_best if c[0] >= floor]
        if value >= self.floor():
            self.near_best.append((value, lines, tuple(chosen)))

    def reach(self, values, lines_left):
        """The most that at most `lines_left` of these suffix values add up to."""
        positive = values[values > 0]
        if positive.size == 0:
            return float(values.max())
        if positive.size <= lines_left:
            return float(positive.sum())
        return float(np.partition(positive, positive.size - lines_left)[-lines_left:].sum())

    def run(self):
        values = self.table.ev - self.charge
        self.descend(values, 1, [])
        if not self.near_best:
            sys.exit("no ticket within the budget")
        _, lines, chosen = min(self.near_best, key=lambda c: (c[1], c[2]))
        return [MARK_SETS[j] for j in chosen], lines

    def descend(self, values, lines, chosen):
        """`values`: each suffix line's summed value over the prefix's lines."""
        self.nodes += 1
        if len(chosen) == MATCHES:
            self.score(lines, chosen)
            return
        rows = values.reshape(3, -1)
        children = []
        for j, marked in enumerate(MARK_SETS):
            wider = lines * len(marked)
            if wider > self.max_lines:
                break
            summed = rows[list(marked)].sum(axis=0)
            children.append((self.reach(summed, self.max_lines // wider), j, summed, wider))
        # The most promising first finds a high best early; the tie rule
        # is applied to all near the best at the end, whatever the order.
        children.sort(key=lambda c: -c[0])
        for bound, j, summed, wider in children:
            if bound < self.floor():
                break
            self.descend(summed, wider, chosen + [j])

    def score(self, lines, chosen):
        marks = [MARK_SETS[j] for j in chosen]
        self.scored += 1
        value = ticket_return(self.table, marks) - self.charge * lines
        self.offer(value, lines, chosen)


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        r = json.load(f)
    started = time.process_time()
    table = LineTable(Round(r))
    tabled = time.process_time()
    search = Search(table, int(r["budget"]), r["objective"])
    marks, lines = search.run()
    searched = time.process_time()
    expected = ticket_return(table, marks)
    json.dump({"marks": ["".join(OUTCOME_TEXTS[o] for o in m) for m in marks],
               "expected_return": expected, "expected_net": expected - LINE_COST * lines,
               "lines": lines, "seconds_table": tabled - started,
               "seconds_search": searched - tabled, "nodes": search.nodes,
               "tickets_scored": search.scored}, sys.stdout)
    print()


if __name__ == "__main__":
    main()
