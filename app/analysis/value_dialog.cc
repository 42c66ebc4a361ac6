/*
 * Shows a round's expected value in stages: the base class supplies the round, a worker thread
 * reads the pools and values the lines, and the interface thread fills the tables or says what is
 * missing. ShowFigures queues a valuing on the event loop, StartValuing runs it, and ShowValue
 * takes its result. The counter generation_ ties these steps together: it rises with each
 * ShowFigures, and a queued start or a result that carries an older number is ignored. The worker
 * uses copies of its input and touches no widget.
 */
#include "app/analysis/value_dialog.h"

#include <QAction>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent>

#include "app/analysis/figure_table.h"
#include "app/analysis/match_table.h"
#include "app/dialogs/dialog_look.h"
#include "app/report/report_texts.h"
#include "app/window/error_box.h"
#include "app/window/shift_jis_text.h"
#include "data/csv/pools_edit.h"
#include "data/io/error.h"
#include "data/text/messages.h"

namespace kanaboshi {
namespace {

namespace f = round_card_format;

// The three groups lie side by side after the table's own columns, so a cell's column is the
// group's first column plus the outcome's index. The headers given to MakeMatchTable must keep
// this order.
enum Column {
  kFirstChance = kOwnColumns,
  kFirstShare = kFirstChance + kOutcomes,
  kFirstValue = kFirstShare + kOutcomes
};
// Both enums follow the row and column labels given to MakeFigureTable; moving a label there
// without its constant here puts figures under the wrong heading.
enum LineRow { kBestLine, kPublicLine };
enum LineColumn { kLineMarks, kLine13, kLine12, kLine11, kLineReturn, kLineNoCarryover };

// A mark the forecast rates above the public's share of it.
const QColor kValueColour(0, 110, 40);

// Three significant digits instead of fixed decimals, since the chance of a whole line can be
// tiny: 0.0000123 gives "0.00123%" and 0.000000627 gives "6.27e-05%".
QString SmallPercentText(double chance) { return QString::number(100 * chance, 'g', 3) + u'%'; }

QString ReturnText(double yen) { return QString::number(yen, 'f', 1) + QStringLiteral(" 円"); }

QString MarksText(const RoundOutcome& line) {
  QString marks;
  for (const int outcome : line) marks += QString::number(ResultOfOutcome(outcome));
  return marks;
}

// p/s of one mark, marked when the forecast rates it above the public.
QTableWidgetItem* ValueCell(double value) {
  QTableWidgetItem* cell = TextCell(QString::number(value, 'f', 2), Qt::AlignRight);
  cell->setData(kShareOrValueRole, value);
  // Compares the unrounded value: 1.004 reads "1.00" and is still bold, while exactly 1 stays
  // plain.
  if (value > 1) {
    QFont bold = cell->font();
    bold.setBold(true);
    cell->setFont(bold);
    cell->setForeground(kValueColour);
    cell->setToolTip(QStringLiteral("確率が投票率より高い印です（確率 ÷ 投票率 > 1）"));
  }
  return cell;
}

// The casts drop any fraction of a yen, so 1234.9 is passed on as 1234. Sales taken from another
// round are labelled with that round's number, and a pool without a cap reads なし.
QString PoolsText(const RoundValueInput& round) {
  const PoolsRoundInput& input = round.input;
  QString text = QStringLiteral("売上 %1").arg(YenText(static_cast<int64_t>(input.sales)));
  if (round.pools.sales_from) {
    text += QStringLiteral("（まだ分からないため第%1回の売上）").arg(*round.pools.sales_from);
  }
  text += QStringLiteral("　繰越 %1　1等の上限 %2")
              .arg(YenText(static_cast<int64_t>(input.carryover)),
                   input.cap ? YenText(static_cast<int64_t>(*input.cap)) : QStringLiteral("なし"));
  return text;
}

// Index 0 is the first prize and gets two decimals, the others one: 0.042, 1.26 and 15.31 read
// 0.04, 1.3 and 15.3.
QString WinnersText(const std::array<double, kPrizeClasses>& winners) {
  return QStringLiteral("1等 %1 口　2等 %2 口　3等 %3 口")
      .arg(QString::number(winners[0], 'f', 2), QString::number(winners[1], 'f', 1),
           QString::number(winners[2], 'f', 1));
}

// Sizes the matches table to show every cell: a scroll area's size hint is
// bounded, and these columns are many. The chances' columns keep the width
// of their bars.
void FitMatchTable(QTableWidget* table) {
  for (int column = 0; column < table->columnCount(); ++column) {
    if (column < kFirstChance || column >= kFirstShare) table->resizeColumnToContents(column);
  }
  // The frame runs along both sides, so its width counts twice.
  const int frame = 2 * table->frameWidth();
  table->setFixedSize(
      table->horizontalHeader()->length() + frame,
      table->horizontalHeader()->sizeHint().height() + table->verticalHeader()->length() + frame);
}

QLabel* WrappedLabel(QWidget* parent, const char* name, const QString& accessible_name) {
  auto* label = Named(new QLabel(parent), name, accessible_name);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

}  // namespace

ValueDialog::ValueDialog(const WindowServices& services, std::optional<int32_t> round,
                         PoolsOpener open_pools, QWidget* parent)
    : RoundAnalysisDialog(services, round, "ValueDialog", QStringLiteral("期待値"), parent),
      folder_(services.data_folder.dir),
      run_box_(services.run_message_box),
      open_pools_(std::move(open_pools)) {
  QVBoxLayout* layout = MakeLayout();
  layout->addWidget(note_);

  missing_ = WrappedLabel(this, "ValueMissing", QStringLiteral("足りないデータ"));
  pools_button_ = Named(new QPushButton(QStringLiteral("プールの情報を入力(&I)..."), this),
                        "PoolsButton", QStringLiteral("プールの情報を入力"));
  // A push button in a dialog can otherwise take Return as its own.
  pools_button_->setAutoDefault(false);
  connect(pools_button_, &QPushButton::clicked, this, [this] {
    if (shown()) open_pools_(shown()->forecast.round);
  });
  auto* missing_row = new QHBoxLayout;
  missing_row->addWidget(missing_, 1);
  missing_row->addWidget(pools_button_);
  layout->addLayout(missing_row);

  // One parent holds all the figures, so that ShowFigures can disable them in one call while the
  // row of missing data and the buttons stay usable.
  value_figures_ = new QWidget(this);
  auto* figures = new QVBoxLayout(value_figures_);
  figures->setContentsMargins(0, 0, 0, 0);
  matches_ = MakeMatchTable(
      value_figures_, "ValueTable", QStringLiteral("試合ごとの確率と投票率"),
      {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("投票率 1"),
       QStringLiteral("投票率 0"), QStringLiteral("投票率 2"), QStringLiteral("p/s 1"),
       QStringLiteral("p/s 0"), QStringLiteral("p/s 2")},
      kFirstChance);
  for (int column = kFirstValue; column < kFirstValue + kOutcomes; ++column) {
    matches_->horizontalHeaderItem(column)->setToolTip(
        QStringLiteral("確率÷投票率：1 より大きい印は、確率に比べて投票が少ない印です"));
  }
  auto* caption = new QLabel(QStringLiteral("試合ごとの確率と投票率(&T):"), value_figures_);
  // The caption's Alt+T moves the focus to the table through this.
  caption->setBuddy(matches_);
  figures->addWidget(caption);
  figures->addWidget(matches_);

  auto* form = new QFormLayout;
  pools_ = MakeFigure("PoolsFigures", QStringLiteral("売上と繰越"));
  winners_ = MakeFigure("ExpectedWinners", QStringLiteral("ほかの当せん口数の見込み"));
  form->addRow(QStringLiteral("プール:"), pools_);
  form->addRow(QStringLiteral("ほかの当せん口数の見込み:"), winners_);
  figures->addLayout(form);

  lines_ = MakeFigureTable("ValueLines", QStringLiteral("二つの 1 口"),
                           {QStringLiteral("期待値が最高の 1 口"), QStringLiteral("人気の 1 口")},
                           {QStringLiteral("印"), QStringLiteral("13 的中"),
                            QStringLiteral("12 的中"), QStringLiteral("11 的中"),
                            QStringLiteral("100 円あたりの期待値"), QStringLiteral("繰越なしで")},
                           value_figures_);
  figures->addWidget(lines_);

  verdict_ = WrappedLabel(value_figures_, "Verdict", QStringLiteral("判定"));
  QFont bold = verdict_->font();
  bold.setBold(true);
  verdict_->setFont(bold);
  figures->addWidget(verdict_);
  figures->addWidget(new QLabel(
      QStringLiteral("ほかの投票者は、各試合を投票率どおりに互いに独立に選ぶものとしています。"),
      value_figures_));
  layout->addWidget(value_figures_);

  auto* copy = new QAction(QStringLiteral("表をコピー(&C)"), this);
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(copy, &QAction::triggered, this, &ValueDialog::CopyTables);
  addAction(copy);
  auto* copy_button =
      Named(new QPushButton(copy->text(), this), "CopyButton", QStringLiteral("表をコピー"));
  // The button triggers the action, so a click and the shortcut both end in CopyTables.
  connect(copy_button, &QPushButton::clicked, copy, &QAction::trigger);
  layout->addWidget(MakeButtons(copy_button));
  // The row of missing data starts hidden. Start comes last because ShowFigures fills the tables
  // and labels made above.
  ShowMissing({});
  Start();
}

void ValueDialog::ShowFigures() {
  // Raised even when there is no round to show, so that a valuing still running for the previous
  // one cannot fill the cleared tables.
  ++generation_;
  if (!shown()) {
    valuing_ = false;
    ClearMatchTable(matches_);
    ClearValue();
    return;
  }
  ShowMatchNames(matches_, shown()->card);
  // Set before the start is queued, so that computing() is already true in the gap before the
  // worker runs.
  valuing_ = true;
  verdict_->setText(QStringLiteral("計算しています…"));
  value_figures_->setEnabled(false);
  // Started from the event loop, once the dialog's first frame is on its
  // way: started at once, the search held that frame back to about three
  // times as long (bench/startup).
  QTimer::singleShot(0, this, [this, generation = generation_] {
    // If the round changed twice before the event loop came round, the first timer holds 1 and the
    // counter 2, so only the second starts a search.
    if (generation == generation_) StartValuing(*shown());
  });
}

void ValueDialog::StartValuing(const AnalysisRound& round) {
  auto* watcher = new QFutureWatcher<Valued>(this);
  // Connected before setFuture, so that a search that ends at once is not missed. The watcher
  // lives on the interface thread, and ShowValue therefore runs there.
  connect(watcher, &QFutureWatcher<Valued>::finished, this,
          [this, watcher, generation = generation_] {
            watcher->deleteLater();
            // Leaves valuing_ alone: it now belongs to the newer round, which sets it itself.
            if (generation != generation_) return;  // the figures of an older round
            valuing_ = false;
            ShowValue(watcher->result());
          });
  // The folder and the round are captured by copy, since the dialog may show another round or be
  // closed while the worker runs.
  watcher->setFuture(QtConcurrent::run([folder = folder_, round]() -> Valued {
    Valued valued;
    try {
      valued.round = ValueInputOf(round.forecast, round.card, LoadPoolsRounds(folder));
      valued.value = ValueOfRound(valued.round->input);
    } catch (const Error& e) {
      // What Pools.csv lacks, or why it cannot be read.
      valued.round.reset();
      valued.missing = FromSjis(e.message());
    } catch (...) {
      // Carried back as a pointer, because the message box belongs on the interface thread.
      valued.error = std::current_exception();
    }
    return valued;
  }));
}

void ValueDialog::ShowValue(const Valued& valued) {
  value_figures_->setEnabled(true);
  // Tested before the round, which may still be filled when the valuing itself failed.
  if (valued.error) {
    ClearValue();
    // Rethrown inside RunGuarded, so that the error takes the same route as one thrown on this
    // thread.
    RunGuarded(run_box_, this, [&valued] { std::rethrow_exception(valued.error); });
    return;
  }
  if (!valued.round) {
    ClearValue();
    ShowMissing(valued.missing);
    return;
  }
  ShowMissing({});
  ShowMatches(*valued.round);
  pools_->setText(PoolsText(*valued.round));
  winners_->setText(WinnersText(valued.value.expected_other_winners));
  ShowLines(valued.value);
  verdict_->setText(FromSjis(valued.value.play ? messages::kValuePlay : messages::kValueDoNotPlay));
}

void ValueDialog::ShowMatches(const RoundValueInput& round) {
  for (size_t k = 0; k < f::kMatches; ++k) {
    const int row = static_cast<int>(k);
    const OutcomeProbabilities& p = round.input.p[k];
    const OutcomeProbabilities& s = round.input.s[k];
    for (int outcome = 0; outcome < kOutcomes; ++outcome) {
      const auto o = static_cast<size_t>(outcome);
      matches_->setItem(row, kFirstChance + outcome, ChanceCell(p[o], false));
      QTableWidgetItem* share = TextCell(PercentText(s[o]), Qt::AlignRight);
      share->setData(kShareOrValueRole, s[o]);
      matches_->setItem(row, kFirstShare + outcome, share);
      // A chance of 0.45 against a share of 0.30 gives 1.50, which ValueCell marks.
      matches_->setItem(row, kFirstValue + outcome, ValueCell(p[o] / s[o]));
    }
  }
  // Runs after the cells are set, because the column widths come from their contents.
  FitMatchTable(matches_);
}

// Both lines go through the same calls, so their rows stay comparable column by column. Each cell
// gets the formatted text and, beside it, the unrounded number.
void ValueDialog::ShowLines(const PoolsValue& value) {
  for (const auto& [row, line] :
       {std::pair{kBestLine, &value.best}, std::pair{kPublicLine, &value.favourite}}) {
    const QString marks = MarksText(line->line);
    SetFigure(lines_, row, kLineMarks, marks, marks);
    SetFigure(lines_, row, kLine13, SmallPercentText(line->p13), line->p13);
    SetFigure(lines_, row, kLine12, SmallPercentText(line->p12), line->p12);
    SetFigure(lines_, row, kLine11, SmallPercentText(line->p11), line->p11);
    SetFigure(lines_, row, kLineReturn, ReturnText(line->value), line->value);
    SetFigure(lines_, row, kLineNoCarryover, ReturnText(line->value_without_carryover),
              line->value_without_carryover);
  }
  FitTable(lines_, 900);
}

// An empty message clears and hides the row together with its button; any other is completed with
// a sentence on what the expected value needs.
void ValueDialog::ShowMissing(const QString& missing) {
  missing_->setText(missing.isEmpty() ? QString()
                                      : missing + QStringLiteral("。期待値には、この回の売上と"
                                                                 "13 試合の投票率が要ります。"));
  missing_->setVisible(!missing.isEmpty());
  pools_button_->setVisible(!missing.isEmpty());
}

void ValueDialog::ClearValue() {
  for (int row = 0; row < matches_->rowCount(); ++row) {
    // Starts past the table's own columns, so the match names stay when only the value is missing.
    for (int column = kFirstChance; column < matches_->columnCount(); ++column) {
      // takeItem hands the cell over to the caller, who must delete it; for an empty cell it
      // returns null, which delete ignores.
      delete matches_->takeItem(row, column);
    }
  }
  for (int row = 0; row < lines_->rowCount(); ++row) {
    for (int column = 0; column < lines_->columnCount(); ++column) SetNoFigure(lines_, row, column);
  }
  for (QLabel* figure : {pools_, winners_, verdict_}) figure->clear();
}

// Puts both tables on the clipboard as one text, the matches first.
void ValueDialog::CopyTables() const {
  QGuiApplication::clipboard()->setText(TableText(*matches_) + u'\n' + TableText(*lines_));
}

}  // namespace kanaboshi
