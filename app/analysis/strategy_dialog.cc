/*
 * Replays several buying strategies over the same past rounds and sets them side by side, as a
 * column of figures and a line in a chart for each. The text in the box is parsed into listed_,
 * which is saved in the settings and, with the levels put before it, handed to the computation.
 * The result comes back through ShowBacktests, which stores it in backtests_ and draws the range,
 * the table and the chart from there. Saving as CSV writes that same stored result, so the file
 * matches what is shown.
 */
#include "app/analysis/strategy_dialog.h"

#include <QChart>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <optional>

#include "app/analysis/figure_table.h"
#include "app/analysis/strategy_chart.h"
#include "app/dialogs/dialog_look.h"
#include "app/output/save_file.h"
#include "app/report/chart_page.h"
#include "app/report/report_texts.h"
#include "app/window/error_box.h"
#include "app/window/shift_jis_text.h"
#include "data/csv/pools_edit.h"
#include "forecast/ticket.h"
#include "predict/level_comparison.h"
#include "screens/analysis_request.h"

namespace kanaboshi {
namespace {

// These numbers index kRowLabels as well as the table, so both must keep the same order. A new row
// needs an entry here, a label there and a line in SetColumn.
enum StrategyRowIndex {
  kRoundsRow,
  kStakeRow,
  kPayoutRow,
  kPayoutAllRow,
  kRecoveryRow,
  kRecoveryAllRow,
  kFirstRow,
  kSecondRow,
  kThirdRow,
  kDrawdownRow,
  kDrySpellRow,
};

// Plain literals let the array of labels be constexpr; fromUtf16 reads each up to its closing
// zero.
struct RowLabel {
  const char16_t* name;
  const char16_t* tip;
};

constexpr RowLabel kRowLabels[] = {
    {u"回数", u"振り返った回の数"},
    {u"掛金総額", u"買った口数 × 100 円の合計"},
    {u"払戻金（最上位の 1 口）",
     u"当たった回ごとに、届いたいちばん上の等級の払戻金 1 口分の合計"
     u"（スコア欄の回収総額と同じ数え方）"},
    {u"払戻金（当せん口すべて）", u"当せんしたすべての口の払戻金の合計（くじの払戻と同じ数え方）"},
    {u"回収率（最上位の 1 口）", u"払戻金（最上位の 1 口） ÷ 掛金総額"},
    {u"回収率（当せん口すべて）", u"払戻金（当せん口すべて） ÷ 掛金総額"},
    {u"1等の回数", u"13 試合すべてが当たった回の数"},
    {u"2等の回数", u"12 試合が当たった回の数"},
    {u"3等の回数", u"11 試合が当たった回の数"},
    {u"最大ドローダウン",
     u"払戻金（最上位の 1 口）で数えた収支が、それまでの最高からいちばん大きく下がった額"},
    {u"最長の不的中", u"回収のない回がいちばん長く続いた回数"},
};

// The widest the table may grow before it scrolls sideways; FitTable gets it as its limit.
constexpr int kTableWidth = 900;
constexpr QSize kChartSize(640, 330);

std::vector<Strategy> StrategiesOf(const std::vector<Strategy>& listed) {
  std::vector<Strategy> strategies;
  // The levels are compared whatever the settings list, and come first: level 1 is column 0, and
  // the listed strategies start at column kLevels. The result is therefore never empty, which
  // RangeText relies on.
  for (int level = 1; level <= kLevels; ++level) {
    strategies.push_back({Strategy::Kind::kLevel, level});
  }
  strategies.insert(strategies.end(), listed.begin(), listed.end());
  return strategies;
}

// The strategies of the settings file, the budgets first.
std::vector<Strategy> ListedIn(const AnalysisSettings& settings) {
  // The settings keep budgets and value strategies in two lists. They are joined here, and
  // ApplyStrategies splits them again by kind.
  std::vector<Strategy> listed;
  for (const int64_t yen : settings.strategy_budgets) {
    listed.push_back({Strategy::Kind::kBudget, yen});
  }
  listed.insert(listed.end(), settings.value_strategies.begin(), settings.value_strategies.end());
  return listed;
}

// A budget as a plain amount, as the box has always taken it; the value
// strategies by name.
QString StrategiesText(const std::vector<Strategy>& listed) {
  QStringList items;
  for (const Strategy& strategy : listed) {
    items << (strategy.kind == Strategy::Kind::kBudget ? QString::number(strategy.value)
                                                       : QString::fromStdString(strategy.Name()));
  }
  return items.join(QStringLiteral(", "));
}

// The strategies typed, budgets, then net:, then gross:, each by amount and
// once; nothing when an item is not an amount the settings take, nor net:
// or gross: (or budget:) with one, or none is given. Full-width digits and
// commas count as their ASCII forms.
std::optional<std::vector<Strategy>> ParseStrategies(const QString& text) {
  // A run of separators counts as one, and SkipEmptyParts drops the empty pieces at the ends, so a
  // trailing comma does no harm.
  static const QRegularExpression separators(QStringLiteral("[\\s,、]+"));
  std::vector<Strategy> listed;
  // Runs before the split, so that full-width commas, colons, letters and digits are ASCII by
  // then: "５０００，ｎｅｔ：３０００" becomes "5000,net:3000". The mark 、 is not changed by this, hence its
  // own place among the separators.
  const QString plain = text.normalized(QString::NormalizationForm_KC);
  for (const QString& item : plain.split(separators, Qt::SkipEmptyParts)) {
    bool ok = false;
    const qlonglong yen = item.toLongLong(&ok);
    // A bare number is a budget; anything else must parse as a named strategy, in small letters,
    // so "NET:3000" works too.
    const std::optional<Strategy> strategy =
        ok ? std::optional<Strategy>({Strategy::Kind::kBudget, yen})
           : Strategy::Parse(item.toLower().toStdString());
    // One bad item refuses the whole text, so a list is taken over entirely or not at all. Levels
    // are turned away because StrategiesOf adds them all, and a typed one would appear twice.
    if (!strategy || strategy->kind == Strategy::Kind::kLevel || !IsTicketBudget(strategy->value)) {
      return std::nullopt;
    }
    listed.push_back(*strategy);
  }
  if (listed.empty()) return std::nullopt;
  // Ordering by kind and then amount brings equal strategies together, as std::unique drops only
  // neighbours: "5000, net:3000, 3000, 5000" becomes 3000, 5000, net:3000. The kinds sort by their
  // place in the enum.
  const auto order = [](const Strategy& s) { return std::pair(static_cast<int>(s.kind), s.value); };
  std::ranges::sort(listed, {}, order);
  listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
  return listed;
}

QString BudgetHint() {
  return QStringLiteral("円（%1～%2 円、%3 円単位、「,」区切り。net:金額、gross:金額 も）")
      .arg(NumberText(kTicketMinBudget), NumberText(kTicketMaxBudget),
           NumberText(kTicketBudgetStep));
}

QString PercentText(double percent) {
  // Takes a value already in percent, not a fraction: 85.04 gives "85.0 %".
  return QString::number(percent, 'f', 1) + QStringLiteral(" %");
}

void SetYen(QTableWidget* table, int row, int column, int64_t yen) {
  // fromValue keeps the 64-bit number whichever built-in type int64_t is, where a plain conversion
  // to QVariant can be ambiguous.
  SetFigure(table, row, column, YenText(yen), QVariant::fromValue(yen));
}

void SetCount(QTableWidget* table, int row, int column, int64_t count) {
  SetFigure(table, row, column, NumberText(count), QVariant::fromValue(count));
}

// Payout per stake in percent; a dash when nothing was staked.
void SetRecovery(QTableWidget* table, int row, int column, int64_t payout, int64_t stake) {
  // With no stake there is nothing to divide by, and 0 % would read as a total loss. A stake of
  // 20,000 with a payout of 17,000 gives 85.0 %.
  if (stake == 0) {
    SetNoFigure(table, row, column);
    return;
  }
  const double percent = RecoveryPercent({.stake = stake, .payout = payout});
  SetFigure(table, row, column, PercentText(percent), percent);
}

void SetColumn(QTableWidget* table, int column, const StrategyBacktest& backtest) {
  // All the figures of a column come from this one summary. The ledger's payout takes one top
  // prize per winning round and payout_all every winning ticket; both recoveries divide by the
  // same stake.
  const StrategySummary summary = SummarizeStrategy(backtest.rows);
  const LedgerSummary& l = summary.ledger;
  SetCount(table, kRoundsRow, column, l.rounds);
  SetYen(table, kStakeRow, column, l.totals.stake);
  SetYen(table, kPayoutRow, column, l.totals.payout);
  SetYen(table, kPayoutAllRow, column, summary.payout_all);
  SetRecovery(table, kRecoveryRow, column, l.totals.payout, l.totals.stake);
  SetRecovery(table, kRecoveryAllRow, column, summary.payout_all, l.totals.stake);
  SetCount(table, kFirstRow, column, l.rounds_won.first);
  SetCount(table, kSecondRow, column, l.rounds_won.second);
  SetCount(table, kThirdRow, column, l.rounds_won.third);
  // Counted on the ledger's payouts, while the chart draws balance_all, so this fall need not be
  // visible as such in the chart's line.
  SetYen(table, kDrawdownRow, column, l.max_drawdown);
  SetCount(table, kDrySpellRow, column, l.longest_dry_spell);
}

QTableWidget* MakeStrategyTable(QWidget* parent) {
  QStringList rows;
  for (const RowLabel& label : kRowLabels) rows << QString::fromUtf16(label.name);
  // Made without columns, as their number is known only with the backtests; ShowTable adds them.
  QTableWidget* table =
      MakeFigureTable("StrategyTable", QStringLiteral("戦略ごとの成績"), rows, {}, parent);
  for (int row = 0; row < table->rowCount(); ++row) {
    table->verticalHeaderItem(row)->setToolTip(QString::fromUtf16(kRowLabels[row].tip));
  }
  return table;
}

QString StrategyTip(const Strategy& strategy) {
  switch (strategy.kind) {
    case Strategy::Kind::kLevel:
      return QStringLiteral("絞込みレベル %1 の規則で、各回のレーティングから印を付けます。")
          .arg(strategy.value);
    case Strategy::Kind::kBudget:
      // Leaves the switch for the return at the end, so that every path out of the function gives
      // a text.
      break;
    case Strategy::Kind::kNet:
      return QStringLiteral(
                 "各回の予想と Pools.csv の売上・投票率で、%1 以内で期待収支がいちばん高い買い目")
          .arg(YenText(strategy.value));
    case Strategy::Kind::kGross:
      return QStringLiteral(
                 "各回の予想と Pools.csv の売上・投票率で、%1 以内で期待払戻がいちばん高い買い目")
          .arg(YenText(strategy.value));
  }
  return QStringLiteral("各回の予想で、%1 以内で 13 試合すべてが当たる確率がいちばん高い買い目")
      .arg(YenText(strategy.value));
}

// Rounds in order as runs, "第40回～第75回、第77回", short however many.
QString RoundRunsText(const std::vector<int32_t>& rounds) {
  QStringList runs;
  // The rounds must be ascending. For 40, 41, 42, 77 the first run reaches from index 0 to 2 and
  // the next starts at 3 and ends there, giving "第40回～第42回、第77回". No rounds give an empty text.
  for (size_t first = 0; first < rounds.size();) {
    size_t last = first;
    while (last + 1 < rounds.size() && rounds[last + 1] == rounds[last] + 1) ++last;
    runs << (first == last ? QStringLiteral("第%1回").arg(rounds[first])
                           : QStringLiteral("第%1回～第%2回").arg(rounds[first]).arg(rounds[last]));
    first = last + 1;
  }
  return runs.join(QStringLiteral("、"));
}

// The rounds a value strategy could not buy for, each strategy on a line.
QString SkippedText(const std::vector<StrategyBacktest>& backtests) {
  QStringList lines;
  for (const StrategyBacktest& backtest : backtests) {
    // Strategies that bought in every round get no line, so the text is empty when none skipped,
    // and ShowBacktests then adds no line break.
    if (backtest.skipped.empty()) continue;
    lines << QStringLiteral("%1：売上か投票率のない %2 回は買っていません（%3）。")
                 .arg(StrategyTitle(backtest.strategy))
                 .arg(backtest.skipped.size())
                 .arg(RoundRunsText(backtest.skipped));
  }
  return lines.join(u'\n');
}

// The rounds replayed, which every strategy shares.
QString RangeText(const std::vector<StrategyBacktest>& backtests) {
  // The first backtest speaks for all of them; front() needs at least one, which the levels
  // guarantee.
  const std::vector<StrategyRow>& rows = backtests.front().rows;
  if (rows.empty()) {
    return QStringLiteral(
               "振り返れる回はまだありません（学習した試合が %1 "
               "に届いて結果の入った回がありません）。")
        .arg(kMinTrainingMatches);
  }
  return QStringLiteral(
             "第%1回から第%2回までの %3 回を振り返りました（学習した試合が %4 "
             "に届いた最初の回から）。")
      .arg(rows.front().round)
      .arg(rows.back().round)
      .arg(rows.size())
      .arg(kMinTrainingMatches);
}

}  // namespace

// listed_ must be set before budget_box_, whose first text is made from it. The chart page starts
// with an empty chart until ShowBacktests brings the real one.
StrategyDialog::StrategyDialog(const WindowServices& services, QWidget* parent)
    : AnalysisDialog("StrategyDialog", QStringLiteral("戦略の比較"), services, parent),
      listed_(ListedIn(settings_at_start())),
      budget_box_(Named(new QLineEdit(StrategiesText(listed_), this), "StrategyBudgets",
                        QStringLiteral("比べる予算"))),
      budget_note_(Named(new QLabel(BudgetHint(), this), "StrategyBudgetNote",
                         QStringLiteral("予算の入れ方"))),
      range_(Named(new QLabel(figures()), "StrategyRange", QStringLiteral("振り返った回"))),
      table_(MakeStrategyTable(figures())),
      balance_(new ChartPage(new QChart, QStringLiteral("StrategyBalance"), services, figures())) {
  auto* budget_caption = new QLabel(QStringLiteral("予算(&B):"), this);
  budget_caption->setBuddy(budget_box_);
  budget_box_->setToolTip(
      QStringLiteral("レベル 1～5 に並べて比べる予算（円）。net:金額、gross:金額 で、Pools.csv "
                     "から期待収支・期待払戻がいちばん高い買い目も比べます。Enter "
                     "で計算し直します。"));
  budget_box_->installEventFilter(this);
  // editingFinished covers leaving the box by Tab or mouse; Enter is caught earlier, in
  // eventFilter.
  connect(budget_box_, &QLineEdit::editingFinished, this, &StrategyDialog::ApplyStrategies);
  auto* budget_row = new QHBoxLayout;
  budget_row->addWidget(budget_caption);
  budget_row->addWidget(budget_box_, 1);
  budget_row->addWidget(budget_note_);
  body()->addLayout(budget_row);

  auto* save = Named(new QPushButton(QStringLiteral("保存(&S)..."), figures()), "SaveStrategyCsv",
                     QStringLiteral("CSV で保存"));
  save->setToolTip(QStringLiteral("戦略ごと・回ごとの買い目と成績を CSV で保存します。"));
  // Keeps this button from becoming the one that Enter presses.
  save->setAutoDefault(false);
  connect(save, &QPushButton::clicked, this, &StrategyDialog::SaveCsv);
  auto* range_row = new QHBoxLayout;
  range_row->addWidget(range_, 1);
  range_row->addWidget(save);
  balance_->setMinimumSize(kChartSize);

  auto* layout = new QVBoxLayout(figures());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(range_row);
  layout->addWidget(table_, 0, Qt::AlignLeft);
  layout->addWidget(balance_, 1);
}

// Hidden as it is destroyed, the dialog takes the focus from the budget box,
// whose editingFinished must not reach it once it is being destroyed.
StrategyDialog::~StrategyDialog() { budget_box_->disconnect(this); }

bool StrategyDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == budget_box_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Covers the main key and the keypad's. Returning true stops the key here, so it neither
    // reaches the line edit nor goes on to press a default button of the dialog.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      ApplyStrategies();
      return true;
    }
  }
  return AnalysisDialog::eventFilter(watched, event);
}

