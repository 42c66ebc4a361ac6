/*
 * Draws a ledger's running balance against its rounds, with the largest fall as a dashed red line
 * when the report has one. BuildBalanceChart adds the series first and the axes last, because
 * AddBalanceAxes attaches only the series already in the chart. The chart takes ownership of the
 * series and axes; the caller receives the chart itself.
 */
#include "app/report/balance_chart.h"

#include <QChart>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>

#include "app/report/report_texts.h"

namespace kanaboshi {
namespace {

double ChartUnits(int64_t yen) { return static_cast<double>(yen) / kYenPerChartUnit; }

QLineSeries* BalanceLine(const Ledger& ledger) {
  auto* line = new QLineSeries;
  line->setObjectName(QStringLiteral("Balance"));
  line->setName(QStringLiteral("収支"));
  for (const LedgerRow& row : ledger.rows) line->append(row.score.round, ChartUnits(row.balance));
  return line;
}

// The high is that of the opening 0 when the fall began before any round;
// it then stands one round before the first.
QLineSeries* DrawdownLine(const LedgerReport& report) {
  // The caller must have checked that the span is present.
  const DrawdownSpan& span = *report.summary.max_drawdown_span;
  // With a first row of round 12, a from_round of 0 is plotted at 11.
  const int32_t from =
      span.from_round == 0 ? report.ledger.rows.front().score.round - 1 : span.from_round;
  auto* line = new QLineSeries;
  line->setObjectName(QStringLiteral("MaxDrawdown"));
  line->setName(QStringLiteral("最大ドローダウン %1").arg(YenText(report.summary.max_drawdown)));
  // Three points make a level line and a drop. A high of 50,000 yen at round 4 and a fall of
  // 30,000 ending at round 9 give (4, 50,000), (9, 50,000) and (9, 20,000), before conversion to
  // chart units.
  line->append(from, ChartUnits(span.high));
  line->append(span.to_round, ChartUnits(span.high));
  line->append(span.to_round, ChartUnits(span.high - report.summary.max_drawdown));
  line->setPen(QPen(Qt::red, 2, Qt::DashLine));
  return line;
}

void AddAxes(QChart* chart, const Ledger& ledger) {
  const auto [rounds, balance] = AddBalanceAxes(chart);
  // From the opening balance, one round before the first, where a fall may
  // begin.
  if (!ledger.rows.empty()) {
    // Takes the rows to be in ascending round order: rounds 12 to 40 give a range of 11 to 40.
    rounds->setRange(ledger.rows.front().score.round - 1, ledger.rows.back().score.round);
  }
  // Comes after setRange because it rounds the current range outwards to even tick steps.
  rounds->applyNiceNumbers();
  balance->applyNiceNumbers();
}

}  // namespace

BalanceAxes AddBalanceAxes(QChart* chart) {
  auto* rounds = new QValueAxis;
  rounds->setTitleText(QStringLiteral("回"));
  rounds->setLabelFormat(QStringLiteral("%d"));
  auto* balance = new QValueAxis;
  balance->setTitleText(QStringLiteral("収支（万円）"));
  balance->setLabelFormat(QStringLiteral("%.0f"));
  chart->addAxis(rounds, Qt::AlignBottom);
  chart->addAxis(balance, Qt::AlignLeft);
  // A series attached to no axis would not follow the ranges set later.
  for (QAbstractSeries* series : chart->series()) {
    series->attachAxis(rounds);
    series->attachAxis(balance);
  }
  return {rounds, balance};
}

QChart* BuildBalanceChart(const LedgerReport& report) {
  auto* chart = new QChart;
  chart->setTitle(QStringLiteral("収支の推移"));
  chart->addSeries(BalanceLine(report.ledger));
  if (report.summary.max_drawdown_span) chart->addSeries(DrawdownLine(report));
  AddAxes(chart, report.ledger);
  return chart;
}

}  // namespace kanaboshi
