#!/usr/bin/env python3
"""Builds the sample data files from real J.League results.

    python3 tools/make_sample_data.py [--out DIR] [--source CSV]
                                      [--club-names CSV] [--cli PATH]
    python3 tools/make_sample_data.py --check [--cli PATH]

Writes Kanaboshi.dat (ratings), Toto.dat (round cards), an empty Sensyu.dat
(player file), League.csv (league results and fixtures), Aliases.csv (the
outside world's names of the teams) and Pools.csv (each round's date and
pools) into sample/, or into DIR, once the files agree with each other (every
card match in League.csv on its round's weekend with the same result, every
Pools.csv date a Saturday, every league name a team) and `kanaboshi-cli check`
(build/cli/kanaboshi-cli, or PATH) finds no fault in them. --check rebuilds
them in a temporary folder, compares them byte for byte with sample/, checks
the files in sample/ the same two ways and exits with 1 on any difference or
fault.

Input: tools/jleague/matches_2001_2005_full.csv, CC BY 4.0, "mokekuma-git /
JLeague_Matches-Bar_Graph, data from J.League Data Site" (tools/jleague/
SOURCES.md), and tools/jleague/club_names.csv. Every rating, mark and league
score comes from the 90-minute score (home_goals/away_goals), the score that
has decided a pools mark since 2002.

Ratings, from the 2002 season, J1 and J2 together:
  ppm = points per match: 3 per win, 1 per draw, over the matches played.
  BasePoints = round(30 * ppm), plus 30 for a J1 team. One point per match is
    worth 30 rating points, so the margins 0, 3, 10, 20 and 30 of levels 1 to
    5 stand for 0, 0.1, 0.33, 0.67 and 1 point per match. The lift rates a J2
    side one point per match below the same record in J1: the 2002 J2
    champion lands among the weaker J1 sides.
  HomePoints = round(15 * (home ppm - away ppm)), clamped to 0..15. The base
    averages home and away form, so half the gap is what playing at home adds;
    a team playing worse at home is noise, and the ceiling keeps two digits.
  Rounding is half up, in exact fractions.

Round cards, from the 2003 and 2004 seasons:
  One round per weekend, Saturday and Sunday; weekday matches are left out.
  The card lists the weekend's J1 matches, then its J2 matches, each by date,
  kickoff, section and match number, and keeps the first 13. A weekend with
  fewer than 13 matches gives no round. Rounds are numbered from 32 on. The
  last round keeps its pairings but shows every result as "-" and prizes of 0,
  so that the program opens on a round still to be played.

Prizes are estimates; real amounts of those years were never published:
  Sales per round = the year's toto sales (2003: 20.2bn yen, 2004: 15.5bn
    yen) / that year's rounds on file; a ticket costs 100 yen.
  Pools: 50% of sales, split 70/15/15 over 1st/2nd/3rd (35%, 7.5%, 7.5%).
  The public's shares are simulated from an Elo forecast of each match:
    Elo: every team of Kanaboshi.dat starts at 1500 + 5 * (its base - the
      mean base of the file's teams), a team not on it at the lowest start.
      The league matches dated before the round's Saturday (League.csv's,
      J1 and J2 from 2002), in date order and one date in file order, move
      both sides by 30 (s - e), with e = 1 / (1 + 10^(-d / 400)) for
      d = R_home - R_away before the match and s = 1, 1/2 or 0 for a home
      win, draw or away win: the ratings of the program's `--ratings elo`.
    Forecast: an ordered logit of x = (d + 60) / 170, P(1) = 1 / (1 +
      e^(c - x)), P(2) = 1 / (1 + e^(c + x)), P(0) the rest. With c = 0.65
      this is about what the 2002 matches' d and outcomes fit.
    Tilt: publics back the favourite and shun the draw (a study's public
      marks about 3.19 draws in 13 matches where 3.55 happen). The public
      takes x 1.3 times as steep and c = 0.55, so that its draw shares over
      the decided rounds add up to 0.90 of the draws that happened (135.9
      of 151); its favourite's share runs from 36.6% to 95.8%, 54.6% in the
      median match.
    Each share is written in tenths of a percent: rounded down, the rest of
    100.0 given to the largest remainders, so that the three add up to
    exactly 100.0. From the written shares follows, exactly, the chance
    that one ticket has 13, 12 or 11 marks right; winners = tickets *
    chance, rounded half up.
  2nd and 3rd prize = pool / winners, with at least 1 winner.
  1st prize = (pool + carry-over) / winners, capped at 100 million yen, or
    200 million from March 2004 when a carry-over came in. What is not paid
    out, all of it when the winners round to 0 (prize 0), is carried over to
    the next round's 1st pool.

League.csv, Aliases.csv and Pools.csv are UTF-8 with a byte order mark and
CR LF line ends, as the program writes its CSV files:
  League.csv: date,home,away,home_goals,away_goals,league; every J1 and J2
    match of 2002-2004 with its 90-minute score, under the source's team names
    (home/away, not the program's spellings), by date, then source order. The
    matches from the Saturday of the last round's weekend on are fixtures:
    both goal fields empty.
  Aliases.csv: alias,team; each short name, club name and other name of
    club_names.csv for the clubs whose team is on Kanaboshi.dat, mapped to
    that team as Kanaboshi.dat spells it; a name equal to the team is left
    out.
  Pools.csv: round,date,sales,carryover,cap and the 39 vote share columns
    m1_1..m13_2; a row per round of Toto.dat, dated the Saturday of its
    weekend, with the sales, carry-over into its 1st pool (empty for none),
    1st prize cap and the public's shares of 1, 0 and 2 of each match of the
    prize estimate above, a share to one decimal (none for a whole number,
    as the program writes it). The last round gets what it would be played
    for, its shares too.
"""

