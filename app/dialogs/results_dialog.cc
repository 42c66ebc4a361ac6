/*
 * Edits the results and prizes of one round at a time, starting at the first undecided one.
 * ShowRound() fills the boxes from rounds_, then takes a snapshot of them with Entered().
 * HasEdits() compares the boxes with that snapshot, and both closing and moving to another round
 * ask the user when they differ. Save() first turns away a prize still unreadable, then writes the
 * boxes to the round in shown_, emits saved() and closes.
 */
#include "app/dialogs/results_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <string_view>

#include "app/dialogs/dialog_look.h"
#include "app/dialogs/prize_box.h"
#include "app/report/report_texts.h"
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

// `prize` counts from 0 and the text from 1, so 0 names 1等.
QString TooLargeText(size_t prize) {
  return QStringLiteral("%1等の払戻金は %2までです。").arg(prize + 1).arg(YenText(f::kPrizeMax));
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

  QDialogButtonBox* buttons = SaveAndCancelButtons(this);
  connect(buttons, &QDialogButtonBox::accepted, this, &ResultsDialog::Save);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  // With no undecided round the dialog opens on index 0, so rounds_ must not be empty.
  const int first = static_cast<int>(FirstUndecidedRound(rounds_).value_or(0));
  round_choice_->setCurrentIndex(first);
  ShowRound(first);
  // Connected last, because ChangeRound() relies on the snapshot that the first ShowRound() takes.
  connect(round_choice_, &QComboBox::currentIndexChanged, this, &ResultsDialog::ChangeRound);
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
    // Items are added in kMarks order, so an item's index is also its mark's index; ShowRound()
    // and Entered() rely on this.
    for (char mark : kMarks) match.result->addItem(QString(QLatin1Char(mark)));
    grid->addWidget(number, row, kNumber);
    grid->addWidget(match.home, row, kHome);
    grid->addWidget(new QLabel(QStringLiteral("-"), this), row, kDash, Qt::AlignCenter);
    grid->addWidget(match.away, row, kAway);
    grid->addWidget(match.result, row, kResult);
  }
}

void ResultsDialog::BuildPrizes(QGridLayout* grid) {
  prize_fault_ = Named(new QLabel(this), "PrizeFault", QStringLiteral("払戻金の問題"));
  ColourAsFault(prize_fault_);
  // As wide as its reason, so that the dialog keeps its size when it shows.
  prize_fault_->setMinimumWidth(prize_fault_->fontMetrics().horizontalAdvance(TooLargeText(0)));
  for (size_t i = 0; i < prizes_.size(); ++i) {
    // Row 0 holds the round and rows 1 to 13 the matches, so the first prize goes to row 14.
    const int row = static_cast<int>(f::kMatches + 1 + i);
    const QString caption = QStringLiteral("%1等").arg(i + 1);
    // One label serves all the prize boxes, so the callback captures the index for the text to
    // name the prize.
    prizes_[i] =
        Named(new PrizeBox([this, i](bool refused) { SayTooLarge(i, refused); }, this),
              NumberedName("Prize", i + 1).constData(), caption + QStringLiteral("の払戻金"));
    grid->addWidget(new QLabel(caption, this), row, kHome);
    grid->addWidget(prizes_[i], row, kDash, 1, kColumns - kDash);
  }
  grid->addWidget(prize_fault_, static_cast<int>(f::kMatches + 1 + prizes_.size()), kHome, 1,
                  kColumns - kHome);
}

// The reason stays until the box takes what is typed next.
void ResultsDialog::SayTooLarge(size_t prize, bool refused) {
  if (!refused) {
    // An accepted edit in any prize box clears the label, whichever prize it named.
    prize_fault_->clear();
    return;
  }
  prize_fault_->setText(TooLargeText(prize));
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
  for (size_t i = 0; i < prizes_.size(); ++i) {
    prizes_[i]->ShowFiled(round.prizes[i], round.prize_fields[i], round.PrizeUnreadable(i));
  }
  prize_fault_->clear();
  shown_ = index;
  // Taken from the boxes, not the file, so a byte shown as open or a prize shown as unreadable is
  // no edit by itself.
  shown_results_ = Entered();
}

// Another round would replace what is typed: asks first, as closing does,
// and stays on the round shown when the user keeps the input.
void ResultsDialog::ChangeRound(int index) {
  // The combo box has already moved when this runs, so shown_, not its index, tells which round
  // the boxes hold.
  if (index == shown_) return;
  const QString question = QStringLiteral("変更は保存されていません。保存せずに%1に移りますか？")
                               .arg(round_choice_->itemText(index));
  if (HasEdits() && !MayDiscardEdits(run_box_, this, question, QStringLiteral("移る"))) {
    // Puts the choice back with signals blocked, so the return is not reported as another change.
    const QSignalBlocker quiet(round_choice_);
    round_choice_->setCurrentIndex(shown_);
    return;
  }
  // This replaces the snapshot as well as the boxes, which is why the question comes before it.
  ShowRound(index);
}

RoundResults ResultsDialog::Entered() const {
  RoundResults results;
  results.marks.emplace();
  for (const MatchRow& match : matches_) {
    results.marks->push_back(kMarks[static_cast<size_t>(match.result->currentIndex())]);
  }
  results.prizes.emplace();
  // An unreadable box yields -1 here; Save() turns such a box away before it calls Entered().
  for (size_t i = 0; i < prizes_.size(); ++i) (*results.prizes)[i] = prizes_[i]->value();
  return results;
}

// Whether the boxes differ from what ShowRound() put in them.
bool ResultsDialog::HasEdits() const {
  const RoundResults entered = Entered();
  return entered.marks != shown_results_.marks || entered.prizes != shown_results_.prizes;
}

// A field on file that is not a number is written over only once the user
// has typed the amount that replaces it.
bool ResultsDialog::SavesNoUnreadablePrize() {
  for (size_t i = 0; i < prizes_.size(); ++i) {
    if (!prizes_[i]->Unreadable()) continue;
    ShowErrorBox(run_box_, this,
                 ToSjis(QStringLiteral("%1等の払戻金は読めない値のため、新しい値を入力して"
                                       "ください。")
                            .arg(i + 1)));
    prizes_[i]->setFocus();
    // Stops at the first such prize, so with two of them the user is sent to one after the other.
    return false;
  }
  return true;
}

void ResultsDialog::reject() {
  if (HasEdits() && !MayDiscardEdits(run_box_, this)) return;
  QDialog::reject();
}

void ResultsDialog::Save() {
  if (!SavesNoUnreadablePrize()) return;
  const RoundResults results = Entered();
  const RoundOnFile& round = rounds_[static_cast<size_t>(shown_)];
  bool written = false;
  RunGuarded(run_box_, this, [&] {
    // Marks and prizes are passed in full, changed or not, together with the round as the dialog
    // holds it.
    SetRoundResults(folder_, round.round, results, &round);
    written = true;
  });
  // After an error the dialog stays open with the input kept. On success accept() closes it
  // without the question that reject() asks.
  if (!written) return;
  emit saved();
  accept();
}

}  // namespace kanaboshi
