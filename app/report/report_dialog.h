// The report of the window's last run ("成績表"): its ledger, the balance
// chart and the level chart, a page each. The dialog only assembles the
// pages; each page saves its own output.
#ifndef KANABOSHI_APP_REPORT_REPORT_DIALOG_H_
#define KANABOSHI_APP_REPORT_REPORT_DIALOG_H_

#include <QDialog>

#include "app/window/window_services.h"
#include "predict/ledger_report.h"

class QTabWidget;

namespace kanaboshi {

class ReportDialog : public QDialog {
  Q_OBJECT

 public:
  // `report` must be whole (no error message); the pages keep what they
  // show of it.
  ReportDialog(const LedgerReport& report, const WindowServices& services, QWidget* parent);

  // Shows `report`, which must be whole, in place of the one shown, on the
  // same page: the run made again once the files changed.
  void ShowReport(const LedgerReport& report);

 private:
  const WindowServices services_;
  QTabWidget* pages_;
};

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_REPORT_REPORT_DIALOG_H_