import argparse
import collections
import csv
import datetime
import filecmp
import json
import math
import pathlib
import subprocess
import sys
import tempfile
from fractions import Fraction

REPO = pathlib.Path(__file__).resolve().parent.parent
DEFAULT_SOURCE = REPO / "tools" / "jleague" / "matches_2001_2005_full.csv"
CLUB_NAMES = REPO / "tools" / "jleague" / "club_names.csv"
DEFAULT_OUT = REPO / "sample"
DEFAULT_CLI = REPO / "build" / "cli" / "kanaboshi-cli"

# The program's team spellings, in the order of its team pick list.
TEAMS = ("鹿島", "横浜Ｍ", "柏", "磐田", "Ｇ大阪", "Ｆ東京", "清水", "名古屋",
         "東京Ｖ", "広島", "神戸", "市原", "札幌", "浦和", "京都", "仙台",
         "福岡", "Ｃ大阪", "川崎", "大分", "大宮", "鳥栖", "新潟", "湘南",
         "水戸", "山形", "甲府", "横浜Ｃ")

RATING_SEASON = "2002"
CARD_SEASONS = ("2003", "2004")
RATING_PER_PPM = 30
J1_LIFT = 30
HOME_POINTS_RANGE = (0, 15)

# Elo as the program's `--ratings elo` plays it.
ELO_START = 1500
ELO_PER_BASE = 5
ELO_K = 30
ELO_SCALE = 400
ELO_SCORE = {"1": 1, "0": 0.5, "2": 0}
# A fair forecast of a match: the ordered logit of x = (d + ELO_HOME) /
# ELO_PER_LOGIT with cut 0.65, about what the 2002 matches' Elo differences
# and outcomes fit. The public steepens x by PUBLIC_SLOPE (toward the
# favourite) and narrows the cut to PUBLIC_CUT (away from draws).
ELO_HOME = 60
ELO_PER_LOGIT = 170
PUBLIC_SLOPE = 1.3
PUBLIC_CUT = 0.55
TENTHS = 1000  # a match's three shares in tenths of a percent

LEAGUE_SEASONS = ("2002", "2003", "2004")
FIRST_ROUND = 32
MATCHES_PER_ROUND = 13
SATURDAY, SUNDAY = 5, 6

YEN_SALES = {2003: 20_200_000_000, 2004: 15_500_000_000}
TICKET_YEN = 100
POOL_SHARES = (Fraction(35, 100), Fraction(75, 1000), Fraction(75, 1000))
FIRST_PRIZE_CAP = 100_000_000
CARRY_OVER_CAP = 200_000_000
CARRY_OVER_CAP_FROM = datetime.date(2004, 3, 1)