void StrategyDialog::ApplyStrategies() {
  const std::optional<std::vector<Strategy>> listed = ParseStrategies(budget_box_->text());
  if (!listed) {
    // A refused text stays in the box to be corrected, and listed_ and the figures stay as they
    // were. The message is Shift-JIS, and is escaped because the label reads it as rich text.
    budget_note_->setText(QStringLiteral("<font color=\"#c00000\">%1</font>")
                              .arg(FromSjis(BudgetRefusal()).toHtmlEscaped()));
    return;
  }
  budget_note_->setText(BudgetHint());
  // Shows the list as understood, sorted and without repeats. setText does not emit
  // editingFinished, so this does not call the method again.
  budget_box_->setText(StrategiesText(*listed));
  // Leaving the box after Enter brings the same list a second time and must not compute again. The
  // test follows the two lines above so that typing the old list back still removes a refusal.
  if (*listed == listed_) return;
  listed_ = *listed;
  KeepSettings([this](AnalysisSettings* settings) {
    // Both lists are emptied first, as the change starts from settings that may already hold
    // strategies; other settings are left alone.
    settings->strategy_budgets.clear();
    settings->value_strategies.clear();
    for (const Strategy& strategy : listed_) {
      if (strategy.kind == Strategy::Kind::kBudget) {
        settings->strategy_budgets.push_back(strategy.value);
      } else {
        settings->value_strategies.push_back(strategy);
      }
    }
  });
  Recompute();
}

