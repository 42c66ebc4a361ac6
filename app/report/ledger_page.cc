/*
 * Lays out a run's ledger as a caption, a table and a summary above a save button, and writes the
 * rows to CSV on request. The constructor copies the rows into one LedgerTableModel, which both
 * the table and SaveCsv read, so the file is made from the same rows the page shows. The caption
 * and the summary are turned into label text at once, and the page keeps no reference to the
 * report.
 */
#include "app/report/ledger_page.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/output/save_file.h"
#include "app/report/ledger_table_model.h"
#include "app/report/report_texts.h"
#include "app/window/error_box.h"

namespace kanaboshi {
namespace {

QTableView* MakeTable(LedgerTableModel* ledger, QWidget* parent) {
  auto* table = new QTableView(parent);
  table->setObjectName(QStringLiteral("LedgerTable"));
  table->setModel(ledger);
  table->verticalHeader()->hide();
  // The row height follows the font, six pixels over its line height, so another face still fits.
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setAlternatingRowColors(true);
  QHeaderView* columns = table->horizontalHeader();
  columns->setSectionResizeMode(QHeaderView::ResizeToContents);
  // This must follow the call for all columns, which would overwrite it, and setModel, without
  // which the column does not exist yet.
  columns->setSectionResizeMode(kPicksColumn, QHeaderView::Stretch);
  return table;
}

QLabel* MakeSummary(const LedgerReport& report, QWidget* parent) {
  auto* summary = new QLabel(SummaryText(report.summary), parent);
  summary->setObjectName(QStringLiteral("LedgerSummary"));
  summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return summary;
}

}  // namespace

LedgerPage::LedgerPage(const LedgerReport& report, WindowServices services, QWidget* parent)
    : QWidget(parent),
      services_(std::move(services)),
      ledger_(new LedgerTableModel(report.ledger.rows, this)) {
  setObjectName(QStringLiteral("LedgerPage"));
  auto* save = new QPushButton(QStringLiteral("CSV で保存(&C)..."), this);
  save->setObjectName(QStringLiteral("SaveLedgerCsv"));
  connect(save, &QPushButton::clicked, this, &LedgerPage::SaveCsv);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(save);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(RunCaption(report.ledger), this));
  // The stretch of 1 hands spare height to the table rather than to the labels.
  layout->addWidget(MakeTable(ledger_, this), 1);
  layout->addWidget(MakeSummary(report, this));
  layout->addLayout(buttons);
}

void LedgerPage::SaveCsv() {
  RunGuarded(services_.run_message_box, this, [this] {
    const QString path = services_.ask_save_path(this, QStringLiteral("成績表を CSV で保存"),
                                                 {QStringLiteral("CSV (*.csv)")});
    // An empty path ends the save with nothing written.
    if (!path.isEmpty()) WriteBytesSafely(path, LedgerCsv(ledger_->rows()));
  });
}

}  // namespace kanaboshi