ENCODING = "cp932"
CRLF = b"\r\n"
UNDECIDED = "-"
OUTCOMES = ("1", "0", "2")
RATINGS_FILE = "Kanaboshi.dat"
CARDS_FILE = "Toto.dat"
PLAYERS_FILE = "Sensyu.dat"
LEAGUE_FILE = "League.csv"
ALIASES_FILE = "Aliases.csv"
POOLS_FILE = "Pools.csv"
FILE_NAMES = (RATINGS_FILE, CARDS_FILE, PLAYERS_FILE,
              LEAGUE_FILE, ALIASES_FILE, POOLS_FILE)

BOM = "\ufeff"
LEAGUE_HEADER = ("date", "home", "away", "home_goals", "away_goals", "league")
ALIASES_HEADER = ("alias", "team")
POOLS_HEADER = (("round", "date", "sales", "carryover", "cap") +
                tuple(f"m{match}_{outcome}"
                      for match in range(1, MATCHES_PER_ROUND + 1)
                      for outcome in OUTCOMES))

Match = collections.namedtuple(
    "Match", "season league date kickoff section index home away mark")
Round = collections.namedtuple("Round", "saturday matches marks")
Pool = collections.namedtuple("Pool", "sales carryover cap")
LeagueMatch = collections.namedtuple(
    "LeagueMatch", "date home away home_goals away_goals league")


def mark_of(home_goals, away_goals):
    if home_goals > away_goals:
        return "1"
    return "0" if home_goals == away_goals else "2"


def load_matches(path, seasons):
    with open(path, encoding="utf-8", newline="") as f:
        return [
            Match(row["season"], row["league"],
                  datetime.date.fromisoformat(row["date"]), row["kickoff"],
                  int(row["section"]), int(row["match_index"]),
                  row["home_program"], row["away_program"],
                  mark_of(int(row["home_goals"]), int(row["away_goals"])))
            for row in csv.DictReader(f) if row["season"] in seasons
        ]


def round_half_up(value):
    return math.floor(value + Fraction(1, 2))


def team_name_bytes(name):
    data = name.ljust(3, "\u3000").encode(ENCODING)  # full-width space filling
    if len(data) != 6:
        raise ValueError(f"team name {name} is not 6 bytes")
    return data


# Ratings --------------------------------------------------------------------

def season_ratings(matches):
    """{team: (BasePoints, HomePoints)} for the teams of the matches."""
    home_points = {"1": 3, "0": 1, "2": 0}
    away_points = {"1": 0, "0": 1, "2": 3}
    home = collections.defaultdict(lambda: [0, 0])  # points, matches
    away = collections.defaultdict(lambda: [0, 0])
    league = {}
    for m in matches:
        home[m.home][0] += home_points[m.mark]
        home[m.home][1] += 1
        away[m.away][0] += away_points[m.mark]
        away[m.away][1] += 1
        league[m.home] = m.league
    ratings = {}
    for team, team_league in league.items():
        (hp, hn), (ap, an) = home[team], away[team]
        base = round_half_up(RATING_PER_PPM * Fraction(hp + ap, hn + an))
        if team_league == "J1":
            base += J1_LIFT
        gap = Fraction(hp, hn) - Fraction(ap, an)
        bonus = round_half_up(RATING_PER_PPM * gap / 2)
        low, high = HOME_POINTS_RANGE
        ratings[team] = (base, min(high, max(low, bonus)))
    return ratings


def ratings_file(ratings):
    return b"".join(
        team_name_bytes(team) + b"%02d%02d" % ratings[team] + CRLF
        for team in TEAMS)


# Rounds ---------------------------------------------------------------------

def weekend_rounds(matches):
    """One Round per weekend with 13 or more matches; the last is undecided."""
    weekends = collections.defaultdict(list)
    for m in matches:
        if m.date.weekday() in (SATURDAY, SUNDAY):
            saturday = m.date - datetime.timedelta(m.date.weekday() - SATURDAY)
            weekends[saturday].append(m)
    rounds = []
    for saturday in sorted(weekends):
        card = sorted(weekends[saturday],
                      key=lambda m: (m.league, m.date, m.kickoff, m.section,
                                     m.index))[:MATCHES_PER_ROUND]
        if len(card) == MATCHES_PER_ROUND:
            rounds.append(Round(saturday, card, [m.mark for m in card]))
    last = rounds[-1]
    rounds[-1] = last._replace(marks=[UNDECIDED] * MATCHES_PER_ROUND)
    return rounds


# Prizes ---------------------------------------------------------------------

