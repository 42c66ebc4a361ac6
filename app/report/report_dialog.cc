#include "app/report/report_dialog.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/report/balance_chart.h"
#include "app/report/chart_page.h"
#include "app/report/ledger_page.h"
#include "app/report/level_chart.h"

namespace kanaboshi {
namespace {

constexpr QSize kDialogSize(760, 560);

}  // namespace

ReportDialog::ReportDialog(const LedgerReport& report, const WindowServices& services,
                           QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("ReportDialog"));
  setWindowTitle(QStringLiteral("成績表"));
  auto* pages = new QTabWidget(this);
  pages->addTab(new LedgerPage(report, services, pages), QStringLiteral("成績表"));
  pages->addTab(
      new ChartPage(BuildBalanceChart(report), QStringLiteral("Balance"), services, pages),
      QStringLiteral("収支の推移"));
  pages->addTab(new ChartPage(BuildLevelChart(report), QStringLiteral("Level"), services, pages),
                QStringLiteral("レベル比較"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("閉じる"));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages);
  layout->addWidget(buttons);
  resize(kDialogSize);
}

}  // namespace kanaboshi
