#include "app/analysis/ticket_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>

#include "app/analysis/analysis_choices.h"
#include "app/analysis/match_table.h"
#include "app/dialogs/dialog_look.h"
#include "app/report/report_texts.h"

namespace kanaboshi {
namespace {

namespace f = round_card_format;

enum Column { kFirstChance = kOwnColumns, kMarks = kFirstChance + kOutcomes, kCovered };

// The budgets one click away, in yen.
constexpr std::array<int, 3> kPresetBudgets = {1'000, 10'000, 100'000};

// A covered outcome's cell: the colour of a marked box on the sheet.
const QColor kCoveredBackground(255, 226, 160);

// Holds whole hundreds of yen only, as a ticket is bought: a typed amount
// counts as the hundreds within it.
class YenBox : public QSpinBox {
 public:
  explicit YenBox(QWidget* parent) : QSpinBox(parent) {
    setRange(static_cast<int>(kTicketMinBudget), static_cast<int>(kTicketMaxBudget));
    setSingleStep(static_cast<int>(kTicketBudgetStep));
    // Steps that grow with the amount, each a whole number of hundreds.
    setStepType(QAbstractSpinBox::AdaptiveDecimalStepType);
    setGroupSeparatorShown(true);
    setSuffix(QStringLiteral(" 円"));
    setAlignment(Qt::AlignRight);
  }

 protected:
  int valueFromText(const QString& text) const override {
    const int yen = QSpinBox::valueFromText(text);
    return yen - yen % singleStep();
  }
};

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
  layout->addWidget(note_);

  draw_ = Named(new QPushButton(QStringLiteral("マークシートに描く(&M)"), this),
                "DrawOnSheetButton", QStringLiteral("マークシートに描く"));
  connect(draw_, &QPushButton::clicked, this,
          [this] { emit drawOnSheet(ticket_->marks, shown()->forecast.round); });
  layout->addWidget(MakeButtons(draw_));
  Start();
}

QLayout* TicketDialog::MakeBudgetRow() {
  budget_ = Named(new YenBox(this), "BudgetBox", QStringLiteral("予算"));
  budget_->setValue(static_cast<int>(settings_on_open().budget));
  auto* caption = new QLabel(QStringLiteral("予算(&Y):"), this);
  caption->setBuddy(budget_);
  auto* row = new QHBoxLayout;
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
  connect(budget_, &QSpinBox::valueChanged, this, &TicketDialog::ChangeBudget);
  return row;
}

// The ticket's size on the left, its chances on the right.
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
  figures->addStretch();
  return figures;
}

void TicketDialog::ChangeBudget() {
  SaveSettings([this](AnalysisSettings* settings) { settings->budget = budget_->value(); });
  ShowFigures();
}

void TicketDialog::ShowFigures() {
  ticket_.reset();
  if (shown()) ticket_ = BestTicketFor(shown()->forecast, budget_->value());
  if (ticket_) {
    ShowTicket(*shown(), *ticket_);
  } else {
    ClearTicket();
  }
  draw_->setEnabled(ticket_.has_value());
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
  for (QLabel* figure : {combinations_, cost_, all_13_, from_12_, from_11_}) figure->clear();
}

}  // namespace kanaboshi
