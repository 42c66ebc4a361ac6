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

std::string RoundMarksFromLeague(const RoundOnFile& round, const CalendarDate& date,
                                 const LeagueTable& league) {
  const CalendarDate last = date.PlusDays(kRoundDays);
  std::string marks;
  for (size_t k = 0; k < f::kMatches; ++k) {
    const LeagueMatch* result = nullptr;
    for (const LeagueMatch& match : league.matches) {
      if (match.date < date || last < match.date || !match.home_goals) continue;
      if (match.home != std::string_view(round.home[k]) ||
          match.away != std::string_view(round.away[k]))
        continue;
      if (result != nullptr) {
        throw Error(SjisFormat(messages::kLeagueResultTwice, k + 1, Text(round.home[k]).c_str(),
                               Text(round.away[k]).c_str(), result->row, match.row));
      }
      result = &match;
    }
    if (result == nullptr) {
      throw Error(SjisFormat(messages::kLeagueResultMissing, k + 1, Text(round.home[k]).c_str(),
                             Text(round.away[k]).c_str(), date.Format().c_str(),
                             last.Format().c_str()));
    }
    marks += MarkOfScore(*result->home_goals, *result->away_goals);
  }
  return marks;
}

void SetRoundResultsFromLeague(const std::filesystem::path& folder, int32_t round,
                               const std::optional<std::array<int32_t, 3>>& prizes) {
  RoundOnFile card;
  RoundResults results;
  results.prizes = prizes;
  {
    const auto lock = LockForReading(folder);
    card = RoundOf(ReadRoundsOnFile(*lock), round);
    const CalendarDate date = DateOf(LoadPoolsRounds(*lock), round);
    const std::vector<std::string> filed = FiledTeams(folder);
    const LeagueTable league =
        ReadLeagueCsv(folder / kLeagueFile, filed, FolderAliases(folder, filed));
    results.marks = RoundMarksFromLeague(card, date, league);
  }
  // The round as it was read: a writer that changed it since is refused.
  SetRoundResults(folder, round, results, &card);
}

}  // namespace kanaboshi
