// The chart of 戦略の比較: each strategy's balance round by round.
#ifndef KANABOSHI_APP_ANALYSIS_STRATEGY_CHART_H_
#define KANABOSHI_APP_ANALYSIS_STRATEGY_CHART_H_

#include <span>

#include "forecast/strategy_backtest.h"

class QChart;

namespace kanaboshi {

// A line per backtest, named after its strategy ("level:3"), with a point
// per round (round, balance_all) in the units of the balance chart: the
// balance as the pools pay, every winning combination counted.
QChart* BuildStrategyBalanceChart(std::span<const StrategyBacktest> backtests);

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_ANALYSIS_STRATEGY_CHART_H_
