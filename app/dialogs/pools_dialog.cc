/*
 * Edits the pool data of one round at a time: date, amounts and the vote shares of its 13 matches.
 * The rounds and the pool rows are loaded once, at opening; `shown_` is the index in `rounds_` of
 * the round on screen. What the user has entered lives in the boxes alone: TypedTexts collects it,
 * Recheck judges it after every change, and Save judges it once more before writing.
 * `opened_with_` is the snapshot that tells whether changing rounds or closing would lose input.
 */
#include "app/dialogs/pools_dialog.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "app/dialogs/dialog_look.h"
#include "app/window/error_box.h"
#include "app/window/shift_jis_text.h"
#include "data/csv/pasted_shares.h"
#include "data/csv/pools_edit.h"
#include "data/format/team_name.h"
#include "data/io/error.h"
#include "data/text/messages.h"
#include "data/text/shift_jis_format.h"

namespace kanaboshi {
namespace {

namespace f = round_card_format;

// Grid columns: caption or match, pairing, the shares of 1, 0 and 2, fault.
enum Column { kCaption, kPairing, kShare1, kShare0, kShare2, kFault, kColumns };

// In the same order as the three share columns of the enum, so that `kShare1 + k` is the column of
// `kOutcomes[k]`: k = 1 is outcome "0" in column 3.
constexpr const char* kOutcomes[] = {"1", "0", "2"};

// Returned by value: constData() of the result is good only while the array lives, at least to the
// end of the calling expression.
QByteArray NumberedName(const char* stem, size_t number) {
  return QByteArray(stem) + QByteArray::number(static_cast<qulonglong>(number));
}

// Throwing on an empty list guarantees at least one round to the rest of the dialog; IndexOfRound
// relies on it when it takes the last index.
std::vector<RoundOnFile> RoundsOnFile(const std::filesystem::path& folder) {
  std::vector<RoundOnFile> rounds = ReadRoundsOnFile(folder);
  if (rounds.empty()) throw Error(ToSjis(QStringLiteral("Toto.dat に回がありません。")));
  return rounds;
}

// Falls back to the last round in the list when `round` is not among them. An absent `round` is
// looked up as 0, and so falls back too unless a round 0 is on file.
size_t IndexOfRound(const std::vector<RoundOnFile>& rounds, std::optional<int32_t> round) {
  const auto found = std::ranges::find(rounds, round.value_or(0), &RoundOnFile::round);
  return found == rounds.end() ? rounds.size() - 1 : static_cast<size_t>(found - rounds.begin());
}

QString Pairing(const RoundOnFile& round, size_t k) {
  return FromSjis(TeamNameText(round.home[k])) + QStringLiteral(" - ") +
         FromSjis(TeamNameText(round.away[k]));
}

// As wide as the widest reason, so that the dialog keeps its size while the
// user types.
void FitWidestFault(QLabel* label) {
  int widest = 0;
  for (const std::string& reason :
       {std::string(messages::kPoolsSharesPartial), std::string(messages::kPoolsBadShare),
        SjisFormat(messages::kSharesSum, "100.00")}) {
    widest = std::max(widest, label->fontMetrics().horizontalAdvance(FromSjis(reason)));
  }
  label->setMinimumWidth(widest);
}

// A line break in what was copied: a table, not a number for one box.
bool ClipboardHoldsLines() {
  return QGuiApplication::clipboard()->text().contains(QLatin1Char('\n'));
}

}  // namespace

// Both files are read in the initializer list, so an error leaves the constructor before any
// widget is built.
PoolsDialog::PoolsDialog(const WindowServices& services, std::optional<int32_t> round,
                         QWidget* parent)
    : QDialog(parent),
      services_(services),
      rounds_(RoundsOnFile(services.data_folder.dir)),
      pools_(LoadPoolsRounds(services.data_folder.dir)) {
  SetUpDialog(this, "PoolsDialog", QStringLiteral("プールの情報"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->setVerticalSpacing(2);
  grid->setColumnStretch(kFault, 1);
  layout->addLayout(grid);
  BuildRoundAndAmounts(grid);
  layout->addWidget(
      new QLabel(QStringLiteral("空の欄は「不明」（繰越は 0 円、上限はなし）として保存されます。\n"
                                "投票率は toto の投票状況の表（13 行、1・0・2 の順）をコピーし、"
                                "Ctrl+V で貼り付けられます。"),
                 this));
  auto* shares = new QGridLayout;
  shares->setVerticalSpacing(2);
  shares->setColumnStretch(kFault, 1);
  layout->addLayout(shares);
  BuildMatchRows(shares);
  BuildButtons();

  // Ctrl+V (or Shift+Insert) away from a box; a box passes a table on in
  // eventFilter.
  auto* paste = new QShortcut(QKeySequence::Paste, this);
  connect(paste, &QShortcut::activated, this, &PoolsDialog::PasteShares);
  const size_t index = IndexOfRound(rounds_, round);
  // The choice is set before the signal is connected, so ChooseRound does not run during
  // construction; ShowRound is called directly instead and fills the boxes for the first time.
  round_choice_->setCurrentIndex(static_cast<int>(index));
  ShowRound(index);
  connect(round_choice_, &QComboBox::currentIndexChanged, this, &PoolsDialog::ChooseRound);
  amounts_[0]->setFocus();
}

// The entry boxes are all made here, which gives each the paste filter and the recheck on change.
// A box made another way would miss both.
QLineEdit* PoolsDialog::AddBox(const char* name, const QString& caption) {
  auto* box = Named(new QLineEdit(this), name, caption);
  box->installEventFilter(this);
  connect(box, &QLineEdit::textChanged, this, &PoolsDialog::Recheck);
  return box;
}

void PoolsDialog::BuildRoundAndAmounts(QGridLayout* grid) {
  round_choice_ = Named(new QComboBox(this), "RoundChoice", QStringLiteral("回"));
  for (const RoundOnFile& round : rounds_)
    round_choice_->addItem(QStringLiteral("第%1回").arg(round.round));
  // The order matters: entry i here labels `amounts_[i]`, which is filled from and read back into
  // `amounts[i]` of the entry texts.
  const struct {
    const char* name;
    QString spoken;
    QString caption;
    QString unit;
  } amounts[] = {
      {"DateBox", QStringLiteral("日付"), QStringLiteral("日付(&D)："),
       QStringLiteral("YYYY-MM-DD")},
      {"SalesBox", QStringLiteral("売上"), QStringLiteral("売上(&S)："), QStringLiteral("円")},
      {"CarryoverBox", QStringLiteral("繰越"), QStringLiteral("繰越(&C)："), QStringLiteral("円")},
      {"CapBox", QStringLiteral("上限"), QStringLiteral("上限(&M)："), QStringLiteral("円")}};
  auto* round_caption = new QLabel(QStringLiteral("回(&N)："), this);
  round_caption->setBuddy(round_choice_);
  grid->addWidget(round_caption, 0, 0);
  grid->addWidget(round_choice_, 0, 1);
  for (size_t i = 0; i < amounts_.size(); ++i) {
    // Row 0 holds the round choice, so the four amounts take rows 1 to 4.
    const int row = static_cast<int>(i) + 1;
    amounts_[i] = AddBox(amounts[i].name, amounts[i].spoken);
    amounts_[i]->setMaxLength(24);
    // The date, at index 0, stays left-aligned; the yen amounts align right.
    if (i > 0) amounts_[i]->setAlignment(Qt::AlignRight);
    auto* label = new QLabel(amounts[i].caption, this);
    label->setBuddy(amounts_[i]);
    grid->addWidget(label, row, 0);
    grid->addWidget(amounts_[i], row, 1);
    grid->addWidget(new QLabel(amounts[i].unit, this), row, 2);
  }
  grid->setColumnStretch(3, 1);
}

// Created row by row, 1 before 0 before 2, which is also the Tab order.
void PoolsDialog::BuildMatchRows(QGridLayout* grid) {
  for (size_t k = 0; k < 3; ++k) {
    grid->addWidget(new QLabel(QString::fromLatin1(kOutcomes[k]), this), 0,
                    static_cast<int>(kShare1 + k), Qt::AlignCenter);
  }
  grid->addWidget(new QLabel(QStringLiteral("投票率（%）"), this), 0, kPairing);
  for (size_t m = 0; m < f::kMatches; ++m) {
    const int row = static_cast<int>(m) + 1;
    const QString match = QStringLiteral("第%1試合").arg(m + 1);
    MatchRow& line = matches_[m];
    grid->addWidget(new QLabel(match, this), row, kCaption, Qt::AlignRight | Qt::AlignVCenter);
    line.pairing = new QLabel(this);
    grid->addWidget(line.pairing, row, kPairing);
    for (size_t k = 0; k < 3; ++k) {
      // Gives names such as "Share1_1" for the first box and "Share13_2" for the last. The local
      // keeps the bytes alive for the call below.
      const QByteArray name = NumberedName("Share", m + 1) + '_' + kOutcomes[k];
      line.shares[k] =
          AddBox(name.constData(), match + QStringLiteral("の%1の投票率").arg(kOutcomes[k]));
      line.shares[k]->setMaxLength(8);
      line.shares[k]->setAlignment(Qt::AlignRight);
      line.shares[k]->setFixedWidth(
          line.shares[k]->fontMetrics().horizontalAdvance(QStringLiteral("100.00%")) + 12);
      grid->addWidget(line.shares[k], row, static_cast<int>(kShare1 + k));
    }
    line.fault = Named(new QLabel(this), NumberedName("Fault", m + 1).constData(),
                       match + QStringLiteral("の問題"));
    ColourAsFault(line.fault);
    // Measured with the label's own font, before any fault is shown.
    FitWidestFault(line.fault);
    grid->addWidget(line.fault, row, kFault);
  }
}

void PoolsDialog::BuildButtons() {
  QDialogButtonBox* buttons = SaveAndCancelButtons(this);
  save_ = buttons->button(QDialogButtonBox::Save);
  connect(buttons, &QDialogButtonBox::accepted, this, &PoolsDialog::Save);
  connect(buttons, &QDialogButtonBox::rejected, this, &PoolsDialog::reject);
  layout()->addWidget(buttons);
}

// Another round with unsaved input asks first; kept, the choice goes back.
void PoolsDialog::ChooseRound(int index) {
  // Qt reports -1 when nothing is selected; choosing the round already shown must not reload it
  // over what was typed.
  if (index < 0 || static_cast<size_t>(index) == shown_) return;
  const QString question = QStringLiteral("変更は保存されていません。保存せずに%1に移りますか？")
                               .arg(round_choice_->itemText(index));
  if (TypedTexts() != opened_with_ &&
      !MayDiscardEdits(services_.run_message_box, this, question, QStringLiteral("移る"))) {
    // Nothing has been loaded yet, so `shown_` and the boxes still belong to the old round; only
    // the choice has to follow them back, and it does so without announcing a change.
    const QSignalBlocker keep(round_choice_);
    round_choice_->setCurrentIndex(static_cast<int>(shown_));
    return;
  }
  ShowRound(static_cast<size_t>(index));
}

// The row as loaded at opening, never with typed changes. A round without a row gets one that
// holds just its number, so display and saving need no special case.
PoolsRound PoolsDialog::RowAsRead(size_t index) const {
  const int32_t round = rounds_[index].round;
  const auto row = std::ranges::find(pools_, round, &PoolsRound::round);
  if (row != pools_.end()) return *row;
  PoolsRound empty;
  empty.round = round;
  return empty;
}

void PoolsDialog::ShowRound(size_t index) {
  // Set first, because each setText below can trigger Recheck, which takes the round number from
  // `shown_`.
  shown_ = index;
  const RoundOnFile& round = rounds_[index];
  const PoolsEntryTexts texts = PoolsEntryTextsOf(RowAsRead(index));
  for (size_t i = 0; i < amounts_.size(); ++i)
    amounts_[i]->setText(QString::fromStdString(texts.amounts[i]));
  for (size_t m = 0; m < f::kMatches; ++m) {
    matches_[m].pairing->setText(Pairing(round, m));
    for (size_t k = 0; k < 3; ++k)
      matches_[m].shares[k]->setText(QString::fromStdString(texts.shares[m][k]));
  }
  // Taken from the boxes rather than from `texts`, since a box cuts what exceeds its maximum
  // length: a 30-character amount would become 24 and look like an edit at once.
  opened_with_ = TypedTexts();
  // Needed even though the boxes signal changes: when the new round's texts equal the old ones, no
  // signal comes, and the checks along the way saw a mix of two rounds.
  Recheck();
}

PoolsEntryTexts PoolsDialog::TypedTexts() const {
  PoolsEntryTexts texts;
  for (size_t i = 0; i < amounts_.size(); ++i) texts.amounts[i] = amounts_[i]->text().toStdString();
  for (size_t m = 0; m < f::kMatches; ++m) {
    for (size_t k = 0; k < 3; ++k) texts.shares[m][k] = matches_[m].shares[k]->text().toStdString();
  }
  return texts;
}

void PoolsDialog::Recheck() {
  if (!save_) return;  // still being built
  // The whole entry is judged each time, not just the box that changed, because the shares of a
  // match are checked together.
  const PoolsEntryCheck check = CheckPoolsEntry(rounds_[shown_].round, TypedTexts());
  const auto text = [](const std::optional<std::string>& fault) {
    return fault ? FromSjis(*fault) : QString();
  };
  for (size_t i = 0; i < amounts_.size(); ++i) MarkFault(amounts_[i], text(check.amount_faults[i]));
  QString first_fault;
  for (size_t m = 0; m < f::kMatches; ++m) {
    const QString fault = text(check.match_faults[m]);
    matches_[m].fault->setText(fault);
    matches_[m].fault->setAccessibleDescription(fault);
    // The fault belongs to the match as a whole, so its three boxes are all tinted with the same
    // reason.
    for (QLineEdit* box : matches_[m].shares) MarkFault(box, fault);
    if (first_fault.isEmpty() && !fault.isEmpty())
      first_fault = QStringLiteral("第%1試合：%2").arg(m + 1).arg(fault);
  }
  // Match faults take precedence in the button's tooltip, although the amounts stand higher up.
  // With faults in match 3 and in the sales, it gives the one that starts with "第3試合：".
  for (size_t i = 0; i < amounts_.size() && first_fault.isEmpty(); ++i)
    first_fault = text(check.amount_faults[i]);
  save_->setEnabled(check.row.has_value());
  save_->setToolTip(first_fault);
  save_->setAccessibleDescription(first_fault);
}

// Ctrl+V in a box: a table of lines goes to the 13 matches; a number goes
// into the box, as the box's own paste puts it.
bool PoolsDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched) &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) && ClipboardHoldsLines()) {
    PasteShares();
    // Swallows the key press, so the box does not also paste the table as text of its own.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Fills the 39 share boxes, or leaves them as they are and says why. Shares
// that do not add up are put in all the same, and marked.
void PoolsDialog::PasteShares() {
  const std::string text = QGuiApplication::clipboard()->text().toStdString();
  PastedShares shares{};
  // Stays false when the clipboard text does not read, and then no box is touched.
  bool read = false;
  RunGuarded(services_.run_message_box, this, [&] {
    shares = ReadPastedShares(text);
    read = true;
  });
  if (!read) return;
  // Starts from what is typed now, and only the shares are written back below, so the date and
  // amounts stay as the user left them. Each setText that changes a box rechecks the entry; the
  // last one sees the full table.
  PoolsEntryTexts texts = TypedTexts();
  PutShareTexts(shares, &texts);
  for (size_t m = 0; m < f::kMatches; ++m) {
    for (size_t k = 0; k < 3; ++k)
      matches_[m].shares[k]->setText(QString::fromStdString(texts.shares[m][k]));
  }
}

void PoolsDialog::Save() {
  const std::optional<PoolsRound> row = CheckPoolsEntry(rounds_[shown_].round, TypedTexts()).row;
  if (!row) return;  // 保存 is enabled only for a row that reads
  bool written = false;
  RunGuarded(services_.run_message_box, this, [&] {
    // Hands over the row as loaded next to the new one, so the core gets both the state the user
    // started from and the state wanted.
    ReplacePoolsRound(services_.data_folder.dir, RowAsRead(shown_), *row);
    written = true;
  });
  // After a failed write the dialog stays open with the input still in its boxes.
  if (!written) return;
  emit saved();
  accept();
}

void PoolsDialog::reject() {
  // Texts are compared, not keystrokes: an amount changed from 100 to 1000 and back to 100 closes
  // without a question. Saving goes through accept and never asks.
  if (TypedTexts() != opened_with_ && !MayDiscardEdits(services_.run_message_box, this)) return;
  QDialog::reject();
}

}  // namespace kanaboshi
