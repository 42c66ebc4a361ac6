/*
 * Scores past forecasts against the results and shows them as a table, a verdict in words and two
 * charts. Computation() copies the folder and the choices, leaves the reading and scoring to a
 * worker thread and has it return a function that fills the widgets on the interface thread. The
 * constructor only builds the widgets inside figures(), still without figures; AnalysisDialog runs
 * the computation and opens the dialog.
 */
#include "app/analysis/evaluation_dialog.h"

#include <QChart>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "app/analysis/evaluation_charts.h"
#include "app/analysis/figure_table.h"
#include "app/dialogs/dialog_look.h"
#include "app/report/chart_page.h"
#include "app/report/report_texts.h"

namespace kanaboshi {
namespace {

// The rows of the table, in the order of kScoreLabels, from which the table is built. A new row
// needs an entry in both at the same place.
enum ScoreRow { kRpsRow, kBrierRow, kLogLossRow, kSkillRow, kMatchesRow, kRoundsRow };
// kScoreColumns is the number of columns, not a column.
enum ScoreColumn { kModelColumn, kBaseColumn, kScoreColumns };

constexpr int kTableWidth = 600;
constexpr QSize kChartSize(640, 420);

struct ScoreLabel {
  const char16_t* name;
  const char16_t* tip;
};

constexpr ScoreLabel kScoreLabels[] = {
    {u"RPS", u"順位確率スコア: 1・0・2 の順に積み上げた確率と結果の差。小さいほど良い予想です"},
    {u"ブライアスコア",
     u"3 つの確率と結果（起きたものが 1、ほかは 0）の差の 2 乗の和。小さいほど良い予想です"},
    {u"対数損失", u"起きた結果に付けた確率の対数を負にしたもの。小さいほど良い予想です"},
    {u"スキル", u"1 − モデルの RPS ÷ 基準率の RPS。正なら基準率より良い予想です"},
    {u"試合数", u"採点した、結果の入った試合の数"},
    {u"回数", u"採点した、結果の入った試合のある回の数"},
};

QString ScoreText(double score) { return QString::number(score, 'f', 4); }

// A skill is a share and may be negative: 0.031 gives "3.1 %", -0.02 gives "-2.0 %".
QString SkillText(double skill) {
  return QString::number(100 * skill, 'f', 1) + QStringLiteral(" %");
}

QTableWidget* MakeScoreTable(QWidget* parent) {
  QStringList rows;
  for (const ScoreLabel& label : kScoreLabels) rows << QString::fromUtf16(label.name);
  QTableWidget* table =
      MakeFigureTable("EvaluationTable", QStringLiteral("モデルと基準率の成績"), rows,
                      {QStringLiteral("モデル"), QStringLiteral("基準率")}, parent);
  table->horizontalHeaderItem(kModelColumn)
      ->setToolTip(QStringLiteral("各回より前の結果だけから求めた、レーティング差による確率"));
  table->horizontalHeaderItem(kBaseColumn)
      ->setToolTip(QStringLiteral("学習した試合の 1・0・2 の割合を、そのまま確率としたもの"));
  for (int row = 0; row < table->rowCount(); ++row) {
    table->verticalHeaderItem(row)->setToolTip(QString::fromUtf16(kScoreLabels[row].tip));
  }
  // These rows hold one figure for model and base rates together, so column 0 stretches over both
  // and is the one to write.
  for (const int row : {kSkillRow, kMatchesRow, kRoundsRow}) {
    table->setSpan(row, 0, 1, kScoreColumns);
  }
  return table;
}

void SetScores(QTableWidget* table, int column, const MatchScores& scores) {
  SetFigure(table, kRpsRow, column, ScoreText(scores.rps), scores.rps);
  SetFigure(table, kBrierRow, column, ScoreText(scores.brier), scores.brier);
  SetFigure(table, kLogLossRow, column, ScoreText(scores.log_loss), scores.log_loss);
}

QString RangeText(const Evaluation& evaluation) {
  // from > to marks an empty range, with no round to name.
  if (evaluation.from > evaluation.to) return QStringLiteral("採点できる回はまだありません。");
  return QStringLiteral(
             "第%1回から第%2回までの予想を採点しました（学習した試合が %3 "
             "に届いた最初の回から最後の回まで）。")
      .arg(evaluation.from)
      .arg(evaluation.to)
      .arg(kMinTrainingMatches);
}

// The skill in words, or why no match could be scored; a line each for
// what and why, so that no line wraps.
QString VerdictText(const Evaluation& evaluation, const ForecastOptions& options) {
  // Three cases: matches were scored, rounds are in range but without results, or no round reached
  // enough training matches.
  if (const auto& summary = evaluation.summary) {
    const QString against = QStringLiteral("RPS で比べると、モデルの予想は基準率");
    const QString base_rates =
        QStringLiteral("\n基準率: 学習した試合の 1・0・2 の割合を、そのまま確率としたもの。");
    if (summary->skill == 0) return against + QStringLiteral("と同じ成績です。") + base_rates;
    // The word carries the sign, hence abs(): a skill of -0.025 reads 2.5 % 悪い. arg() replaces
    // only a % followed by a digit, so the lone % stays.
    return against +
           QStringLiteral("より %1 % %2成績です。")
               .arg(QString::number(100 * std::abs(summary->skill), 'f', 1),
                    summary->skill > 0 ? QStringLiteral("良い") : QStringLiteral("悪い")) +
           base_rates;
  }
  if (evaluation.from <= evaluation.to) {
    return QStringLiteral("第%1回から第%2回には結果の入った試合がないため、まだ採点できません。")
        .arg(evaluation.from)
        .arg(evaluation.to);
  }
  const QString why =
      QStringLiteral("学習に使える試合が %1 に届いた回がないため、まだ採点できません。\n")
          .arg(kMinTrainingMatches);
  // With window 0 all earlier rounds already train the model, so only more results can help; a
  // limited window can be lengthened.
  return why + (options.window == 0 ? QStringLiteral("結果の入った回が増えると採点できます。")
                                    : QStringLiteral("学習期間を長くすると届くことがあります。"));
}

QLabel* MakeText(const char* name, const QString& accessible_name, QWidget* parent) {
  auto* label = Named(new QLabel(parent), name, accessible_name);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

}  // namespace

// The base class is constructed first, so figures() can already serve as parent here. The charts
// start as empty placeholders until ShowEvaluation() replaces them.
EvaluationDialog::EvaluationDialog(const WindowServices& services, QWidget* parent)
    : AnalysisDialog("EvaluationDialog", QStringLiteral("予想の検証"), services, parent),
      range_(MakeText("EvaluationRange", QStringLiteral("採点した回"), figures())),
      scores_(MakeScoreTable(figures())),
      verdict_(MakeText("EvaluationVerdict", QStringLiteral("成績の見方"), figures())),
      calibration_(new ChartPage(new QChart, QStringLiteral("Calibration"), services, figures())),
      round_rps_(new ChartPage(new QChart, QStringLiteral("RoundRps"), services, figures())) {
  auto* charts = Named(new QTabWidget(figures()), "EvaluationCharts", QStringLiteral("グラフ"));
  charts->addTab(calibration_, QStringLiteral("確率と実際(&T)"));
  charts->addTab(round_rps_, QStringLiteral("回ごとの RPS(&N)"));
  charts->setMinimumSize(kChartSize);

  auto* layout = new QVBoxLayout(figures());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(range_);
  layout->addWidget(scores_, 0, Qt::AlignLeft);
  layout->addWidget(verdict_);
  layout->addWidget(charts, 1);
}

AnalysisDialog::Work EvaluationDialog::Computation() {
  // Folder and choices are copied here, on the interface thread, so the worker never reads the
  // dialog. `this` is only passed on to the inner function.
  return [this, folder = services().data_folder.dir, options = options()]() -> Show {
    const WalkForward walk = WalkForwardOnFile(folder, options);
    const RoundRange range = DefaultScoredRange(walk);
    Evaluation evaluation = EvaluateForecasts(walk.forecasts, walk.rounds, range.from, range.to);
    // The evaluation and the options it was made with travel together, so the verdict speaks of
    // the same window as the figures.
    return [this, evaluation = std::move(evaluation), options] {
      ShowEvaluation(evaluation, options);
    };
  };
}

void EvaluationDialog::ShowEvaluation(const Evaluation& evaluation,
                                      const ForecastOptions& options) {
  range_->setText(RangeText(evaluation));
  ShowScores(evaluation);
  verdict_->setText(VerdictText(evaluation, options));
  calibration_->ShowChart(BuildCalibrationChart(evaluation));
  round_rps_->ShowChart(BuildRoundRpsChart(evaluation));
}

void EvaluationDialog::ShowScores(const Evaluation& evaluation) {
  const int64_t rounds = static_cast<int64_t>(evaluation.rounds.size());
  SetFigure(scores_, kRoundsRow, 0, NumberText(rounds), QVariant::fromValue(rounds));
  // Without a summary there are no scores, but each cell is still written, to clear what an
  // earlier evaluation left.
  if (const auto& summary = evaluation.summary) {
    SetScores(scores_, kModelColumn, summary->model);
    SetScores(scores_, kBaseColumn, summary->base);
    SetFigure(scores_, kSkillRow, 0, SkillText(summary->skill), summary->skill);
    SetFigure(scores_, kMatchesRow, 0, NumberText(summary->matches),
              QVariant::fromValue(summary->matches));
  } else {
    for (const int row : {kRpsRow, kBrierRow, kLogLossRow}) {
      for (const int column : {kModelColumn, kBaseColumn}) {
        SetNoFigure(scores_, row, column);
      }
    }
    SetNoFigure(scores_, kSkillRow, 0);
    // Zero matches is a true count, unlike the scores, which have no value without matches.
    SetFigure(scores_, kMatchesRow, 0, NumberText(0), QVariant::fromValue(int64_t{0}));
  }
  FitTable(scores_, kTableWidth);
}

}  // namespace kanaboshi
