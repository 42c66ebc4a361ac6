// The report module's entry: the report dialog, the analysis dialogs, the
// print dialog and the sheet's printing, as report_module.h offers them.
#include <QPrintDialog>
#include <QPrinter>

#include "app/evaluation_dialog.h"
#include "app/report_dialog.h"
#include "app/report_module.h"
#include "app/sheet_print.h"
#include "app/strategy_dialog.h"

namespace kanaboshi {
namespace {

void OpenReport(const LedgerReport& report, const WindowServices& services, QWidget* parent) {
  auto* dialog = new ReportDialog(report, services, parent);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}

void PrintSheetThroughDialog(const WindowServices& services, QWidget* parent,
                             QWidget* result_screen) {
  QPrinter printer;
  if (services.run_print_dialog(parent, printer)) PrintSheet(result_screen, &printer);
}

bool RunPrintDialog(QWidget* parent, QPrinter& printer) {
  QPrintDialog box(&printer, parent);
  return box.exec() == QDialog::Accepted;
}

// The dialog opens itself once its first figures are computed.
template <class Dialog>
QDialog* OpenAnalysis(const WindowServices& services, QWidget* parent) {
  auto* dialog = new Dialog(services, parent);
  dialog->Recompute();
  return dialog;
}

void RecomputeAnalysis(QDialog* dialog) { static_cast<AnalysisDialog*>(dialog)->Recompute(); }

constexpr ReportModule kModule{
    .version = kReportModuleVersion,
    .open_report = OpenReport,
    .print_sheet = PrintSheetThroughDialog,
    .run_print_dialog = RunPrintDialog,
    .open_evaluation = OpenAnalysis<EvaluationDialog>,
    .open_strategies = OpenAnalysis<StrategyDialog>,
    .recompute_analysis = RecomputeAnalysis,
};

}  // namespace
}  // namespace kanaboshi

extern "C" __attribute__((visibility("default"))) const kanaboshi::ReportModule*
kanaboshi_report_module() {
  return &kanaboshi::kModule;
}
