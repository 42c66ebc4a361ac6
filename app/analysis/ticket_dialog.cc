#include "app/analysis/ticket_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <array>
#include <cmath>
#include <exception>
#include <functional>
#include <utility>

#include "app/analysis/analysis_choices.h"
#include "app/analysis/match_table.h"
#include "app/dialogs/dialog_look.h"
#include "app/report/report_texts.h"
#include "app/window/error_box.h"
#include "app/window/shift_jis_text.h"
#include "data/csv/pools_edit.h"
#include "data/io/error.h"
#include "forecast/pools_value.h"
#include "screens/analysis_request.h"

namespace kanaboshi {
namespace {

namespace f = round_card_format;

enum Column { kFirstChance = kOwnColumns, kMarks = kFirstChance + kOutcomes, kCovered };

// The budgets one click away, in yen.
constexpr std::array<int, 3> kPresetBudgets = {1'000, 10'000, 100'000};

// A covered outcome's cell: the colour of a marked box on the sheet.
const QColor kCoveredBackground(255, 226, 160);

// The objectives in the order the choice lists them.
enum ObjectiveEntry { kChanceEntry, kNetEntry, kGrossEntry };

// How long a search runs before the busy bar and キャンセル show.
constexpr int kMomentMs = 300;

// Holds a budget the ticket rule takes, and only that: an amount typed that
// it refuses gives way to the budget the figures are for, and
// `refused` is told. The amount applies on Return or on leaving the box, not
// at each key, so that a search starts for the whole amount only.
class YenBox : public QSpinBox {
 public:
  YenBox(QWidget* parent, std::function<void()> refused)
      : QSpinBox(parent), refused_(std::move(refused)) {
    setRange(static_cast<int>(kTicketMinBudget), static_cast<int>(kTicketMaxBudget));
    setSingleStep(static_cast<int>(kTicketBudgetStep));
    // Steps that grow with the amount, each a whole number of hundreds.
    setStepType(QAbstractSpinBox::AdaptiveDecimalStepType);
    setGroupSeparatorShown(true);
    setSuffix(QStringLiteral(" 円"));
    setAlignment(Qt::AlignRight);
    setKeyboardTracking(false);
  }

 protected:
  QValidator::State validate(QString& text, int& pos) const override {
    const QValidator::State state = QSpinBox::validate(text, pos);
    if (state != QValidator::Acceptable) return state;
    return IsTicketBudget(valueFromText(text)) ? state : QValidator::Intermediate;
  }

  // Called on an amount the box cannot take as typed.
  void fixup(QString& text) const override {
    text = textFromValue(value());
    refused_();
  }

  // Return applies the amount, as leaving the box does, rather than
  // closing the dialog.
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
      QSpinBox::keyPressEvent(event);
      return;
    }
    interpretText();
    selectAll();
  }

 private:
  std::function<void()> refused_;
};

// Whole yen, as the figures of a ticket's cost.
QString ExpectedYenText(double yen) { return YenText(std::llround(yen)); }

// "1,234.5": a return per 100 yen, whose tenths tell lines apart.
QString TenthsText(double yen) {
  QLocale locale = QLocale::c();
  locale.setNumberOptions({});  // with the group separator
  return locale.toString(yen, 'f', 1);
}

// Enough significant digits that a small chance does not show as 0.
QString SmallPercentText(double chance) { return QString::number(100 * chance, 'g', 3) + u'%'; }

}  // namespace

TicketDialog::TicketDialog(const WindowServices& services, std::optional<int32_t> round,
                           QWidget* parent)
    : RoundAnalysisDialog(services, round, "TicketDialog", QStringLiteral("予算で買い目"), parent) {
  QVBoxLayout* layout = MakeLayout();
  layout->addLayout(MakeBudgetRow());
  table_ = MakeMatchTable(this, "TicketTable", QStringLiteral("試合ごとの買い目"),
                          {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("2"),
                           QStringLiteral("買い目"), QStringLiteral("的中確率")},
                          kFirstChance);
  AddUnderCaption(layout, table_, QStringLiteral("試合ごとの買い目(&T):"));
  layout->addLayout(MakeTicketFigures());
  value_note_ = Named(new QLabel(this), "ValueNote", QStringLiteral("期待値の注意"));
  value_note_->hide();
  layout->addWidget(value_note_);
  layout->addWidget(note_);

  draw_ = Named(new QPushButton(QStringLiteral("マークシートに描く(&M)"), this),
                "DrawOnSheetButton", QStringLiteral("マークシートに描く"));
  connect(draw_, &QPushButton::clicked, this,
          [this] { emit drawOnSheet(ticket_->marks, shown()->forecast.round); });
  layout->addWidget(MakeButtons(draw_));
  Start();
}

