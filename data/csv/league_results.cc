/*
 * Works out a round's result marks from the league scores. Each of the round's matches is looked
 * for in the league table by its two team names, within a span of days from the round's date, and
 * only a single played row decides it. The strict path throws at the first match without such a
 * row, and otherwise its marks are stored; the listing path uses the same row search to pick the
 * rounds for which the marks can be worked out.
 */
#include "data/csv/league_results.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "data/csv/pools_edit.h"
#include "data/format/team_name.h"
#include "data/io/error.h"
#include "data/store/journaled_change.h"
#include "data/store/round_card_edit.h"
#include "data/text/messages.h"
#include "data/text/shift_jis_format.h"

namespace kanaboshi {
namespace {

namespace f = round_card_format;

// Home win '1', draw '0', away win '2': 2-1 gives '1', 1-1 gives '0'.
char MarkOfScore(int home_goals, int away_goals) {
  if (home_goals > away_goals) return '1';
  return home_goals == away_goals ? '0' : '2';
}

std::string Text(const TeamName& name) { return std::string(TeamNameText(name)); }

const RoundOnFile& RoundOf(const std::vector<RoundOnFile>& rounds, int32_t round) {
  const auto found = std::find_if(rounds.begin(), rounds.end(),
                                  [&](const RoundOnFile& r) { return r.round == round; });
  if (found == rounds.end()) throw Error(SjisFormat(messages::kRoundNotOnFile, round));
  return *found;
}

CalendarDate DateOf(const std::vector<PoolsRound>& pools, int32_t round) {
  const auto found = std::find_if(pools.begin(), pools.end(),
                                  [&](const PoolsRound& r) { return r.round == round; });
  if (found == pools.end() || !found->date)
    throw Error(SjisFormat(messages::kLeagueNoRoundDate, round));
  return *found->date;
}

}  // namespace

// Both ends of the span count: a match on `date` or on `last` is taken. The pointers lead into
// `league`, which must outlive them.
std::vector<const LeagueMatch*> ResultRowsOf(const RoundOnFile& round, size_t k,
                                             const CalendarDate& date, const LeagueTable& league) {
  const CalendarDate last = date.PlusDays(kRoundDays);
  std::vector<const LeagueMatch*> rows;
  for (const LeagueMatch& match : league.matches) {
    // Testing the home goals is enough, as ReadLeagueCsv refuses a score with one side empty.
    if (match.date < date || last < match.date || !match.home_goals) continue;
    if (match.home == std::string_view(round.home[k]) &&
        match.away == std::string_view(round.away[k]))
      rows.push_back(&match);
  }
  return rows;
}

std::string RoundMarksFromLeague(const RoundOnFile& round, const CalendarDate& date,
                                 const LeagueTable& league) {
  std::string marks;
  for (size_t k = 0; k < f::kMatches; ++k) {
    const std::vector<const LeagueMatch*> rows = ResultRowsOf(round, k, date, league);
    // Two rows could hold different scores, so neither is chosen.
    if (rows.size() > 1) {
      throw Error(SjisFormat(messages::kLeagueResultTwice, k + 1, Text(round.home[k]).c_str(),
                             Text(round.away[k]).c_str(), rows[0]->row, rows[1]->row));
    }
    if (rows.empty()) {
      throw Error(SjisFormat(messages::kLeagueResultMissing, k + 1, Text(round.home[k]).c_str(),
                             Text(round.away[k]).c_str(), date.Format().c_str(),
                             date.PlusDays(kRoundDays).Format().c_str()));
    }
    marks += MarkOfScore(*rows[0]->home_goals, *rows[0]->away_goals);
  }
  return marks;
}

std::vector<int32_t> RoundsDecidedBy(const std::vector<RoundOnFile>& rounds,
                                     const std::vector<PoolsRound>& pools,
                                     const LeagueTable& league) {
  std::vector<int32_t> decided;
  for (const RoundOnFile& round : rounds) {
    const auto dated = std::ranges::find(pools, round.round, &PoolsRound::round);
    // A round without a date cannot be searched and is passed over, where DateOf throws.
    if (dated == pools.end() || !dated->date) continue;
    bool all = true;
    // Stops at the first undecided match; exactly one row is what RoundMarksFromLeague needs.
    for (size_t k = 0; k < f::kMatches && all; ++k)
      all = ResultRowsOf(round, k, *dated->date, league).size() == 1;
    if (all) decided.push_back(round.round);
  }
  return decided;
}

void SetRoundResultsFromLeague(const std::filesystem::path& folder, int32_t round,
                               const std::optional<std::array<int32_t, 3>>& prizes) {
  // Declared outside the block, since both are needed after the read lock is released at its end.
  RoundOnFile card;
  RoundResults results;
  results.prizes = prizes;
  {
    const auto lock = LockForReading(folder);
    card = RoundOf(ReadRoundsOnFile(*lock), round);
    const CalendarDate date = DateOf(LoadPoolsRounds(*lock), round);
    const std::vector<std::string> filed = FiledTeams(folder);
    // No list of refusals is passed, so one bad league row stops the whole change, even if it
    // belongs to another round.
    const LeagueTable league =
        ReadLeagueCsv(folder / kLeagueFile, filed, FolderAliases(folder, filed));
    results.marks = RoundMarksFromLeague(card, date, league);
  }
  // The round as it was read: a writer that changed it since is refused.
  SetRoundResults(folder, round, results, &card);
}

}  // namespace kanaboshi