// With Pools.csv, as the command line's backtest: the value strategies buy
// by it and the prizes nobody won are estimated from it.
AnalysisDialog::Work StrategyDialog::Computation() {
  // Folder, options and strategies are captured as copies, so a later change in the box does not
  // reach work already begun. The work itself touches no widget; `this` is for the step it
  // returns, which shows the result.
  return [this, folder = services().data_folder.dir, options = options(),
          strategies = StrategiesOf(listed_)]() -> Show {
    const WalkForward walk = WalkForwardOnFile(folder, options);
    // A missing Pools.csv is an ordinary case, passed on as a null pointer, which is different
    // from a file with no rounds in it.
    const std::optional<std::vector<PoolsRound>> pools =
        std::filesystem::exists(folder / pools_csv::kFileName)
            ? std::optional<std::vector<PoolsRound>>(LoadPoolsRounds(folder))
            : std::nullopt;
    // One walk and one scored range serve all the strategies, so their columns cover the same
    // rounds and can be compared. `pools` is a local and outlives this call, which is as long as
    // the pointer is needed.
    auto backtests =
        BacktestStrategies(strategies, walk, DefaultScoredRange(walk), pools ? &*pools : nullptr);
    return [this, backtests = std::move(backtests)] { ShowBacktests(backtests); };
  };
}