def elo_starts(ratings):
    """{team: Elo start} by base: 1500 + 5 * (base - the mean base)."""
    mean = sum(ratings[t][0] for t in TEAMS) / len(TEAMS)
    return {t: ELO_START + ELO_PER_BASE * (ratings[t][0] - mean)
            for t in TEAMS}


def round_elo_differences(league, rounds, starts):
    """[[R_home - R_away] * 13] per round, the ratings played forward over the
    league matches dated before the round's Saturday, by date, then in file
    order; a team without a start starts at the lowest."""
    lowest = min(starts.values())
    elo = collections.defaultdict(lambda: lowest, starts)
    played = iter(sorted(league, key=lambda m: m.date))
    upcoming = next(played, None)
    differences = []
    for r in rounds:
        while upcoming and upcoming.date < r.saturday:
            d = elo[upcoming.home] - elo[upcoming.away]
            change = ELO_K * (ELO_SCORE[upcoming.mark] -
                              1 / (1 + 10 ** (-d / ELO_SCALE)))
            elo[upcoming.home] += change
            elo[upcoming.away] -= change
            upcoming = next(played, None)
        differences.append([elo[m.home] - elo[m.away] for m in r.matches])
    return differences


def ordered_logit(x, cut):
    """Chances of 1, 0 and 2 for the latent x: 1 above cut, 2 below -cut."""
    home = 1 / (1 + math.exp(cut - x))
    away = 1 / (1 + math.exp(cut + x))
    return home, 1 - home - away, away


def public_chances(d):
    """The public's chances of 1, 0 and 2 at the Elo difference d."""
    return ordered_logit(PUBLIC_SLOPE * (d + ELO_HOME) / ELO_PER_LOGIT,
                         PUBLIC_CUT)


def tenths_of(chances):
    """The chances in tenths of a percent, summing to exactly 100.0: each
    rounded down, the rest given to the largest remainders."""
    exact = [c * TENTHS for c in chances]
    tenths = [math.floor(x) for x in exact]
    by_remainder = sorted(range(len(exact)),
                          key=lambda k: (tenths[k] - exact[k], k))
    for k in by_remainder[:TENTHS - sum(tenths)]:
        tenths[k] += 1
    if min(tenths) <= 0:
        raise ValueError(f"a share of 0 in {chances}")
    return tenths


def public_shares(differences):
    """{mark: tenths} of each match of each round."""
    return [[dict(zip(OUTCOMES, tenths_of(public_chances(d)))) for d in ds]
            for ds in differences]


def hit_chances(right_chances):
    """Chances of exactly 13, 12 and 11 right marks on one ticket."""
    misses = [Fraction(1), Fraction(0), Fraction(0)]
    for right in right_chances:
        misses = [misses[0] * right,
                  misses[1] * right + misses[0] * (1 - right),
                  misses[2] * right + misses[1] * (1 - right)]
    return misses


