#include "app/dialogs/results_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <string_view>

#include "app/dialogs/dialog_look.h"
#include "app/window/error_box.h"
#include "app/window/shift_jis_text.h"
#include "data/store/round_card_edit.h"

namespace kanaboshi {
namespace {

namespace f = round_card_format;

// The result bytes offered, in this order: home win, draw, away win, open.
constexpr std::string_view kMarks = "102-";

// Grid columns: number, home, dash, away, result.
enum Column { kNumber, kHome, kDash, kAway, kResult, kColumns };

QByteArray NumberedName(const char* stem, size_t number) {
  return QByteArray(stem) + QByteArray::number(static_cast<qulonglong>(number));
}

}  // namespace

ResultsDialog::ResultsDialog(std::vector<RoundOnFile> rounds, std::filesystem::path folder,
                             MessageBoxRunner run_box, QWidget* parent)
    : QDialog(parent),
      rounds_(std::move(rounds)),
      folder_(std::move(folder)),
      run_box_(std::move(run_box)) {
  SetUpDialog(this, "ResultsDialog", QStringLiteral("結果と払戻金"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->setVerticalSpacing(2);
  layout->addLayout(grid);
  BuildRoundChoice(grid);
  BuildMatchRows(grid);
  BuildPrizes(grid);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
  QPushButton* save = buttons->button(QDialogButtonBox::Save);
  Named(save, "SaveButton", QStringLiteral("保存"))->setText(QStringLiteral("保存"));
  save->setDefault(true);
  Named(buttons->button(QDialogButtonBox::Cancel), "CancelButton", QStringLiteral("キャンセル"))
      ->setText(QStringLiteral("キャンセル"));
  connect(buttons, &QDialogButtonBox::accepted, this, &ResultsDialog::Save);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  connect(round_choice_, &QComboBox::currentIndexChanged, this, &ResultsDialog::ShowRound);
  const int first = static_cast<int>(FirstUndecidedRound(rounds_).value_or(0));
  round_choice_->setCurrentIndex(first);
  ShowRound(first);
}

void ResultsDialog::BuildRoundChoice(QGridLayout* grid) {
  round_choice_ = Named(new QComboBox(this), "RoundChoice", QStringLiteral("回"));
  for (const RoundOnFile& round : rounds_) {
    round_choice_->addItem(QStringLiteral("第%1回").arg(round.round));
  }
  auto* caption = new QLabel(QStringLiteral("回(&N)："), this);
  caption->setBuddy(round_choice_);
  grid->addWidget(caption, 0, kNumber, 1, 2);
  grid->addWidget(round_choice_, 0, kDash, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("結果"), this), 0, kResult);
}

void ResultsDialog::BuildMatchRows(QGridLayout* grid) {
  for (size_t k = 0; k < f::kMatches; ++k) {
    const int row = static_cast<int>(k) + 1;
    auto* number = new QLabel(QString::number(k + 1), this);
    number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    MatchRow& match = matches_[k];
    match.home = new QLabel(this);
    match.away = new QLabel(this);
    match.result = Named(new QComboBox(this), NumberedName("Result", k + 1).constData(),
                         QStringLiteral("試合%1の結果").arg(k + 1));
    for (char mark : kMarks) match.result->addItem(QString(QLatin1Char(mark)));
    grid->addWidget(number, row, kNumber);
    grid->addWidget(match.home, row, kHome);
    grid->addWidget(new QLabel(QStringLiteral("-"), this), row, kDash, Qt::AlignCenter);
    grid->addWidget(match.away, row, kAway);
    grid->addWidget(match.result, row, kResult);
  }
}

void ResultsDialog::BuildPrizes(QGridLayout* grid) {
  for (size_t i = 0; i < prizes_.size(); ++i) {
    const int row = static_cast<int>(f::kMatches + 1 + i);
    const QString caption = QStringLiteral("%1等").arg(i + 1);
    prizes_[i] = Named(new QSpinBox(this), NumberedName("Prize", i + 1).constData(),
                       caption + QStringLiteral("の払戻金"));
    prizes_[i]->setRange(0, f::kPrizeMax);
    prizes_[i]->setSuffix(QStringLiteral(" 円"));
    prizes_[i]->setGroupSeparatorShown(true);
    prizes_[i]->setAlignment(Qt::AlignRight);
    grid->addWidget(new QLabel(caption, this), row, kHome);
    grid->addWidget(prizes_[i], row, kDash, 1, kColumns - kDash);
  }
}

void ResultsDialog::ShowRound(int index) {
  if (index < 0) return;
  const RoundOnFile& round = rounds_[static_cast<size_t>(index)];
  for (size_t k = 0; k < f::kMatches; ++k) {
    matches_[k].home->setText(FromSjis(round.home[k]));
    matches_[k].away->setText(FromSjis(round.away[k]));
    // A byte that is none of the four marks shows as open.
    const size_t mark = std::min(kMarks.find(round.marks[k]), kMarks.size() - 1);
    matches_[k].result->setCurrentIndex(static_cast<int>(mark));
  }
  for (size_t i = 0; i < prizes_.size(); ++i) prizes_[i]->setValue(round.prizes[i].value_or(0));
}

RoundResults ResultsDialog::Entered() const {
  RoundResults results;
  results.marks.emplace();
  for (const MatchRow& match : matches_) {
    results.marks->push_back(kMarks[static_cast<size_t>(match.result->currentIndex())]);
  }
  results.prizes.emplace();
  for (size_t i = 0; i < prizes_.size(); ++i) (*results.prizes)[i] = prizes_[i]->value();
  return results;
}

// Whether the boxes differ from what ShowRound() put in them.
bool ResultsDialog::HasEdits() const {
  const int index = round_choice_->currentIndex();
  if (index < 0) return false;
  const RoundOnFile& round = rounds_[static_cast<size_t>(index)];
  const RoundResults entered = Entered();
  for (size_t k = 0; k < f::kMatches; ++k) {
    const size_t shown = std::min(kMarks.find(round.marks[k]), kMarks.size() - 1);
    if ((*entered.marks)[k] != kMarks[shown]) return true;
  }
  for (size_t i = 0; i < prizes_.size(); ++i) {
    if ((*entered.prizes)[i] != round.prizes[i].value_or(0)) return true;
  }
  return false;
}

void ResultsDialog::reject() {
  if (HasEdits() && !MayDiscardEdits(run_box_, this)) return;
  QDialog::reject();
}

void ResultsDialog::Save() {
  const RoundResults results = Entered();
  const RoundOnFile& round = rounds_[static_cast<size_t>(round_choice_->currentIndex())];
  bool written = false;
  RunGuarded(run_box_, this, [&] {
    SetRoundResults(folder_, round.round, results, &round);
    written = true;
  });
  if (!written) return;
  emit saved();
  accept();
}

}  // namespace kanaboshi
