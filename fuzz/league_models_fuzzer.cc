// Feeds arbitrary bytes as Aliases.csv, League.csv and Pools.csv to their
// readers and what they read to both league models, over four rounds of
// two teams on file, a third team only the cards name and, by alias or as
// written, teams of the league's own. Every chance must be a finite number
// in [0, 1], a match's three must add up to 1, and a match without a model
// must have the base rates. A file that a reader refuses ends the run; the
// refusal itself is fine.
//
// Input layout: byte 0 picks the window (odd: 5 rounds, even: none); the
// rest is cut at 0xFF bytes into Aliases.csv, League.csv and Pools.csv.
// Inputs are capped at 16 KiB, some hundreds of matches: every round fits
// the goals model afresh.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/csv/league_csv.h"
#include "data/csv/pools_csv.h"
#include "data/format/team_name.h"
#include "data/io/error.h"
#include "forecast/league_history.h"
#include "forecast/walk_forward.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_files.h"

namespace kanaboshi {
namespace {

constexpr size_t kMaxInput = 16 * 1024;
constexpr double kSumTolerance = 1e-9;

// 鹿島 and ＦＣ, and 柏, which no rating names.
const std::string kKashima = "\x8e\xad\x93\x87";
const std::string kFc = "\x82\x65\x82\x62";
const std::string kKashiwa = "\x94\x90";

TeamName Name(std::string bytes) { return *CanonicalTeamName(bytes); }

RatingTable Ratings() {
  RatingTable table;
  table[0] = {Name(kKashima), "30", "05"};
  table[1] = {Name(kFc), "20", "00"};
  return table;
}

std::vector<RoundCard> Rounds() {
  const TeamName teams[] = {Name(kKashima), Name(kFc), Name(kKashiwa)};
  std::vector<RoundCard> rounds(4);
  for (size_t r = 0; r < rounds.size(); ++r) {
    rounds[r].round = 32 + static_cast<int32_t>(r);
    for (size_t k = 0; k < rounds[r].home.size(); ++k) {
      rounds[r].home[k] = teams[(r + k) % 3];
      rounds[r].away[k] = teams[(r + 2 * k + 1) % 3];
    }
  }
  return rounds;
}

void CheckForecast(const RoundForecast& forecast) {
  FUZZ_CHECK(forecast.training_matches >= 0);
  for (const MatchForecast& match : forecast.matches) {
    double sum = 0;
    for (const double p : match.p) {
      FUZZ_CHECK(std::isfinite(p) && p >= 0 && p <= 1);
      sum += p;
    }
    FUZZ_CHECK(std::abs(sum - 1) <= kSumTolerance);
    FUZZ_CHECK(match.from_model || match.p == forecast.base_rates);
    FUZZ_CHECK(!match.difference || std::isfinite(*match.difference));
  }
}

// The three files' texts: cut at the first two 0xFF bytes.
std::vector<std::string_view> CutFiles(std::string_view text) {
  std::vector<std::string_view> files;
  for (int i = 0; i < 2; ++i) {
    const size_t cut = std::min(text.find('\xFF'), text.size());
    files.push_back(text.substr(0, cut));
    text.remove_prefix(std::min(cut + 1, text.size()));
  }
  files.push_back(text);
  return files;
}

}  // namespace
}  // namespace kanaboshi

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace kanaboshi;
  if (size == 0 || size > kMaxInput) return 0;
  static const ScratchDir scratch;
  const std::filesystem::path& folder = scratch.path;
  const std::string_view input(reinterpret_cast<const char*>(bytes), size);
  const int32_t window = bytes[0] % 2 == 1 ? 5 : 0;
  const std::vector<std::string_view> files = CutFiles(input.substr(1));
  const RatingTable ratings = Ratings();
  const std::vector<std::string> filed = {std::string(ratings[0].name),
                                          std::string(ratings[1].name)};
  try {
    const TeamAliases aliases =
        ReadAliasesCsv(WriteFile(folder / kAliasesFile, files[0]), filed, nullptr);
    const LeagueTable league =
        ReadLeagueCsv(WriteFile(folder / kLeagueFile, files[1]), filed, aliases);
    const std::vector<PoolsRound> pools =
        ReadPoolsFile(WriteFile(folder / pools_csv::kFileName, files[2]));
    const LeagueHistory history(league, pools);
    const std::vector<RoundCard> rounds = Rounds();
    for (const RatingsInForce model : {RatingsInForce::kElo, RatingsInForce::kGoals}) {
      for (const RoundForecast& forecast :
           ForecastRounds(ratings, rounds, {model, window}, &history)) {
        CheckForecast(forecast);
      }
    }
  } catch (const Error&) {
  }
  return 0;
}