def estimate_prizes(rounds, shares):
    """(Pool, (1st, 2nd, 3rd) prize in yen) per round.

    The undecided round gets the sales, carry-over and cap it would be played
    for, and prizes of 0.
    """
    rounds_per_year = collections.Counter(r.saturday.year for r in rounds)
    carry = 0
    estimates = []
    for r, round_shares in zip(rounds, shares):
        sales = YEN_SALES[r.saturday.year] // rounds_per_year[r.saturday.year]
        cap = (CARRY_OVER_CAP if carry and r.saturday >= CARRY_OVER_CAP_FROM
               else FIRST_PRIZE_CAP)
        pool = Pool(sales, carry, cap)
        if UNDECIDED in r.marks:
            estimates.append((pool, (0, 0, 0)))
            continue
        chances = hit_chances([Fraction(match[mark], TENTHS)
                               for match, mark in zip(round_shares, r.marks)])
        winners = [round_half_up(sales // TICKET_YEN * c) for c in chances]
        pools = [math.floor(sales * share) for share in POOL_SHARES]
        first_pool = pools[0] + carry
        first = min(cap, first_pool // winners[0]) if winners[0] else 0
        carry = first_pool - first * winners[0]
        estimates.append((pool, (first, pools[1] // max(1, winners[1]),
                                 pools[2] // max(1, winners[2]))))
    return estimates


# League, aliases and pools ---------------------------------------------------

def fold_name(name):
    """A name as the program compares names: no spaces of either width at its
    ends, letters and digits half-width, letters upper-case."""
    half = "".join(chr(ord(c) - 0xFEE0) if "０" <= c <= "９" or "Ａ" <= c <= "Ｚ"
                   or "ａ" <= c <= "ｚ" else c for c in name.strip(" \u3000"))
    return half.upper()


def load_league(path, seasons):
    """The league matches of the seasons with their 90-minute scores, in
    source order, under the source's team names."""
    with open(path, encoding="utf-8", newline="") as f:
        return [
            LeagueMatch(datetime.date.fromisoformat(row["date"]), row["home"],
                        row["away"], int(row["home_goals"]),
                        int(row["away_goals"]), row["league"])
            for row in csv.DictReader(f) if row["season"] in seasons
        ]


def league_rows(matches, open_saturday):
    """Rows by date, then source order; from the open round's weekend on the
    matches are fixtures, their scores left empty."""
    rows = []
    for m in sorted(matches, key=lambda m: m.date):
        played = m.date < open_saturday
        rows.append((m.date.isoformat(), m.home, m.away,
                     str(m.home_goals) if played else "",
                     str(m.away_goals) if played else "", m.league))
    return rows


def alias_rows(club_names_path, teams):
    """(alias, team) for every name of a club whose team is on the ratings
    file, in the order of club_names.csv."""
    with open(club_names_path, encoding="utf-8", newline="") as f:
        clubs = list(csv.DictReader(f))
    rows = []
    team_of = {}  # by folded alias, as the program matches them
    for club in clubs:
        team = club["team"]
        if team not in teams:
            continue
        names = [club["short_name"], club["club_name"]]
        names += [n for n in club["other_names"].split(";") if n]
        for name in names:
            if name == team:
                continue
            known = team_of.setdefault(fold_name(name), team)
            if known != team:
                raise ValueError(f"alias {name} of both {known} and {team}")
            if (name, team) not in rows:
                rows.append((name, team))
    return rows


def share_text(tenths):
    """A share as the program writes it: one decimal, none for a whole."""
    whole, tenth = divmod(tenths, 10)
    return f"{whole}.{tenth}" if tenth else str(whole)


def pools_rows(rounds, pools, shares):
    """One row a round: its Saturday, sales, carry-over (empty for none), cap
    and the public's shares of 1, 0 and 2 of each match."""
    return [(str(number), r.saturday.isoformat(), str(pool.sales),
             str(pool.carryover) if pool.carryover else "", str(pool.cap)) +
            tuple(share_text(match[mark]) for match in round_shares
                  for mark in OUTCOMES)
            for number, (r, pool, round_shares) in enumerate(
                zip(rounds, pools, shares), FIRST_ROUND)]


def csv_field(text):
    """A field as the program's CSV files write it: quoted where a reader
    would otherwise split it or cut its blanks."""
    if any(c in text for c in ',"\r\n') or (
            text and (text[0] in " \t" or text[-1] in " \t")):
        return '"' + text.replace('"', '""') + '"'
    return text


def csv_file(header, rows):
    """UTF-8 with a byte order mark and CR LF line ends."""
    lines = [",".join(csv_field(field) for field in row) + "\r\n"
             for row in [header] + rows]
    return (BOM + "".join(lines)).encode("utf-8")


# Files ----------------------------------------------------------------------

def round_card_file(rounds, prizes):
    out = bytearray()
    for number, (r, round_prizes) in enumerate(zip(rounds, prizes),
                                              FIRST_ROUND):
        out += ("第%3d回" % number).encode(ENCODING) + b" " * 8 + CRLF
        for m, mark in zip(r.matches, r.marks):
            out += (team_name_bytes(m.home) + b" " + team_name_bytes(m.away) +
                    b" " + mark.encode() + CRLF)
        for prize_class, yen in enumerate(round_prizes, 1):
            out += (("%d等" % prize_class).encode(ENCODING) +
                    b" %9d  " % yen + CRLF)
    return bytes(out)


def build_files(source, club_names):
    seasons = (RATING_SEASON,) + CARD_SEASONS
    matches = load_matches(source, seasons)
    rating_matches = [m for m in matches if m.season == RATING_SEASON]
    ratings = season_ratings(rating_matches)
    rounds = weekend_rounds([m for m in matches if m.season in CARD_SEASONS])
    shares = public_shares(round_elo_differences(
        [m for m in matches if m.season in LEAGUE_SEASONS], rounds,
        elo_starts(ratings)))
    pools, prizes = zip(*estimate_prizes(rounds, shares))
    league = league_rows(load_league(source, LEAGUE_SEASONS),
                         rounds[-1].saturday)
    return {RATINGS_FILE: ratings_file(ratings),
            CARDS_FILE: round_card_file(rounds, prizes),
            PLAYERS_FILE: b"",
            LEAGUE_FILE: csv_file(LEAGUE_HEADER, league),
            ALIASES_FILE: csv_file(ALIASES_HEADER,
                                   alias_rows(club_names, TEAMS)),
            POOLS_FILE: csv_file(POOLS_HEADER,
                                 pools_rows(rounds, pools, shares))}


# Invariants -----------------------------------------------------------------

def read_csv(data, name, header):
    """The rows of a written CSV file below its header; ValueError where it
    breaks the layout that csv_file writes."""
    text = data.decode("utf-8")
    if not text.startswith(BOM) or not text.endswith("\r\n"):
        raise ValueError(f"{name}: no byte order mark or CR LF line ends")
    lines = text[len(BOM):].split("\r\n")[:-1]
    rows = list(csv.reader(lines))
    if tuple(rows[0]) != header:
        raise ValueError(f"{name}: header {rows[0]}")
    for line, row in enumerate(rows[1:], 2):
        if len(row) != len(header):
            raise ValueError(f"{name}:{line}: {len(row)} columns")
    return rows[1:]


def read_cards(data):
    """[(round, [(home, away, mark)] * 13)] of Toto.dat."""
    text = data.decode(ENCODING)
    lines = text.split("\r\n")[:-1]
    rounds = []
    per_round = 1 + MATCHES_PER_ROUND + len(POOL_SHARES)
    for start in range(0, len(lines), per_round):
        number = int(lines[start][1:4])
        matches = [(line[0:3].rstrip("\u3000"), line[4:7].rstrip("\u3000"),
                    line[8])
                   for line in lines[start + 1:start + 1 + MATCHES_PER_ROUND]]
        rounds.append((number, matches))
    return rounds


def team_matcher(teams, aliases):
    """The team on file that a name from outside stands for, else None."""
    by_fold = {fold_name(t): t for t in teams}
    for alias, team in aliases:
        known = by_fold.setdefault(fold_name(alias), team)
        if known != team:
            raise ValueError(
                f"{ALIASES_FILE}: {alias} names {known} and {team}")
    return lambda name: by_fold.get(fold_name(name))


def sample_problems(files):
    """Faults of the written files against each other: every card match in
    League.csv on its round's weekend with the same 90-minute result (no
    score for the open round), Pools.csv a row per round dated its Saturday,
    every name of League.csv and Aliases.csv a team of Kanaboshi.dat."""
    try:
        teams = [files[RATINGS_FILE][i:i + 6].decode(ENCODING).rstrip("\u3000")
                 for i in range(0, len(files[RATINGS_FILE]), 12)]
        aliases = read_csv(files[ALIASES_FILE], ALIASES_FILE, ALIASES_HEADER)
        team_of = team_matcher(teams, aliases)
        league = read_csv(files[LEAGUE_FILE], LEAGUE_FILE, LEAGUE_HEADER)
        pools = read_csv(files[POOLS_FILE], POOLS_FILE, POOLS_HEADER)
    except ValueError as fault:
        return [str(fault)]
    problems = [f"{ALIASES_FILE}: {alias} names {team}, not on {RATINGS_FILE}"
                for alias, team in aliases if team not in teams]
    problems += [f"{LEAGUE_FILE}:{line}: {name} is no team of {RATINGS_FILE}"
                 for line, row in enumerate(league, 2) for name in row[1:3]
                 if team_of(name) is None]
    if [row[0] for row in league] != sorted(row[0] for row in league):
        problems.append(f"{LEAGUE_FILE}: not sorted by date")
    cards = read_cards(files[CARDS_FILE])
    if [int(row[0]) for row in pools] != [number for number, _ in cards]:
        problems.append(f"{POOLS_FILE}: rounds differ from {CARDS_FILE}")
    saturdays = {int(row[0]): datetime.date.fromisoformat(row[1])
                 for row in pools}
    problems += [f"{POOLS_FILE}: round {number} dated {day}, not a Saturday"
                 for number, day in saturdays.items()
                 if day.weekday() != SATURDAY]
    open_rounds = [number for number, matches in cards
                   if all(mark == UNDECIDED for _, _, mark in matches)]
    fixtures_from = saturdays.get(min(open_rounds, default=0),
                                  datetime.date.max)
    for line, row in enumerate(league, 2):
        fixture = datetime.date.fromisoformat(row[0]) >= fixtures_from
        if fixture and any(row[3:5]):
            problems.append(f"{LEAGUE_FILE}:{line}: a fixture with a score")
        if not fixture and not all(row[3:5]):
            problems.append(f"{LEAGUE_FILE}:{line}: a match without a score")
    by_pairing = collections.defaultdict(list)
    for row in league:
        by_pairing[team_of(row[1]), team_of(row[2])].append(row)
    for number, matches in cards:
        weekend = {saturdays.get(number, datetime.date.min) +
                   datetime.timedelta(days) for days in (0, 1)}
        for home, away, mark in matches:
            found = [row for row in by_pairing[home, away]
                     if datetime.date.fromisoformat(row[0]) in weekend]
            if len(found) != 1:
                problems.append(f"round {number}: {home}-{away} found "
                                f"{len(found)} times on its weekend")
                continue
            goals = found[0][3:5]
            result = (mark_of(int(goals[0]), int(goals[1])) if all(goals)
                      else UNDECIDED if not any(goals) else "one side")
            if result != mark:
                problems.append(f"round {number}: {home}-{away} is {mark} on "
                                f"{CARDS_FILE}, {result} on {LEAGUE_FILE}")
    return problems


# Layout check ---------------------------------------------------------------

def layout_problems(folder, cli):
    """The faults that `kanaboshi-cli check` finds in folder, one a line."""
    if not cli.is_file():
        return [f"{cli} not found: build kanaboshi-cli to check the layout"]
    result = subprocess.run([str(cli), "check", "--json", "--dir", str(folder)],
                            capture_output=True, text=True, check=False)
    if result.returncode not in (0, 1):
        return [f"kanaboshi-cli check failed: {result.stderr.strip()}"]
    return [f"{fault['file']}:{fault['line']}: {fault['message']} ({fault['kind']})"
            for fault in json.loads(result.stdout)["faults"]]


# Command line ---------------------------------------------------------------

def read_files(folder):
    return {name: (folder / name).read_bytes() for name in FILE_NAMES}


def write_files(files, out_dir):
    out_dir.mkdir(parents=True, exist_ok=True)
    for name, data in files.items():
        (out_dir / name).write_bytes(data)


def check(source, club_names, sample_dir, cli):
    """Problems of the files in sample_dir, rebuilt from source."""
    with tempfile.TemporaryDirectory() as tmp:
        fresh_dir = pathlib.Path(tmp)
        write_files(build_files(source, club_names), fresh_dir)
        problems = [f"{name} differs from a fresh build"
                    for name in FILE_NAMES
                    if not (sample_dir / name).is_file() or
                    not filecmp.cmp(fresh_dir / name, sample_dir / name,
                                    shallow=False)]
    if problems:
        return problems
    return (sample_problems(read_files(sample_dir)) +
            layout_problems(sample_dir, cli))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--source", type=pathlib.Path, default=DEFAULT_SOURCE,
                        help="match results CSV (default: %(default)s)")
    parser.add_argument("--club-names", type=pathlib.Path, default=CLUB_NAMES,
                        help="club names CSV (default: %(default)s)")
    parser.add_argument("--out", type=pathlib.Path, default=DEFAULT_OUT,
                        help="output folder (default: %(default)s)")
    parser.add_argument("--check", action="store_true",
                        help="rebuild and compare with the output folder")
    parser.add_argument("--cli", type=pathlib.Path, default=DEFAULT_CLI,
                        help="kanaboshi-cli, which checks the layout "
                             "(default: %(default)s)")
    args = parser.parse_args()
    if args.check:
        problems = check(args.source, args.club_names, args.out, args.cli)
    else:
        with tempfile.TemporaryDirectory() as tmp:
            files = build_files(args.source, args.club_names)
            write_files(files, pathlib.Path(tmp))
            problems = (sample_problems(files) +
                        layout_problems(pathlib.Path(tmp), args.cli))
            if not problems:
                write_files(read_files(pathlib.Path(tmp)), args.out)
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
