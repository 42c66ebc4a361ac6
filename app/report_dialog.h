// The report of the window's last run ("成績表"): its ledger, the balance
// chart and the level chart, a page each. The dialog only assembles the
// pages; each page saves its own output.
#ifndef KANABOSHI_APP_REPORT_DIALOG_H_
#define KANABOSHI_APP_REPORT_DIALOG_H_

#include <QDialog>

#include "app/window_services.h"
#include "predict/ledger_report.h"

namespace kanaboshi {

class ReportDialog : public QDialog {
 public:
  // `report` must be whole (no error message).
  ReportDialog(LedgerReport report, WindowServices services, QWidget* parent);

 private:
  const LedgerReport report_;
  const WindowServices services_;
};

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_REPORT_DIALOG_H_