// A search still running has nobody to show its ticket to.
TicketDialog::~TicketDialog() { StopValueSearch(); }

bool TicketDialog::busy() const { return RoundAnalysisDialog::busy() || stop_ != nullptr; }

QLayout* TicketDialog::MakeBudgetRow() {
  objective_ = Named(new QComboBox(this), "TicketObjective", QStringLiteral("買い目の目的"));
  objective_->addItems(
      {QStringLiteral("13 的中の確率"), QStringLiteral("期待収支"), QStringLiteral("期待払戻")});
  objective_->setToolTip(QStringLiteral(
      "13 的中の確率：全試合が当たる確率がいちばん高い買い目。期待収支・期待払戻：Pools.csv "
      "の投票率と売上から、払戻の期待値から購入金額を引いた額、または払戻の期待値がいちばん"
      "高い買い目"));
  auto* objective_caption = new QLabel(QStringLiteral("目的(&O):"), this);
  objective_caption->setBuddy(objective_);
  budget_ =
      Named(new YenBox(this, [this] { RefuseTypedBudget(); }), "BudgetBox", QStringLiteral("予算"));
  budget_->setValue(static_cast<int>(settings_on_open().budget));
  auto* caption = new QLabel(QStringLiteral("予算(&Y):"), this);
  caption->setBuddy(budget_);
  auto* row = new QHBoxLayout;
  row->addWidget(objective_caption);
  row->addWidget(objective_);
  row->addSpacing(12);
  row->addWidget(caption);
  row->addWidget(budget_);
  for (size_t i = 0; i < kPresetBudgets.size(); ++i) {
    const int yen = kPresetBudgets[i];
    auto* preset = Named(new QPushButton(YenText(yen) + QStringLiteral("(&%1)").arg(i + 1), this),
                         QByteArray("Budget" + QByteArray::number(yen)).constData(), YenText(yen));
    preset->setAutoDefault(false);
    connect(preset, &QPushButton::clicked, budget_, [this, yen] { budget_->setValue(yen); });
    row->addWidget(preset);
  }
  row->addStretch();
  // Below, so that neither widens the dialog as it appears.
  budget_note_ = Named(new QLabel(this), "BudgetNote", QStringLiteral("予算の断り"));
  auto* under = new QHBoxLayout;
  under->addWidget(budget_note_);
  under->addStretch();
  under->addWidget(MakeSearchBusy());
  auto* rows = new QVBoxLayout;
  rows->addLayout(row);
  rows->addLayout(under);
  connect(budget_, &QSpinBox::valueChanged, this, &TicketDialog::ChangeBudget);
  // A new amount typed makes the last refusal old news.
  connect(budget_->findChild<QLineEdit*>(), &QLineEdit::textEdited, budget_note_, &QLabel::clear);
  connect(objective_, &QComboBox::currentIndexChanged, this, &TicketDialog::ShowFigures);
  return rows;
}

QWidget* TicketDialog::MakeSearchBusy() {
  search_busy_ = Named(new QWidget(this), "SearchBusy", QStringLiteral("買い目を探しています"));
  auto* bar = Named(new QProgressBar(search_busy_), "SearchProgress", QStringLiteral("探索中"));
  bar->setRange(0, 0);
  bar->setTextVisible(false);
  bar->setMaximumWidth(100);
  auto* cancel = Named(new QPushButton(QStringLiteral("キャンセル(&C)"), search_busy_),
                       "CancelSearchButton", QStringLiteral("探索をキャンセル"));
  cancel->setAutoDefault(false);
  connect(cancel, &QPushButton::clicked, this, [this] {
    if (!stop_) return;
    cancelled_ = true;
    stop_->store(true);
  });
  auto* layout = new QHBoxLayout(search_busy_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(QStringLiteral("探しています..."), search_busy_));
  layout->addWidget(bar);
  layout->addWidget(cancel);
  QSizePolicy policy = search_busy_->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  search_busy_->setSizePolicy(policy);
  search_busy_->hide();
  busy_delay_ = new QTimer(this);
  busy_delay_->setSingleShot(true);
  busy_delay_->setInterval(kMomentMs);
  connect(busy_delay_, &QTimer::timeout, search_busy_, &QWidget::show);
  return search_busy_;
}

