/*
 * Lays out one round's match table, model labels and level ticket, and refills them whenever the
 * base class has a new result. The constructor ends in Start(), and the base class later calls
 * ShowFigures when the computation is done. ShowFigures takes everything from the one round in
 * shown(), or clears everything, so the table and the labels agree. Copying works from the table's
 * texts, not from the forecast.
 */
#include "app/analysis/forecast_dialog.h"

#include <QAction>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/analysis/match_table.h"
#include "app/dialogs/dialog_look.h"
#include "app/report/report_texts.h"
#include "forecast/strategy_backtest.h"

namespace kanaboshi {
namespace {

namespace f = round_card_format;

// Continues the numbering of MatchColumn: the difference is column 3, and the chances are columns
// 4, 5 and 6 in the order of the outcome indices.
enum Column { kDifference = kOwnColumns, kFirstChance };

QString DifferenceText(const std::optional<double>& difference) {
  if (!difference) return QStringLiteral("なし");
  // QString::number writes a minus by itself, so a plus is added for positive values alone. With
  // four significant digits, 12.3456 shows as +12.35, -3 as -3 and 0 as 0.
  return (*difference > 0 ? QStringLiteral("+") : QString()) + QString::number(*difference, 'g', 4);
}

QString ModelText(const RoundForecast& forecast) {
  const auto& model = forecast.fit.model;
  if (!model) return QStringLiteral("なし");
  return QStringLiteral("β %1　a %2　b %3")
      .arg(QString::number(model->beta, 'g', 4), QString::number(model->a, 'g', 4),
           QString::number(model->b, 'g', 4));
}

QString BaseRatesText(const OutcomeProbabilities& rates) {
  // One arg() call with three texts fills the places in a single pass, so a percent sign in an
  // inserted text cannot be taken for another place.
  return QStringLiteral("1 %1　0 %2　2 %3")
      .arg(PercentText(rates[kHomeWinIndex]), PercentText(rates[kDrawIndex]),
           PercentText(rates[kAwayWinIndex]));
}

}  // namespace

ForecastDialog::ForecastDialog(const WindowServices& services, std::optional<int32_t> round,
                               int level, QWidget* parent)
    : RoundAnalysisDialog(services, round, "ForecastDialog", QStringLiteral("勝敗の確率"), parent),
      level_(level) {
  QVBoxLayout* layout = MakeLayout();
  table_ = MakeMatchTable(this, "ForecastTable", QStringLiteral("試合ごとの確率"),
                          {QStringLiteral("レーティング差"), QStringLiteral("1"),
                           QStringLiteral("0"), QStringLiteral("2")},
                          kFirstChance);
  AddUnderCaption(layout, table_, QStringLiteral("試合ごとの確率(&T):"));

  auto* figures = new QFormLayout;
  model_ = MakeFigure("ModelFigures", QStringLiteral("モデル"));
  training_ = MakeFigure("TrainingMatches", QStringLiteral("学習した試合"));
  base_rates_ = MakeFigure("BaseRates", QStringLiteral("基準率"));
  figures->addRow(QStringLiteral("モデル:"), model_);
  figures->addRow(QStringLiteral("学習した試合:"), training_);
  figures->addRow(QStringLiteral("基準率:"), base_rates_);
  level_ticket_ = MakeFigure("LevelTicket", QStringLiteral("絞込みレベルの買い目"));
  level_ticket_->setToolTip(QStringLiteral(
      "絞込みレベルの規則で印を付けた買い目の口数、金額と、13 試合すべてが当たる確率です"));
  figures->addRow(QStringLiteral("絞込みレベル %1 の買い目:").arg(level_), level_ticket_);
  layout->addLayout(figures);
  layout->addWidget(note_);

  auto* copy = new QAction(QStringLiteral("表をコピー(&C)"), this);
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(copy, &QAction::triggered, this, &ForecastDialog::CopyTable);
  // On the dialog the action answers the copy key for the controls inside it; on the table it
  // becomes the entry of the context menu, which ActionsContextMenu builds from the widget's own
  // actions.
  addAction(copy);
  table_->addAction(copy);
  table_->setContextMenuPolicy(Qt::ActionsContextMenu);

  auto* copy_button =
      Named(new QPushButton(copy->text(), this), "CopyButton", QStringLiteral("表をコピー"));
  connect(copy_button, &QPushButton::clicked, copy, &QAction::trigger);
  layout->addWidget(MakeButtons(copy_button));
  // Comes last, since the result ends in ShowFigures, which needs the table and all the labels
  // made above.
  Start();
}

void ForecastDialog::ShowFigures() {
  if (!shown()) {
    // Without a round the old figures must go, or they would stand under an emptied heading.
    ClearMatchTable(table_);
    for (QLabel* figure : {model_, training_, base_rates_, level_ticket_}) figure->clear();
    return;
  }
  ShowMatches(*shown());
  ShowModel(shown()->forecast);
  ShowLevelTicket(shown()->forecast);
}

void ForecastDialog::ShowMatches(const AnalysisRound& round) {
  ShowMatchNames(table_, round.card);
  for (size_t k = 0; k < f::kMatches; ++k) {
    const int row = static_cast<int>(k);
    const MatchForecast& match = round.forecast.matches[k];
    table_->setItem(row, kDifference, TextCell(DifferenceText(match.difference), Qt::AlignRight));
    const std::string most_likely = MostLikelyMarks(match.p, 1);
    for (int outcome = 0; outcome < kOutcomes; ++outcome) {
      // The columns run by outcome index, 0, 1, 2, but stand for the marks 1, 0, 2, so the index
      // is turned into its mark before the texts are compared.
      const bool bold = most_likely == std::to_string(ResultOfOutcome(outcome));
      table_->setItem(row, kFirstChance + outcome,
                      ChanceCell(match.p[static_cast<size_t>(outcome)], bold));
    }
  }
}

void ForecastDialog::ShowModel(const RoundForecast& forecast) {
  model_->setText(ModelText(forecast));
  training_->setText(NumberText(forecast.training_matches) + QStringLiteral(" 試合"));
  base_rates_->setText(BaseRatesText(forecast.base_rates));
}

void ForecastDialog::ShowLevelTicket(const RoundForecast& forecast) {
  // The ticket is worked out from the forecast already at hand, so it follows a change of the
  // choices without another reading of the files. The level itself stays as given at opening.
  const Ticket ticket = LevelTicket(forecast, level_);
  // p13 is a fraction, often tiny, hence significant digits rather than fixed decimals: 0.000123
  // shows as 0.0123%.
  level_ticket_->setText(QStringLiteral("%1 通り　%2　13 的中 %3")
                             .arg(NumberText(ticket.combinations), YenText(ticket.cost),
                                  QString::number(100 * ticket.p13, 'g', 3) + u'%'));
}

void ForecastDialog::CopyTable() const {
  QGuiApplication::clipboard()->setText(TableText(*table_));
}

}  // namespace kanaboshi