void StrategyDialog::ShowBacktests(std::vector<StrategyBacktest> backtests) {
  // Stored first, since ShowTable reads the member and SaveCsv needs it long after this call.
  backtests_ = std::move(backtests);
  const QString skipped = SkippedText(backtests_);
  range_->setText(RangeText(backtests_) + (skipped.isEmpty() ? QString() : u'\n' + skipped));
  ShowTable();
  balance_->ShowChart(BuildStrategyBalanceChart(backtests_));
}

void StrategyDialog::ShowTable() {
  // The count is set before the headers, as a header item can only be placed in a column that
  // exists. When there are fewer strategies than before, the surplus columns go with their cells.
  table_->setColumnCount(static_cast<int>(backtests_.size()));
  for (int column = 0; column < table_->columnCount(); ++column) {
    const StrategyBacktest& backtest = backtests_[static_cast<size_t>(column)];
    auto* header = new QTableWidgetItem(StrategyTitle(backtest.strategy));
    header->setToolTip(StrategyTip(backtest.strategy));
    table_->setHorizontalHeaderItem(column, header);
    SetColumn(table_, column, backtest);
  }
  // Runs after the last column is filled, as new texts and a new number of columns change the
  // size.
  FitTable(table_, kTableWidth);
}

void StrategyDialog::SaveCsv() {
  // Asking for the path, building the CSV and writing it all run inside the guard, so a failure in
  // any of them is reported over this dialog.
  RunGuarded(services().run_message_box, this, [this] {
    const QString path = services().ask_save_path(this, QStringLiteral("戦略の比較を CSV で保存"),
                                                  {QStringLiteral("CSV (*.csv)")});
    // An empty path means that no file was chosen, and nothing is written.
    if (!path.isEmpty()) WriteBytesSafely(path, StrategyCsv(backtests_));
  });
}

}  // namespace kanaboshi
