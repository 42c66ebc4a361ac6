// How the analysis commands print: JSON with fixed keys for scripts, CSV of
// the rounds, and tables a person reads.
#ifndef KANABOSHI_CLI_ANALYSIS_OUTPUT_H_
#define KANABOSHI_CLI_ANALYSIS_OUTPUT_H_

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "forecast/pools_value.h"
#include "forecast/prize_pools.h"
#include "forecast/scores.h"
#include "forecast/strategy_backtest.h"
#include "forecast/ticket.h"
#include "forecast/value_ticket.h"
#include "forecast/walk_forward.h"

namespace kanaboshi::cli {

// What every output names: the ratings in force and the window.
struct AnalysisSetting {
  RatingsInForce ratings = RatingsInForce::kFile;
  int32_t window = 0;
};

// The names of --ratings, in the order of RatingsInForce.
std::vector<std::string> RatingsNames();
const char* RatingsName(RatingsInForce ratings);
// The ratings a name of --ratings stands for; nothing for another text.
std::optional<RatingsInForce> RatingsNamed(const std::string& name);

// A round's forecast with the card it forecasts.
struct ForecastView {
  const RoundForecast& forecast;
  const RoundCard& card;
};

// A ticket valued in the pools: the objective it was searched for, "net" or
// "gross", and what it expects.
struct ValueTicketView {
  const char* objective = "";
  const ValueTicket& ticket;
};

// A ticket and the budget it was searched for; with a value, the ticket of
// the highest expected net or return rather than of the highest chance.
struct TicketView {
  int64_t budget = 0;
  const Ticket& ticket;
  std::optional<ValueTicketView> value;
};

std::string ForecastJson(const AnalysisSetting& setting, const ForecastView& view);
std::string ForecastText(const AnalysisSetting& setting, const ForecastView& view);
std::string TicketJson(const AnalysisSetting& setting, const ForecastView& view,
                       const TicketView& ticket);
std::string TicketText(const AnalysisSetting& setting, const ForecastView& view,
                       const TicketView& ticket);
// A round's value in the pools, with the Pools.csv row it rests on.
struct ValueView {
  const RoundPools& pools;
  const PoolsRoundInput& input;
  const PoolsValue& value;
};

std::string ValueJson(const AnalysisSetting& setting, const ForecastView& view,
                      const ValueView& value);
std::string ValueText(const AnalysisSetting& setting, const ForecastView& view,
                      const ValueView& value);
std::string EvaluationJson(const AnalysisSetting& setting, const Evaluation& evaluation);
std::string EvaluationText(const AnalysisSetting& setting, const Evaluation& evaluation);
// "round,matches,rps,rps_base" and a line per round, ended by CR LF.
std::string EvaluationCsv(const Evaluation& evaluation);
// The CSV of a backtest is the core's StrategyCsv, which the window saves too.
std::string BacktestJson(const AnalysisSetting& setting,
                         std::span<const StrategyBacktest> backtests);
std::string BacktestText(const AnalysisSetting& setting,
                         std::span<const StrategyBacktest> backtests);

}  // namespace kanaboshi::cli

#endif  // KANABOSHI_CLI_ANALYSIS_OUTPUT_H_
