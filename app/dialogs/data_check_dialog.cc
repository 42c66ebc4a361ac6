/*
 * Shows the outcome of a data check that has already been run: a summary line, a table when there
 * is something to list, and a close button. The constructor builds it all from `findings`, and
 * nothing is read again while the dialog is up. Faults and notes go through the same row builder,
 * faults first.
 */
#include "app/dialogs/data_check_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/dialogs/dialog_look.h"
#include "app/window/shift_jis_text.h"
#include "data/text/messages.h"

namespace kanaboshi {
namespace {

// Appends one row for each fault, in the order given. `mark` goes in front of the message while
// both are still Shift-JIS, so the two are converted as one text.
void AddRows(const DataFaults& faults, std::string_view mark, QTreeWidget* list) {
  for (const DataFault& fault : faults) {
    // Line 0 is the file as a whole.
    const QString line = fault.line == 0 ? QString() : QString::number(fault.line);
    // Passing `list` as the parent both appends the row and gives the list ownership of it.
    auto* row =
        new QTreeWidgetItem(list, {QString::fromStdString(fault.file), line, FromSjis(fault.place),
                                   FromSjis(std::string(mark) + fault.message)});
    row->setTextAlignment(1, Qt::AlignRight);
  }
}

QTreeWidget* FaultList(const FolderFindings& findings, QWidget* parent) {
  auto* list = Named(new QTreeWidget(parent), "FaultList", QStringLiteral("見つかった問題"));
  list->setHeaderLabels({QStringLiteral("ファイル"), QStringLiteral("行"),
                         FromSjis(messages::kCheckPlaceHeading), QStringLiteral("内容")});
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);
  AddRows(findings.faults, "", list);
  AddRows(findings.notes, messages::kCheckNoteMark, list);
  list->header()->setStretchLastSection(true);
  list->setColumnWidth(0, 96);
  list->setColumnWidth(1, 48);
  list->setColumnWidth(2, 160);
  list->setMinimumSize(800, 320);
  return list;
}

}  // namespace

DataCheckDialog::DataCheckDialog(const FolderFindings& findings, QWidget* parent)
    : QDialog(parent) {
  const DataFaults& faults = findings.faults;
  SetUpDialog(this, "DataCheckDialog", QStringLiteral("データ点検"));
  auto* layout = new QVBoxLayout(this);
  // The summary counts faults alone. With no faults and two notes it says that no problem was
  // found, yet the list below still appears with the two notes.
  const QString summary = faults.empty()
                              ? QStringLiteral("データファイルに問題は見つかりませんでした。")
                              : QStringLiteral("%1 件の問題が見つかりました。").arg(faults.size());
  layout->addWidget(Named(new QLabel(summary, this), "CheckSummary", QStringLiteral("点検の結果")));
  if (!faults.empty() || !findings.notes.empty()) layout->addWidget(FaultList(findings, this));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  QPushButton* close = buttons->button(QDialogButtonBox::Close);
  Named(close, "CloseButton", QStringLiteral("閉じる"))->setText(QStringLiteral("閉じる"));
  close->setDefault(true);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

}  // namespace kanaboshi