// The ticket's size on the left, its chances in the middle, what the pools
// would pay it on the right.
QLayout* TicketDialog::MakeTicketFigures() {
  combinations_ = MakeFigure("Combinations", QStringLiteral("組み合わせ"));
  cost_ = MakeFigure("Cost", QStringLiteral("購入金額"));
  all_13_ = MakeFigure("Chance13", QStringLiteral("13 試合的中の確率"));
  from_12_ = MakeFigure("Chance12", QStringLiteral("12 試合以上的中の確率"));
  from_11_ = MakeFigure("Chance11", QStringLiteral("11 試合以上的中の確率"));
  auto* size = new QFormLayout;
  size->addRow(QStringLiteral("組み合わせ:"), combinations_);
  size->addRow(QStringLiteral("購入金額:"), cost_);
  auto* chances = new QFormLayout;
  chances->addRow(QStringLiteral("13 試合的中:"), all_13_);
  chances->addRow(QStringLiteral("12 試合以上:"), from_12_);
  chances->addRow(QStringLiteral("11 試合以上:"), from_11_);
  auto* figures = new QHBoxLayout;
  figures->addLayout(size);
  figures->addSpacing(24);
  figures->addLayout(chances);
  figures->addSpacing(24);
  figures->addWidget(MakeValueFigures(), 0, Qt::AlignTop);
  figures->addStretch();
  return figures;
}

// What the pools would pay the ticket, shown for the net and the return.
QWidget* TicketDialog::MakeValueFigures() {
  value_figures_ = Named(new QWidget(this), "ValueFigures", QStringLiteral("払戻の期待値"));
  expected_return_ = MakeFigure("ExpectedReturn", QStringLiteral("期待払戻"));
  expected_net_ = MakeFigure("ExpectedNet", QStringLiteral("期待収支"));
  return_per_100_ = MakeFigure("ReturnPer100", QStringLiteral("100 円あたりの期待払戻"));
  proof_ = MakeFigure("SearchProof", QStringLiteral("探索の結果"));
  auto* form = new QFormLayout(value_figures_);
  form->setContentsMargins(0, 0, 0, 0);
  form->addRow(QStringLiteral("期待払戻:"), expected_return_);
  form->addRow(QStringLiteral("期待収支:"), expected_net_);
  form->addRow(QStringLiteral("100 円あたりの払戻:"), return_per_100_);
  form->addRow(QStringLiteral("探索:"), proof_);
  // Its room kept while hidden, so that the dialog keeps its size as the
  // objective changes.
  QSizePolicy policy = value_figures_->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  value_figures_->setSizePolicy(policy);
  value_figures_->hide();
  return value_figures_;
}

void TicketDialog::ChangeBudget() {
  budget_note_->clear();
  SaveSettings([this](AnalysisSettings* settings) { settings->budget = budget_->value(); });
  ShowFigures();
}

void TicketDialog::RefuseTypedBudget() {
  budget_note_->setText(QStringLiteral("<font color=\"#c00000\">%1</font>")
                            .arg(FromSjis(BudgetRefusal()).toHtmlEscaped()));
}

void TicketDialog::ShowFigures() {
  // A search for other figures is of no use now.
  StopValueSearch();
  ticket_.reset();
  value_note_->hide();
  const auto entry = static_cast<ObjectiveEntry>(objective_->currentIndex());
  value_figures_->setVisible(entry != kChanceEntry);
  if (shown() && entry != kChanceEntry) {
    StartValueSearch(*shown(), entry == kNetEntry ? Objective::kNet : Objective::kGross);
    return;
  }
  if (shown()) ticket_ = BestTicketFor(shown()->forecast, budget_->value());
  if (ticket_) {
    ShowTicket(*shown(), *ticket_);
  } else {
    ClearTicket();
  }
  draw_->setEnabled(ticket_.has_value());
}

// Searches on a thread of its own, which finishes soon after it is stopped:
// the dialog may close meanwhile.
void TicketDialog::StartValueSearch(const AnalysisRound& round, Objective objective) {
  auto stop = std::make_shared<std::atomic<bool>>(false);
  auto search = std::make_shared<ValueSearch>();
  auto error = std::make_shared<std::exception_ptr>();
  QThread* worker = QThread::create([stop, search, error, objective, folder = folder(),
                                     round = round, budget = int64_t{budget_->value()}] {
    try {
      const RoundValueInput value =
          ValueInputOf(round.forecast, round.card, LoadPoolsRounds(folder));
      SearchLimit limit;
      limit.stop = [stop] { return stop->load(); };
      search->value = BestValueTicket(value.input, budget, objective, limit);
      if (search->value) search->ticket = TicketOfMarks(value.input.p, search->value->marks);
      search->sales_from = value.pools.sales_from;
    } catch (const Error& e) {
      search->refusal = FromSjis(ErrorBoxText(e.message()));
    } catch (...) {
      *error = std::current_exception();
    }
  });
  connect(worker, &QThread::finished, worker, &QObject::deleteLater);
  connect(worker, &QThread::finished, this, [this, stop, search, error, objective] {
    if (stop != stop_) return;  // stopped for newer figures
    stop_.reset();
    busy_delay_->stop();
    search_busy_->hide();
    EnableTicket(true);
    if (*error) {
      ClearTicket();
      RunGuarded(run_box(), this, [&] { std::rethrow_exception(*error); });
      return;
    }
    ShowValueSearch(*search, objective, std::exchange(cancelled_, false));
    if (search->value) ShowValue(*search->value);
  });
  stop_ = stop;
  cancelled_ = false;
  // The last figures stay in sight, greyed, until the new are there.
  EnableTicket(false);
  draw_->setEnabled(false);
  busy_delay_->start();
  worker->start();
}

