/*
 * Computes new ratings for a range of rounds, shows them beside the old ones and writes them on
 * Save. refit_ links the steps: the constructor and Compute() fill it, ShowRefit() draws it, and
 * Save() writes it without computing again. Save is disabled while refit_ is empty and when the
 * range boxes move away from the range it was computed for. An error of the first computation
 * appears in the note, a later one in a message box.
 */
#include "app/dialogs/refit_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/dialogs/dialog_look.h"
#include "app/window/error_box.h"
#include "app/window/shift_jis_text.h"
#include "data/format/round_card_format.h"
#include "data/format/str_to_int.h"
#include "data/io/error.h"

namespace kanaboshi {
namespace {

// The order matches the header labels set in the constructor.
enum Column { kTeam, kOldBase, kNewBase, kOldHome, kNewHome, kMatches, kColumns };

QSpinBox* RoundBox(QWidget* parent, const char* name, const QString& accessible) {
  auto* box = Named(new QSpinBox(parent), name, accessible);
  box->setRange(round_card_format::kFirstRound, round_card_format::kLastRound);
  return box;
}

// A field's number as the ratings read it, written as the new numbers are
// ("05" on file shows as 5); the text itself if it is not a number.
QString OldText(const std::string& on_file) {
  const std::optional<int32_t> number = ParseInt32(on_file);
  return number ? QString::number(*number) : FromSjis(on_file);
}

// The new number, or the old one when the field stays.
QString NewText(const std::optional<int32_t>& number, const std::string& on_file) {
  return number ? QString::number(*number) : OldText(on_file);
}

// `changed` turns the text blue. ShowRefit() sets it whenever the refit gives a number, even one
// equal to the old.
QTableWidgetItem* Cell(const QString& text, bool changed = false) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  if (changed) item->setForeground(Qt::blue);
  return item;
}

}  // namespace

RefitDialog::RefitDialog(std::filesystem::path folder, MessageBoxRunner run_box, QWidget* parent)
    : QDialog(parent), folder_(std::move(folder)), run_box_(std::move(run_box)) {
  SetUpDialog(this, "RefitDialog", QStringLiteral("結果から再計算"));
  auto* layout = new QVBoxLayout(this);
  auto* range = new QHBoxLayout;
  from_ = RoundBox(this, "RefitFrom", QStringLiteral("最初の回"));
  to_ = RoundBox(this, "RefitTo", QStringLiteral("最後の回"));
  auto* compute = Named(new QPushButton(QStringLiteral("計算(&G)"), this), "ComputeButton",
                        QStringLiteral("計算"));
  compute->setAutoDefault(false);
  auto* from_caption = new QLabel(QStringLiteral("第(&F)"), this);
  from_caption->setBuddy(from_);
  range->addWidget(from_caption);
  range->addWidget(from_);
  auto* to_caption = new QLabel(QStringLiteral("回から第(&O)"), this);
  to_caption->setBuddy(to_);
  range->addWidget(to_caption);
  range->addWidget(to_);
  range->addWidget(new QLabel(QStringLiteral("回までの結果"), this));
  range->addWidget(compute);
  range->addStretch();
  layout->addLayout(range);

  note_ = Named(new QLabel(this), "RefitNote", QStringLiteral("再計算の範囲"));
  layout->addWidget(note_);
  auto* divisions = Named(
      new QLabel(QStringLiteral(
                     "再計算は J1・J2 の部を区別しません。部の違うチームどうしは対戦しないので、"
                     "ある部のチームの数値がまとめて上下しても、その部の予想は変わりません。"),
                 this),
      "RefitDivisionsNote", QStringLiteral("部についての注意"));
  divisions->setWordWrap(true);
  layout->addWidget(divisions);
  table_ = Named(new QTableWidget(0, kColumns, this), "RefitTable",
                 QStringLiteral("新旧のレーティング"));
  table_->setHorizontalHeaderLabels({QStringLiteral("チーム"), QStringLiteral("基本点(旧)"),
                                     QStringLiteral("基本点(新)"), QStringLiteral("ホーム加点(旧)"),
                                     QStringLiteral("ホーム加点(新)"), QStringLiteral("試合数")});
  table_->verticalHeader()->setVisible(false);
  table_->verticalHeader()->setDefaultSectionSize(18);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table_->setMinimumSize(440, 420);
  layout->addWidget(table_);

  QDialogButtonBox* buttons = SaveAndCancelButtons(this);
  save_ = buttons->button(QDialogButtonBox::Save);
  connect(buttons, &QDialogButtonBox::accepted, this, &RefitDialog::Save);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(compute, &QPushButton::clicked, this, &RefitDialog::Compute);
  for (QSpinBox* box : {from_, to_}) {
    box->installEventFilter(this);
    // The handler uses save_ and note_, so both are set before this connection; the setValue()
    // calls below can already trigger it.
    connect(box, &QSpinBox::valueChanged, this, &RefitDialog::EnableSaveForRangeShown);
  }
  layout->addWidget(buttons);

  // The default range is the command line's: round 32 to the last decided.
  try {
    refit_ = RefitRatings(folder_, std::nullopt, std::nullopt);
    // Setting one box before the other can leave the range briefly unlike the refit's, which
    // disables Save and changes the note. ShowRefit() below puts both right.
    from_->setValue(refit_->from);
    to_->setValue(refit_->to);
  } catch (const Error& e) {
    // refit_ is still empty here, so ShowRefit() returns before it touches the note and this
    // reason stays visible.
    note_->setText(FromSjis(e.message()));
  }
  ShowRefit();
}

