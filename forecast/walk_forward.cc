/*
 * Walks the rounds in order and forecasts each from the rounds before it, so that no round's own
 * results reach its forecast. A training window carries the state from round to round: outcome
 * counts, rating differences with their outcomes, and team tallies when ratings are refitted. Each
 * finished forecast feeds the window at the next step, so forecasts must be made in sequence.
 * League models take only base rates and ratings from this walk and are completed after it. The
 * remaining functions load the data, tell why league models cannot run, and choose the rounds to
 * score.
 */
#include "forecast/walk_forward.h"

#include <algorithm>

#include "data/csv/league_csv.h"
#include "data/csv/pools_edit.h"
#include "data/format/rating_format.h"
#include "data/io/error.h"
#include "data/store/journaled_change.h"
#include "data/text/messages.h"
#include "data/text/shift_jis_format.h"
#include "forecast/league_models.h"
#include "forecast/rating_refit.h"

namespace kanaboshi {
namespace {

namespace f = round_card_format;

// The rounds before the current one that train it, kept as the walk moves
// on: each round joins once it is past and leaves once it falls out of the
// window.
class TrainingWindow {
 public:
  // Keeps a reference to `ratings`, which must outlive the window, but its own copy of `options`.
  TrainingWindow(const RatingTable& ratings, const ForecastOptions& options)
      : ratings_(ratings), options_(options) {}

  void Add(const RoundCard& card, const RoundForecast& forecast) { Change(card, forecast, +1); }
  void Remove(const RoundCard& card, const RoundForecast& forecast) { Change(card, forecast, -1); }

  // The ratings table in force for the next round.
  RatingTable RatingsInForce() const {
    // Each refit starts from the table given at construction, not from the last refit. Before `::`
    // the name means the type, not this method.
    return options_.ratings == RatingsInForce::kRefit ? tallies_.RefitTable(ratings_) : ratings_;
  }

  const TrainingSet& training() const { return training_; }
  const OutcomeCounts& decided() const { return decided_; }

 private:
  // Adding and removing share this path, so a round leaves with exactly what it brought, provided
  // the same card and forecast are passed both times.
  void Change(const RoundCard& card, const RoundForecast& forecast, int step) {
    for (size_t k = 0; k < f::kMatches; ++k) {
      const auto outcome = OutcomeOfResult(card.result[k]);
      if (!outcome) continue;
      // Counted before the difference is checked: a match lacking a rating still shapes the base
      // rates, though it cannot train the model.
      decided_[*outcome] += step;
      const auto& difference = forecast.matches[k].difference;
      if (!difference) continue;
      if (step > 0) {
        training_.Add(*difference, *outcome);
      } else {
        training_.Remove(*difference, *outcome);
      }
    }
    if (options_.ratings != RatingsInForce::kRefit) return;
    if (step > 0) {
      tallies_.AddRound(card);
    } else {
      tallies_.RemoveRound(card);
    }
  }

