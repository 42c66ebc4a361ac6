/*
 * Builds two Qt charts from an Evaluation and words the tooltips of the calibration points. Each
 * builder creates its series, adds them to a new chart and only then attaches the axes, because
 * AttachAxes() reaches only the series already there. The calibration chart pairs a line with
 * scatter points for each outcome; the RPS chart draws two lines over the round numbers. The
 * caller gets a chart without a parent and has to take ownership of it.
 */
#include "app/analysis/evaluation_charts.h"

#include <QChart>
#include <QCursor>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>

namespace kanaboshi {
namespace {

constexpr double kPercent = 100;
constexpr OutcomeIndex kOutcomeOrder[] = {kHomeWinIndex, kDrawIndex, kAwayWinIndex};

QString Percent(double share) { return QString::number(kPercent * share, 'f', 1); }

QString SeriesName(const char* prefix, OutcomeIndex outcome) {
  return QLatin1String(prefix) + QString::number(ResultOfOutcome(outcome));
}

QValueAxis* Axis(const QString& title, const char* format) {
  auto* axis = new QValueAxis;
  axis->setTitleText(title);
  axis->setLabelFormat(QLatin1String(format));
  return axis;
}

QValueAxis* PercentAxis(const QString& title) {
  QValueAxis* axis = Axis(title, "%.0f");
  axis->setRange(0, kPercent);
  // Six ticks over 0 to 100 put a label at each 20.
  axis->setTickCount(6);
  return axis;
}

void AttachAxes(QChart* chart, QValueAxis* x, QValueAxis* y) {
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  for (QAbstractSeries* series : chart->series()) {
    series->attachAxis(x);
    series->attachAxis(y);
  }
}

// The points of one outcome, each with its bin's tooltip while the mouse
// is on it.
QScatterSeries* CalibrationPoints(OutcomeIndex outcome, const std::vector<CalibrationBin>& bins) {
  auto* points = new QScatterSeries;
  points->setObjectName(SeriesName("CalibrationPoints", outcome));
  points->setName(OutcomeName(outcome));
  points->setMarkerSize(9);
  // Entry i belongs to point i; the hover handler relies on both growing together.
  QStringList tips;
  for (const CalibrationBin& bin : bins) {
    points->append(kPercent * bin.mean_p, kPercent * bin.observed);
    tips << CalibrationTip(bin);
  }
  QObject::connect(
      points, &QScatterSeries::hovered, points, [points, tips](const QPointF& point, bool entered) {
        if (!entered) {
          QToolTip::hideText();
          return;
        }
        // A point not found gives index -1, for which value() returns an empty text and no tooltip
        // shows. Of equal points, the first one's tip is taken.
        QToolTip::showText(QCursor::pos(), tips.value(points->points().indexOf(point)));
      });
  return points;
}

void AddOutcome(QChart* chart, OutcomeIndex outcome, const std::vector<CalibrationBin>& bins) {
  auto* line = new QLineSeries;
  line->setObjectName(SeriesName("Calibration", outcome));
  line->setName(OutcomeName(outcome));
  for (const CalibrationBin& bin : bins)
    line->append(kPercent * bin.mean_p, kPercent * bin.observed);
  // The chart's theme colours the line when it is added, so color() can be copied only after this.
  // Legend markers, too, exist only once their series is in the chart.
  chart->addSeries(line);
  QScatterSeries* points = CalibrationPoints(outcome, bins);
  chart->addSeries(points);
  // The points belong to the line: its colour, and no entry of their own.
  points->setColor(line->color());
  points->setBorderColor(line->color());
  for (QLegendMarker* marker : chart->legend()->markers(points)) marker->setVisible(false);
}

QLineSeries* Diagonal() {
  auto* line = new QLineSeries;
  line->setObjectName(QStringLiteral("Diagonal"));
  line->setName(QStringLiteral("確率どおり"));
  line->append(0, 0);
  line->append(kPercent, kPercent);
  line->setPen(QPen(Qt::gray, 1, Qt::DashLine));
  return line;
}

// `rps` picks the member to plot, so the model's line and the base rates' come from the same loop.
QLineSeries* RpsLine(const char* name, const QString& caption, const Evaluation& evaluation,
                     double RoundEvaluation::*rps) {
  auto* line = new QLineSeries;
  line->setObjectName(QLatin1String(name));
  line->setName(caption);
  for (const RoundEvaluation& round : evaluation.rounds) line->append(round.round, round.*rps);
  return line;
}

}  // namespace

QString OutcomeName(OutcomeIndex outcome) {
  switch (outcome) {
    case kHomeWinIndex:
      return QStringLiteral("1（ホーム勝ち）");
    case kDrawIndex:
      return QStringLiteral("0（引き分け）");
    case kAwayWinIndex:
      return QStringLiteral("2（アウェイ勝ち）");
  }
  return {};
}

QString CalibrationTip(const CalibrationBin& bin) {
  // Bins are tenths of the range: bin 3 reads 30～40. The last arg() fills both remaining markers
  // in one pass.
  return QStringLiteral("%1　確率 %2～%3 ％の %4 試合\n平均の確率 %5 ％、実際に起きた割合 %6 ％")
      .arg(OutcomeName(bin.outcome))
      .arg(10 * bin.bin)
      .arg(10 * bin.bin + 10)
      .arg(bin.count)
      .arg(Percent(bin.mean_p), Percent(bin.observed));
}

QChart* BuildCalibrationChart(const Evaluation& evaluation) {
  auto* chart = new QChart;
  chart->setTitle(QStringLiteral("予想した確率と実際に起きた割合"));
  chart->addSeries(Diagonal());
  for (const OutcomeIndex outcome : kOutcomeOrder) {
    // Copies the outcome's bins in the order they come, which is the order the line joins them; an
    // outcome without bins still gets its empty series.
    std::vector<CalibrationBin> bins;
    for (const CalibrationBin& bin : evaluation.calibration) {
      if (bin.outcome == outcome) bins.push_back(bin);
    }
    AddOutcome(chart, outcome, bins);
  }
  AttachAxes(chart, PercentAxis(QStringLiteral("予想した確率（％）")),
             PercentAxis(QStringLiteral("実際に起きた割合（％）")));
  return chart;
}

QChart* BuildRoundRpsChart(const Evaluation& evaluation) {
  auto* chart = new QChart;
  chart->setTitle(QStringLiteral("回ごとの RPS（小さいほど良い予想）"));
  chart->addSeries(
      RpsLine("RoundRps", QStringLiteral("モデル"), evaluation, &RoundEvaluation::rps));
  chart->addSeries(
      RpsLine("RoundRpsBase", QStringLiteral("基準率"), evaluation, &RoundEvaluation::rps_base));
  QValueAxis* rounds = Axis(QStringLiteral("回"), "%d");
  QValueAxis* rps = Axis(QStringLiteral("RPS"), "%.2f");
  AttachAxes(chart, rounds, rps);
  // The axes take the range of one line only, unless told.
  if (!evaluation.rounds.empty()) {
    // Takes the first and last entry as the limits, which holds as long as the rounds are in
    // ascending order.
    rounds->setRange(evaluation.rounds.front().round, evaluation.rounds.back().round);
    // The higher of both lines sets the top: values of 0.21 and 0.24 give a range of 0 to 0.24.
    double highest = 0;
    for (const RoundEvaluation& round : evaluation.rounds) {
      highest = std::max({highest, round.rps, round.rps_base});
    }
    rps->setRange(0, highest);
  }
  // Widens each range to round numbers, so it has to follow setRange().
  rounds->applyNiceNumbers();
  rps->applyNiceNumbers();
  return chart;
}

}  // namespace kanaboshi