void RefitDialog::Compute() {
  // Dropped first, so that a failed computation leaves no old figures for Save to write:
  // ShowRefit() then empties the table and disables Save.
  refit_.reset();
  RunGuarded(run_box_, this, [&] { refit_ = RefitRatings(folder_, from_->value(), to_->value()); });
  ShowRefit();
}

bool RefitDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Compute();
      // Consumed here, or the dialog would take Return as a press of its default button.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void RefitDialog::EnableSaveForRangeShown() {
  // With figures for rounds 40 to 50 shown, setting the end to 51 disables Save, and setting it
  // back to 50 enables it without a new computation. The table is left as it is in both cases.
  const bool current = refit_ && refit_->from == from_->value() && refit_->to == to_->value();
  save_->setEnabled(current);
  if (refit_ && !current) {
    note_->setText(
        QStringLiteral("範囲が変わりました。計算を押すと、この範囲のレーティングを表示します。"));
  }
}

void RefitDialog::ShowRefit() {
  save_->setEnabled(refit_.has_value());
  table_->setRowCount(0);
  if (!refit_) return;
  note_->setText(
      QStringLiteral("第%1回から第%2回までの結果の出た %3 試合による新しいレーティングです。")
          .arg(refit_->from)
          .arg(refit_->to)
          .arg(refit_->matches));
  table_->setRowCount(static_cast<int>(refit_->teams.size()));
  for (int row = 0; row < table_->rowCount(); ++row) {
    const RefitSlot& slot = refit_->teams[static_cast<size_t>(row)];
    auto* team = Cell(FromSjis(slot.name));
    team->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table_->setItem(row, kTeam, team);
    table_->setItem(row, kOldBase, Cell(OldText(slot.old_base)));
    // A field the refit leaves alone shows its old number again in the normal colour: "05" on file
    // with no new value gives 5 in both columns.
    table_->setItem(row, kNewBase,
                    Cell(NewText(slot.new_base, slot.old_base), slot.new_base.has_value()));
    table_->setItem(row, kOldHome, Cell(OldText(slot.old_home)));
    table_->setItem(row, kNewHome,
                    Cell(NewText(slot.new_home, slot.old_home), slot.new_home.has_value()));
    // Home and away matches together: 6 and 5 show as 11.
    table_->setItem(row, kMatches, Cell(QString::number(slot.home_matches + slot.away_matches)));
  }
}

void RefitDialog::Save() {
  if (!refit_) return;
  bool written = false;
  RunGuarded(run_box_, this, [&] {
    WriteRefit(folder_, *refit_);
    written = true;
  });
  // A failed write leaves the dialog open and refit_ intact, so Save can be pressed again.
  if (!written) return;
  emit saved();
  accept();
}

}  // namespace kanaboshi
