// Feeds arbitrary bytes as the ratings file and the round card file to the
// walk-forward forecasts, with the file's ratings and with refit ones, to the
// best ticket of every forecast round and to the scores of the forecasts, and
// checks what every forecast, ticket and score must be. A file that a reader
// refuses ends that part of the run; the refusal itself is fine.
//
// Input layout: byte 0 is the window (0: no limit), bytes 1-3 the budget (100
// yen and 10 yen a step on, up to past the cost of all 3^13 combinations),
// bytes 4-5 the ratings file's length; the ratings file and, for the rest,
// the round card file follow. Inputs are capped at 64 KiB: that holds over
// 200 rounds, many times the eight rounds a model needs, and every round
// forecast refits the ratings and the model, so larger files only slow the
// runs down.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "data/format/rating_table.h"
#include "data/io/error.h"
#include "data/io/line_source.h"
#include "forecast/rating_refit.h"
#include "forecast/scores.h"
#include "forecast/ticket.h"
#include "forecast/walk_forward.h"
#include "fuzz/fuzz_check.h"
#include "predict/backtest.h"

namespace kanaboshi {
namespace {

constexpr size_t kMaxInput = 64 * 1024;
constexpr size_t kHeaderBytes = 6;
constexpr int64_t kBudgetStep = 10;  // yen: budgets between whole combinations too
constexpr double kSumTolerance = 1e-9;
// Chances summed in another order differ in their last bits.
constexpr double kRounding = 1e-12;

// Differences far past any two ratings' too: the model's chances must hold
// for any finite difference.
constexpr double kLargest = std::numeric_limits<double>::max();
constexpr double kProbeDifferences[] = {-kLargest, -1e300, -1e18, -1e9,  -1e4,    -300,
                                        -30,       -1,     0,     1,     30,      300,
                                        1e4,       1e9,    1e18,  1e300, kLargest};

struct FuzzInput {
  int32_t window = 0;
  int64_t budget = 0;
  std::string_view ratings_file;
  std::string_view round_file;
};

FuzzInput Split(std::string_view input) {
  const auto byte = [&input](size_t i) { return static_cast<uint8_t>(input[i]); };
  FuzzInput split;
  split.window = byte(0);
  split.budget = kTicketMinBudget + kBudgetStep * (byte(1) | byte(2) << 8 | byte(3) << 16);
  const size_t ratings_length = byte(4) | byte(5) << 8;
  input.remove_prefix(kHeaderBytes);
  split.ratings_file = input.substr(0, ratings_length);
  split.round_file = input.substr(split.ratings_file.size());
  return split;
}

void CheckProbabilities(const OutcomeProbabilities& p) {
  for (const double chance : p) FUZZ_CHECK(chance >= 0 && chance <= 1);  // false for NaN too
  FUZZ_CHECK(std::abs(p[0] + p[1] + p[2] - 1) <= kSumTolerance);
}

void CheckModel(const OrderedLogit& model) {
  FUZZ_CHECK(model.a < model.b);
  for (const double difference : kProbeDifferences) {
    CheckProbabilities(model.Probabilities(difference));
  }
}

void CheckForecast(const RoundForecast& forecast) {
  CheckProbabilities(forecast.base_rates);
  const auto& model = forecast.fit.model;
  FUZZ_CHECK(model.has_value() == (forecast.fit.reason == NoModelReason::kNone));
  FUZZ_CHECK(!model || forecast.training_matches >= kMinTrainingMatches);
  if (model) CheckModel(*model);
  for (const MatchForecast& match : forecast.matches) {
    FUZZ_CHECK(match.from_model == (model && match.difference));
    // A match without a model's chances takes the round's base rates.
    FUZZ_CHECK(match.p == (match.from_model
                               ? model->Probabilities(static_cast<double>(*match.difference))
                               : forecast.base_rates));
    CheckProbabilities(match.p);
  }
}

// The chance that every match is covered, from the marks and the chances.
double AllCoveredChance(const RoundProbabilities& p, const TicketMarks& marks) {
  double chance = 1;
  for (size_t k = 0; k < p.size(); ++k) {
    double covered = 0;
    for (const char mark : marks[k]) covered += p[k][*OutcomeOfResult(mark - '0')];
    chance *= covered;
  }
  return chance;
}

// The marks are each match's most likely outcomes and hold the ticket's
// combinations; its chances of 13, 12 or more and 11 or more covered matches
// rise in that order, the first being what the marks cover.
void CheckTicket(const RoundProbabilities& p, const Ticket& ticket, int64_t budget) {
  FUZZ_CHECK(ticket.cost == kCombinationPrice * ticket.combinations);
  FUZZ_CHECK(ticket.cost <= budget);
  int64_t combinations = 1;
  for (size_t k = 0; k < p.size(); ++k) {
    const int count = static_cast<int>(ticket.marks[k].size());
    FUZZ_CHECK(count >= 1 && count <= kOutcomes);
    FUZZ_CHECK(ticket.marks[k] == MostLikelyMarks(p[k], count));
    combinations *= count;
  }
  FUZZ_CHECK(combinations == ticket.combinations);
  FUZZ_CHECK(std::abs(ticket.p13 - AllCoveredChance(p, ticket.marks)) <= kRounding);
  FUZZ_CHECK(ticket.p13 >= 0);
  FUZZ_CHECK(ticket.p13 <= ticket.p12plus + kRounding);
  FUZZ_CHECK(ticket.p12plus <= ticket.p11plus + kRounding);
  FUZZ_CHECK(ticket.p11plus <= 1 + kRounding);
}

// The best ticket within the budget covers all 13 at least as likely as the
// single combination of the most likely outcomes, which every budget affords.
void CheckBestTicket(const RoundForecast& forecast, int64_t budget) {
  RoundProbabilities p;
  TicketMarks singles;
  for (size_t k = 0; k < p.size(); ++k) {
    p[k] = forecast.matches[k].p;
    singles[k] = MostLikelyMarks(p[k], 1);
  }
  const auto ticket = BestTicket(p, budget);
  FUZZ_CHECK(ticket.has_value());
  CheckTicket(p, *ticket, budget);
  FUZZ_CHECK(ticket->p13 >= AllCoveredChance(p, singles) * (1 - kRounding));
}

bool Finite(const MatchScores& s) {
  return std::isfinite(s.rps) && std::isfinite(s.brier) && std::isfinite(s.log_loss);
}

// Every score is finite, and the summary counts the matches of the rounds.
void CheckEvaluation(const Evaluation& evaluation) {
  int64_t matches = 0;
  for (const RoundEvaluation& round : evaluation.rounds) {
    FUZZ_CHECK(round.matches >= 1 &&
               round.matches <= static_cast<int64_t>(round_card_format::kMatches));
    FUZZ_CHECK(std::isfinite(round.rps) && std::isfinite(round.rps_base));
    matches += round.matches;
  }
  FUZZ_CHECK(evaluation.summary.has_value() == (matches > 0));
  if (evaluation.summary) {
    const EvaluationSummary& s = *evaluation.summary;
    FUZZ_CHECK(s.matches == matches);
    FUZZ_CHECK(Finite(s.model) && Finite(s.base) && std::isfinite(s.skill));
  }
  for (const CalibrationBin& bin : evaluation.calibration) {
    FUZZ_CHECK(bin.count >= 1);
    FUZZ_CHECK(std::isfinite(bin.mean_p) && std::isfinite(bin.observed));
  }
}

// Forecasts every round, searches each one's best ticket and scores them
// all; a rating that a playing team needs and that does not convert is a
// refusal.
void CheckAnalysis(const RatingTable& ratings, std::span<const RoundCard> rounds,
                   const ForecastOptions& options, int64_t budget) {
  std::vector<RoundForecast> forecasts;
  try {
    forecasts = ForecastRounds(ratings, rounds, options);
  } catch (const Error&) {
    return;
  }
  FUZZ_CHECK(forecasts.size() == rounds.size());
  for (size_t r = 0; r < forecasts.size(); ++r) {
    FUZZ_CHECK(forecasts[r].round == rounds[r].round);
    CheckForecast(forecasts[r]);
    CheckBestTicket(forecasts[r], budget);
  }
  CheckEvaluation(EvaluateForecasts(forecasts, rounds, round_card_format::kFirstRound,
                                    round_card_format::kLastRound));
}

void FuzzAnalysis(std::string_view bytes) {
  const FuzzInput input = Split(bytes);
  RatingTable ratings;
  std::vector<RoundCard> rounds;
  try {
    ratings = LoadRatingTable(LineSource::InMemory(input.ratings_file));
    rounds = ReadRoundCards(LineSource::InMemory(input.round_file), round_card_format::kFirstRound);
  } catch (const Error&) {
    return;
  }
  for (const RatingsInForce in_force : {RatingsInForce::kFile, RatingsInForce::kRefit}) {
    CheckAnalysis(ratings, rounds, {in_force, input.window}, input.budget);
  }
}

}  // namespace
}  // namespace kanaboshi

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kanaboshi::kHeaderBytes || size > kanaboshi::kMaxInput) return 0;
  kanaboshi::FuzzAnalysis(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
