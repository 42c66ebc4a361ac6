// The report's first page: how the run went, its ledger as a table with the
// summary beside it, and the button that saves the ledger as CSV.
#ifndef KANABOSHI_APP_REPORT_LEDGER_PAGE_H_
#define KANABOSHI_APP_REPORT_LEDGER_PAGE_H_

#include <QWidget>

#include "app/window/window_services.h"
#include "predict/ledger_report.h"

namespace kanaboshi {

class LedgerTableModel;

class LedgerPage : public QWidget {
 public:
  LedgerPage(const LedgerReport& report, WindowServices services, QWidget* parent);

 private:
  void SaveCsv();

  const WindowServices services_;
  LedgerTableModel* ledger_;  // holds the rows
};

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_REPORT_LEDGER_PAGE_H_