  const RatingTable& ratings_;
  const ForecastOptions options_;
  TeamTallies tallies_;
  TrainingSet training_;
  OutcomeCounts decided_{};
};

// The round's forecast from the cards before it; with a league model only
// its yardstick and the ratings the level rule reads.
RoundForecast ForecastRound(const RoundCard& card, const TrainingWindow& window,
                            const std::optional<OrderedLogit>& previous_model, bool card_model) {
  RoundForecast forecast;
  forecast.round = card.round;
  forecast.card_base_rates = BaseRates(window.decided());
  forecast.ratings = RatingIndex(window.RatingsInForce()).LookUpRatings(card.home, card.away);
  if (!card_model) return forecast;
  forecast.training_matches = window.training().matches();
  forecast.fit = FitOrderedLogit(window.training(), previous_model);
  forecast.base_rates = forecast.card_base_rates;
  for (size_t k = 0; k < f::kMatches; ++k) {
    MatchForecast& match = forecast.matches[k];
    const auto& home = forecast.ratings.home[k];
    const auto& away = forecast.ratings.away[k];
    // The difference stays empty unless both teams have a rating; such a match gets the base rates
    // even when a model was fitted.
    if (home && away) match.difference = static_cast<double>(*home - *away);
    match.from_model = forecast.fit.model && match.difference;
    match.p = match.from_model ? forecast.fit.model->Probabilities(*match.difference)
                               : forecast.base_rates;
  }
  return forecast;
}

}  // namespace

std::vector<RoundForecast> ForecastRounds(const RatingTable& ratings,
                                          std::span<const RoundCard> rounds,
                                          const ForecastOptions& options,
                                          const LeagueHistory* league) {
  const bool card_model = !IsLeagueModel(options.ratings);
  std::vector<RoundForecast> forecasts;
  forecasts.reserve(rounds.size());
  TrainingWindow window(ratings, options);
  for (size_t r = 0; r < rounds.size(); ++r) {
    // The previous round joins only now, once its forecast is stored, because the window needs the
    // differences kept there.
    if (r > 0) window.Add(rounds[r - 1], forecasts[r - 1]);
    if (options.window > 0 && r > static_cast<size_t>(options.window)) {
      // With a window of 3 at r = 4, round index 3 has just joined and index 0 leaves, so 1 to 3
      // train. A window of 0 or less keeps every past round.
      const size_t leaving = r - 1 - options.window;
      window.Remove(rounds[leaving], forecasts[leaving]);
    }
    const std::optional<OrderedLogit> previous_model =
        r > 0 ? forecasts[r - 1].fit.model : std::nullopt;
    forecasts.push_back(ForecastRound(rounds[r], window, previous_model, card_model));
  }
  if (!card_model) {
    ForecastFromLeague(ratings, rounds, league ? *league : LeagueHistory(), options, forecasts);
  }
  return forecasts;
}

WalkForward WalkForwardOnFile(const std::filesystem::path& folder, const ForecastOptions& options) {
  // Held until the function returns, so that all the files are read under one lock.
  const auto lock = LockForReading(folder);
  const RatingTable ratings = LoadRatingTable(folder / rating_format::kFileName);
  WalkForward walk;
  walk.rounds = ReadRoundCards(folder / f::kFileName, f::kFirstRound);
  if (!IsLeagueModel(options.ratings)) {
    walk.forecasts = ForecastRounds(ratings, walk.rounds, options);
    return walk;
  }
  const LeagueHistory league(LoadLeague(*lock), LoadPoolsRounds(*lock));
  walk.forecasts = ForecastRounds(ratings, walk.rounds, options, &league);
  return walk;
}

std::optional<std::string> LeagueModelsUnavailable(const std::filesystem::path& folder,
                                                   std::optional<int32_t> round) {
  if (!std::filesystem::exists(folder / kLeagueFile)) return std::string(messages::kLeagueNoFile);
  std::vector<PoolsRound> rows;
  try {
    rows = LoadPoolsRounds(folder);
  } catch (const Error&) {
    // A failed read gives no reason here, rather than being reported as missing dates.
    return std::nullopt;
  }
  // With a round given, that round's own row must have a date; without one, a single dated row is
  // enough.
  const bool dated = std::any_of(rows.begin(), rows.end(), [round](const PoolsRound& row) {
    return row.date && (!round || row.round == *round);
  });
  if (dated) return std::nullopt;
  return round ? SjisFormat(messages::kLeagueNoRoundDate, *round)
               : std::string(messages::kLeagueNoDates);
}

std::optional<int32_t> FirstTrainedRound(std::span<const RoundForecast> forecasts) {
  const auto trained = std::find_if(forecasts.begin(), forecasts.end(), [](const auto& forecast) {
    return forecast.training_matches >= kMinTrainingMatches;
  });
  if (trained == forecasts.end()) return std::nullopt;
  return trained->round;
}

RoundRange DefaultScoredRange(const WalkForward& walk) {
  const int32_t last = walk.rounds.empty() ? f::kFirstRound - 1 : walk.rounds.back().round;
  // When no round is trained the range comes out empty: a last round of 50 gives 51 to 50.
  return {FirstTrainedRound(walk.forecasts).value_or(last + 1), last};
}

}  // namespace kanaboshi
