/*
 * Shows the filled slots of the ratings file with two spin boxes a row and hands over for writing
 * just the numbers that changed. LoadTable() keeps each filled slot as read in rows_ beside its
 * boxes; Edited() compares the two, and both the question on closing and Save() rest on that
 * comparison. The refit button goes off at the first edit. When the refit dialog saves, the table
 * is loaded again and its saved() is passed on.
 */
#include "app/dialogs/ratings_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/dialogs/dialog_look.h"
#include "app/dialogs/refit_dialog.h"
#include "app/window/error_box.h"
#include "app/window/shift_jis_text.h"
#include "data/format/rating_format.h"
#include "data/format/str_to_int.h"
#include "data/store/journaled_change.h"
#include "data/store/rating_file_edit.h"

namespace kanaboshi {
namespace {

// In the order of the header labels; kColumns is their count.
enum Column { kTeam, kBase, kHome, kColumns };

// Below the range: a field whose text does not convert, shown as "?".
constexpr int kUnreadable = rating_format::kPointsMin - 1;

// The number to write: nothing while the box shows what the file holds, so an
// untouched field keeps its bytes (" 7" stays " 7", not "07").
std::optional<int32_t> Edited(const QSpinBox* box, const std::string& on_file) {
  const int value = box->value();
  // A box left at "?" writes nothing. A text that does not convert yields nullopt, which equals no
  // number, so picking a number there counts as an edit.
  if (value == kUnreadable || ParseInt32(on_file) == value) return std::nullopt;
  return value;
}

}  // namespace

RatingsDialog::RatingsDialog(std::filesystem::path folder, MessageBoxRunner run_box,
                             QWidget* parent)
    : QDialog(parent), folder_(std::move(folder)), run_box_(std::move(run_box)) {
  SetUpDialog(this, "RatingsDialog", QStringLiteral("レーティング"));
  auto* layout = new QVBoxLayout(this);
  table_ =
      Named(new QTableWidget(0, kColumns, this), "RatingsTable", QStringLiteral("レーティング"));
  table_->setHorizontalHeaderLabels(
      {QStringLiteral("チーム"), QStringLiteral("基本点"), QStringLiteral("ホーム加点")});
  table_->verticalHeader()->setDefaultSectionSize(20);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->setMinimumSize(260, 480);
  layout->addWidget(table_);

  QDialogButtonBox* buttons = SaveAndCancelButtons(this);
  refit_ = Named(
      buttons->addButton(QStringLiteral("結果から再計算(&F)..."), QDialogButtonBox::ActionRole),
      "RefitButton", QStringLiteral("結果から再計算"));
  refit_->setAutoDefault(false);
  connect(buttons, &QDialogButtonBox::accepted, this, &RatingsDialog::Save);
  // reject() is virtual, so Cancel lands in the override below, which asks first.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(refit_, &QPushButton::clicked, this, &RatingsDialog::OpenRefit);
  layout->addWidget(buttons);
  LoadTable();
}

void RatingsDialog::LoadTable() {
  const auto lock = LockForReading(folder_);
  // Loaded before anything is cleared, so rows already shown survive a throw.
  const RatingTable ratings = LoadRatingTable(folder_ / rating_format::kFileName);
  // rows_ points at boxes the table owns, so it is emptied before the table drops them.
  rows_.clear();
  table_->setRowCount(0);
  for (const TeamRating& slot : ratings) {
    if (slot.name.empty()) break;  // slots fill from the first
    const int row = table_->rowCount();
    const QString team = FromSjis(slot.name);
    table_->insertRow(row);
    auto* name = new QTableWidgetItem(team);
    name->setFlags(Qt::ItemIsEnabled);
    table_->setItem(row, kTeam, name);
    SlotRow slot_row{slot, PointsBox(slot.base_points, team + QStringLiteral("の基本点")),
                     PointsBox(slot.home_points, team + QStringLiteral("のホーム加点"))};
    table_->setCellWidget(row, kBase, slot_row.base);
    table_->setCellWidget(row, kHome, slot_row.home);
    rows_.push_back(slot_row);
  }
  refit_->setEnabled(true);
}

// A box for one number, within what a line's two characters hold. A text
// that does not convert shows as "?", one step below the range, and stays
// as it is unless the user picks a number.
QSpinBox* RatingsDialog::PointsBox(const std::string& text, const QString& accessible) {
  auto* box = new QSpinBox(table_);
  box->setAccessibleName(accessible);
  const std::optional<int32_t> number = ParseInt32(text);
  const bool readable = number && *number >= rating_format::kPointsMin;
  box->setRange(readable ? rating_format::kPointsMin : kUnreadable, rating_format::kPointsMax);
  // Qt shows the special text in place of the minimum, so a readable box must not get it: its
  // lowest rating would read "?".
  if (!readable) box->setSpecialValueText(QStringLiteral("?"));
  box->setValue(readable ? *number : kUnreadable);
  box->setAlignment(Qt::AlignRight);
  box->setFrame(false);
  // Connected after setValue(), so that filling the box does not count as an edit.
  connect(box, &QSpinBox::valueChanged, this, &RatingsDialog::NoteEdit);
  return box;
}

// The refit works on the file, so it waits until the edits are saved.
void RatingsDialog::NoteEdit() {
  // Typing the old number back does not undo this; the button is enabled again in LoadTable().
  refit_->setEnabled(false);
  refit_->setToolTip(QStringLiteral("先に変更を保存してください。"));
}

bool RatingsDialog::HasEdits() const {
  return std::any_of(rows_.begin(), rows_.end(), [](const SlotRow& row) {
    return Edited(row.base, row.on_file.base_points) || Edited(row.home, row.on_file.home_points);
  });
}

void RatingsDialog::reject() {
  if (HasEdits() && !MayDiscardEdits(run_box_, this)) return;
  QDialog::reject();
}

void RatingsDialog::OpenRefit() {
  auto* refit = new RefitDialog(folder_, run_box_, this);
  connect(refit, &RefitDialog::saved, this, [this] {
    LoadTable();
    emit saved();
  });
  OpenOverWindow(refit);
}

void RatingsDialog::Save() {
  std::vector<SlotPoints> points;
  for (const SlotRow& row : rows_) {
    // Each entry carries the text as read beside the new number. A slot without edits is sent too,
    // with both new numbers empty.
    points.push_back({std::string(row.on_file.name), Edited(row.base, row.on_file.base_points),
                      Edited(row.home, row.on_file.home_points), row.on_file.base_points,
                      row.on_file.home_points});
  }
  bool written = false;
  RunGuarded(run_box_, this, [&] {
    WriteSlotPoints(folder_, points);
    written = true;
  });
  // `written` stays false when WriteSlotPoints() throws, so the dialog stays open with the typed
  // numbers.
  if (!written) return;
  emit saved();
  accept();
}

}  // namespace kanaboshi
