/*
 * Builds a bar chart of the recovery and hit rates, a pair of bars per level. BuildLevelChart
 * fills two sets in the order of report.levels, while LevelAxis names the categories 1 to kLevels.
 * Bars and categories meet by position alone, so the rates must come in ascending order of level.
 * The chart is returned without a parent, and the caller must take it.
 */
#include "app/report/level_chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QValueAxis>
#include <cmath>

namespace kanaboshi {
namespace {

QBarSet* RateBars(const char* name, const QString& caption) {
  auto* bars = new QBarSet(caption);
  bars->setObjectName(QLatin1String(name));
  return bars;
}

// A rate to the one decimal that the report's texts show. The bars' labels
// count significant digits, so the value itself is rounded.
double AsShown(double percent) { return std::round(percent * 10) / 10; }

QBarCategoryAxis* LevelAxis(int level_index) {
  auto* levels = new QBarCategoryAxis;
  for (int level = 1; level <= kLevels; ++level) levels->append(QString::number(level));
  // level_index counts from 0, so index 2 is written as level 3.
  levels->setTitleText(
      QStringLiteral("絞込みレベル（この成績表はレベル %1）").arg(level_index + 1));
  return levels;
}

}  // namespace

QChart* BuildLevelChart(const LedgerReport& report) {
  QBarSet* recovery = RateBars("RecoveryRate", QStringLiteral("回収率"));
  QBarSet* hits = RateBars("HitRate", QStringLiteral("的中率"));
  for (const LevelRates& rates : report.levels) {
    recovery->append(AsShown(rates.recovery));
    hits->append(AsShown(rates.hits));
  }
  auto* series = new QBarSeries;
  series->setObjectName(QStringLiteral("LevelRates"));
  series->append(recovery);
  series->append(hits);
  series->setLabelsVisible(true);
  // Twelve significant digits leave a rounded rate such as 104.3 whole.
  series->setLabelsPrecision(12);

  auto* chart = new QChart;
  chart->setTitle(QStringLiteral("レベル別の回収率と的中率"));
  chart->addSeries(series);
  QBarCategoryAxis* levels = LevelAxis(report.ledger.level_index);
  auto* percent = new QValueAxis;
  percent->setTitleText(QStringLiteral("％"));
  percent->setLabelFormat(QStringLiteral("%.0f"));
  percent->setMin(0);
  chart->addAxis(levels, Qt::AlignBottom);
  chart->addAxis(percent, Qt::AlignLeft);
  // An axis can be attached only once the series and the axis are both in the chart.
  series->attachAxis(levels);
  series->attachAxis(percent);
  // Comes last because it widens the range the axis has by then to round tick values.
  percent->applyNiceNumbers();
  return chart;
}

}  // namespace kanaboshi
