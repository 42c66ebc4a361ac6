#include "app/window/dialog_openers.h"

#include <QPrinter>

#include "app/analysis/evaluation_dialog.h"
#include "app/analysis/strategy_dialog.h"
#include "app/output/sheet_print.h"
#include "app/report/report_dialog.h"

namespace kanaboshi {
namespace {

// The dialog opens itself once its first figures are computed.
template <class Dialog>
QDialog* OpenAnalysis(const WindowServices& services, QWidget* parent) {
  auto* dialog = new Dialog(services, parent);
  dialog->Recompute();
  return dialog;
}

}  // namespace

ReportDialog* OpenReport(const LedgerReport& report, const WindowServices& services,
                         QWidget* parent) {
  auto* dialog = new ReportDialog(report, services, parent);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
  return dialog;
}

void PrintSheetThroughDialog(const WindowServices& services, QWidget* parent,
                             QWidget* result_screen) {
  QPrinter printer;
  if (services.run_print_dialog(parent, printer)) PrintSheet(result_screen, &printer);
}

QDialog* OpenEvaluation(const WindowServices& services, QWidget* parent) {
  return OpenAnalysis<EvaluationDialog>(services, parent);
}

QDialog* OpenStrategies(const WindowServices& services, QWidget* parent) {
  return OpenAnalysis<StrategyDialog>(services, parent);
}

void RecomputeAnalysis(QDialog* dialog) { static_cast<AnalysisDialog*>(dialog)->Recompute(); }

}  // namespace kanaboshi
