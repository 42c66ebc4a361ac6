// The report's first page: how the run went, its ledger as a table with the
// summary beside it, and the button that saves the ledger as CSV.
#ifndef KANABOSHI_APP_LEDGER_PAGE_H_
#define KANABOSHI_APP_LEDGER_PAGE_H_

#include <QWidget>

#include "app/window_services.h"
#include "predict/ledger_report.h"

namespace kanaboshi {

class LedgerPage : public QWidget {
 public:
  // `report` and `services` must outlive the page.
  LedgerPage(const LedgerReport& report, const WindowServices& services, QWidget* parent);

 private:
  void SaveCsv();

  const LedgerReport& report_;
  const WindowServices& services_;
};

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_LEDGER_PAGE_H_
