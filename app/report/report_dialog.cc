/*
 * Shows a report as three tabs above a close button and can swap in another report while open. The
 * constructor and later updates both go through ShowReport, which deletes the old pages and builds
 * new ones, so only the choice of tab carries over. Each page gets its own copy of services_.
 */
#include "app/report/report_dialog.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/report/balance_chart.h"
#include "app/report/chart_page.h"
#include "app/report/ledger_page.h"
#include "app/report/level_chart.h"
#include "app/window/fonts.h"

namespace kanaboshi {
namespace {

constexpr QSize kDialogSize(760, 560);

}  // namespace

ReportDialog::ReportDialog(const LedgerReport& report, const WindowServices& services,
                           QWidget* parent)
    : QDialog(parent), services_(services), pages_(new QTabWidget(this)) {
  setObjectName(QStringLiteral("ReportDialog"));
  setWindowTitle(QStringLiteral("成績表"));
  // The dialogs' face, set before the pages take it: the system's, lacking
  // kana, sets figures after kana in a fixed-pitch fallback, "12, 500, 951".
  setFont(DefaultWindowFont());
  ShowReport(report);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("閉じる"));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  layout->addWidget(buttons);
  resize(kDialogSize);
}

void ReportDialog::ShowReport(const LedgerReport& report) {
  // Read before the tabs go, since removing them changes the current index; it is -1 on the first
  // call.
  const int page = pages_->currentIndex();
  while (pages_->count() > 0) {
    QWidget* old = pages_->widget(0);
    pages_->removeTab(0);
    // removeTab takes the page out without deleting it, so old pages would otherwise pile up with
    // every report.
    delete old;
  }
  pages_->addTab(new LedgerPage(report, services_, pages_), QStringLiteral("成績表"));
  pages_->addTab(
      new ChartPage(BuildBalanceChart(report), QStringLiteral("Balance"), services_, pages_),
      QStringLiteral("収支の推移"));
  pages_->addTab(new ChartPage(BuildLevelChart(report), QStringLiteral("Level"), services_, pages_),
                 QStringLiteral("レベル比較"));
  // The old index still fits because the same three pages are added in the same order each time.
  if (page >= 0) pages_->setCurrentIndex(page);
}

}  // namespace kanaboshi
