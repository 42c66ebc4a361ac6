// How the analysis commands print: JSON with fixed keys for scripts, CSV of
// the rounds, and tables a person reads.
#ifndef KANABOSHI_CLI_ANALYSIS_OUTPUT_H_
#define KANABOSHI_CLI_ANALYSIS_OUTPUT_H_

#include <span>
#include <string>
#include <vector>

#include "predict/forecast_scores.h"
#include "predict/strategy_backtest.h"
#include "predict/ticket.h"
#include "predict/walk_forward.h"

namespace kanaboshi::cli {

// What every output names: the ratings in force and the window.
struct AnalysisSetting {
  RatingsInForce ratings = RatingsInForce::kFile;
  int32_t window = 0;
};

// A round's forecast with the card it forecasts.
struct ForecastView {
  const RoundForecast& forecast;
  const RoundCard& card;
};

// A ticket and the budget it was searched for.
struct TicketView {
  int64_t budget = 0;
  const Ticket& ticket;
};

// A strategy's backtest over `from` to `to`.
struct StrategyView {
  Strategy strategy;
  int32_t from = 0;
  int32_t to = 0;
  std::vector<StrategyRow> rows;
};

std::string ForecastJson(const AnalysisSetting& setting, const ForecastView& view);
std::string ForecastText(const AnalysisSetting& setting, const ForecastView& view);
std::string TicketJson(const AnalysisSetting& setting, const ForecastView& view,
                       const TicketView& ticket);
std::string TicketText(const AnalysisSetting& setting, const ForecastView& view,
                       const TicketView& ticket);
std::string EvaluationJson(const AnalysisSetting& setting, const Evaluation& evaluation);
std::string EvaluationText(const AnalysisSetting& setting, const Evaluation& evaluation);
// "round,matches,rps,rps_base" and a line per round, ended by CR LF.
std::string EvaluationCsv(const Evaluation& evaluation);
std::string BacktestJson(const AnalysisSetting& setting, std::span<const StrategyView> views);
std::string BacktestText(const AnalysisSetting& setting, std::span<const StrategyView> views);
// A line per strategy and round, ended by CR LF.
std::string BacktestCsv(std::span<const StrategyView> views);

}  // namespace kanaboshi::cli

#endif  // KANABOSHI_CLI_ANALYSIS_OUTPUT_H_