void TicketDialog::StopValueSearch() {
  if (!stop_) return;
  stop_->store(true);
  stop_.reset();
  busy_delay_->stop();
  search_busy_->hide();
  EnableTicket(true);
}

void TicketDialog::EnableTicket(bool enabled) {
  for (QWidget* figure : std::initializer_list<QWidget*>{table_, combinations_, cost_, all_13_,
                                                         from_12_, from_11_, value_figures_}) {
    figure->setEnabled(enabled);
  }
}

void TicketDialog::ShowValueSearch(const ValueSearch& search, Objective objective, bool cancelled) {
  QStringList notes;
  if (!search.refusal.isEmpty()) {
    notes
        << QStringLiteral("<font color=\"#c00000\">%1</font>").arg(search.refusal.toHtmlEscaped());
  }
  if (search.sales_from) {
    notes << QStringLiteral("この回の売上はまだないため、第%1回の売上で見積もっています。")
                 .arg(*search.sales_from);
  }
  if (search.value && !search.value->proved) {
    notes << QStringLiteral("探索を途中で打ち切りました。どの買い目の%1も %2 以下です。")
                 .arg(objective == Objective::kNet ? QStringLiteral("期待収支")
                                                   : QStringLiteral("期待払戻"),
                      ExpectedYenText(search.value->bound));
  }
  if (cancelled && search.value) {
    notes << QStringLiteral("キャンセルしました。それまでに見つかった中でいちばんよい買い目です。");
  }
  value_note_->setText(notes.join(QStringLiteral("<br>")));
  value_note_->setVisible(!notes.isEmpty());
  GrowToFit();
  if (search.value) {
    ticket_ = search.ticket;
    ShowTicket(*shown(), *ticket_);
  } else {
    ClearTicket();
  }
  draw_->setEnabled(ticket_.has_value());
}

// A note that appears must not take the table's room: the dialog grows
// instead, but never shrinks under the user.
void TicketDialog::GrowToFit() {
  layout()->activate();
  resize(size().expandedTo(sizeHint()));
}

void TicketDialog::ShowValue(const ValueTicket& value) {
  expected_return_->setText(ExpectedYenText(value.expected_return));
  expected_net_->setText(ExpectedYenText(value.expected_net));
  return_per_100_->setText(TenthsText(value.return_per_100) + QStringLiteral(" 円"));
  proof_->setText(value.proved ? QStringLiteral("最良と確かめました") : QStringLiteral("打ち切り"));
}

void TicketDialog::ShowTicket(const AnalysisRound& round, const Ticket& ticket) {
  ShowMatchNames(table_, round.card);
  for (size_t k = 0; k < f::kMatches; ++k) {
    const int row = static_cast<int>(k);
    const OutcomeProbabilities& p = round.forecast.matches[k].p;
    const QString marks = QString::fromStdString(ticket.marks[k]);
    double covered = 0;
    for (int outcome = 0; outcome < kOutcomes; ++outcome) {
      const double chance = p[static_cast<size_t>(outcome)];
      const bool marked = marks.contains(QString::number(ResultOfOutcome(outcome)));
      QTableWidgetItem* cell = ChanceCell(chance, marked);
      if (marked) {
        cell->setBackground(kCoveredBackground);
        covered += chance;
      }
      table_->setItem(row, kFirstChance + outcome, cell);
    }
    table_->setItem(row, kMarks, TextCell(marks, Qt::AlignCenter));
    table_->setItem(row, kCovered, TextCell(PercentText(covered), Qt::AlignRight));
  }
  combinations_->setText(NumberText(ticket.combinations) + QStringLiteral(" 通り"));
  cost_->setText(YenText(ticket.cost));
  all_13_->setText(SmallPercentText(ticket.p13));
  from_12_->setText(SmallPercentText(ticket.p12plus));
  from_11_->setText(SmallPercentText(ticket.p11plus));
}

void TicketDialog::ClearTicket() {
  ClearMatchTable(table_);
  for (QLabel* figure : {combinations_, cost_, all_13_, from_12_, from_11_, expected_return_,
                         expected_net_, return_per_100_, proof_}) {
    figure->clear();
  }
}

}  // namespace kanaboshi
