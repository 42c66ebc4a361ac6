// The report's chart of the balance round by round, the largest fall marked.
#ifndef KANABOSHI_APP_REPORT_BALANCE_CHART_H_
#define KANABOSHI_APP_REPORT_BALANCE_CHART_H_

#include "predict/ledger_report.h"

class QChart;
class QValueAxis;

namespace kanaboshi {

// The chart counts in units of 10,000 yen, so the axis stays readable.
inline constexpr double kYenPerChartUnit = 10000;

// A line "Balance" with a point per round scored (round, balance), and, when
// the balance fell, a line "MaxDrawdown" from the high along to the round
// where the largest fall bottomed out and down to the balance there.
QChart* BuildBalanceChart(const LedgerReport& report);

// The axes of a balance chart: rounds along the bottom, the balance in units
// of kYenPerChartUnit up the side.
struct BalanceAxes {
  QValueAxis* rounds;
  QValueAxis* balance;
};

// Adds the two axes to `chart` and attaches every line it holds to them.
BalanceAxes AddBalanceAxes(QChart* chart);

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_REPORT_BALANCE_CHART_H_
