#include "app/analysis/strategy_chart.h"

#include <QChart>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>
#include <algorithm>

#include "app/report/balance_chart.h"
#include "app/report/report_texts.h"

namespace kanaboshi {
namespace {

// Colours apart from each other for up to ten lines; more repeat them, the
// budgets' lines dashed unlike the levels'.
constexpr QRgb kLineColours[] = {0x1f77b4, 0xff7f0e, 0x2ca02c, 0xd62728, 0x9467bd,
                                 0x8c564b, 0xe377c2, 0x7f7f7f, 0xbcbd22, 0x17becf};

QLineSeries* BalanceLine(const StrategyBacktest& backtest, size_t index) {
  auto* line = new QLineSeries;
  line->setObjectName(QString::fromStdString(backtest.strategy.Name()));
  line->setName(StrategyTitle(backtest.strategy));
  line->setPen(
      QPen(QColor(kLineColours[index % std::size(kLineColours)]), 2,
           backtest.strategy.kind == Strategy::Kind::kLevel ? Qt::SolidLine : Qt::DashLine));
  for (const StrategyRow& row : backtest.rows) {
    line->append(row.round, static_cast<double>(row.balance_all) / kYenPerChartUnit);
  }
  return line;
}

// The axes over every line's points and the opening balance of 0.
void SetRanges(QValueAxis* rounds, QValueAxis* balance, const QList<QAbstractSeries*>& lines) {
  double first = 0, last = 0, low = 0, high = 0;
  bool any = false;
  for (QAbstractSeries* series : lines) {
    for (const QPointF& point : static_cast<QLineSeries*>(series)->points()) {
      first = any ? std::min(first, point.x()) : point.x();
      last = any ? std::max(last, point.x()) : point.x();
      low = std::min(low, point.y());
      high = std::max(high, point.y());
      any = true;
    }
  }
  if (!any) return;
  rounds->setRange(first, last);
  balance->setRange(low, high);
}

}  // namespace

QChart* BuildStrategyBalanceChart(std::span<const StrategyBacktest> backtests) {
  auto* chart = new QChart;
  chart->setTitle(QStringLiteral("収支の推移（当せんした口すべての払戻で）"));
  for (size_t i = 0; i < backtests.size(); ++i) chart->addSeries(BalanceLine(backtests[i], i));
  const auto [rounds, balance] = AddBalanceAxes(chart);
  // The axes take the range of one line only, unless told.
  SetRanges(rounds, balance, chart->series());
  rounds->applyNiceNumbers();
  balance->applyNiceNumbers();
  return chart;
}

}  // namespace kanaboshi
