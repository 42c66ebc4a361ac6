/*
 * Creates the window's dialogs and hands most of them back to the caller. Analysis dialogs are
 * started by computing their figures, data dialogs are built under a guard and then opened over
 * the window, and the report opens directly. Printing is the exception: it runs its dialog to the
 * end and returns nothing.
 */
#include "app/window/dialog_openers.h"

#include <QPrinter>

#include "app/analysis/evaluation_dialog.h"
#include "app/analysis/strategy_dialog.h"
#include "app/dialogs/dialog_look.h"
#include "app/dialogs/league_results_dialog.h"
#include "app/dialogs/pools_dialog.h"
#include "app/output/sheet_print.h"
#include "app/report/report_dialog.h"
#include "app/window/error_box.h"

namespace kanaboshi {
namespace {

// The dialog opens itself once its first figures are computed.
template <class Dialog>
QDialog* OpenAnalysis(const WindowServices& services, QWidget* parent) {
  auto* dialog = new Dialog(services, parent);
  dialog->Recompute();
  return dialog;
}

// Opens the data dialog `make` builds over its window, or tells why it
// could not be built.
template <class Dialog, class Make>
Dialog* OpenDataDialog(const WindowServices& services, QWidget* parent, Make make) {
  // Stays null when `make` throws, because the assignment is never reached. Nothing is opened then
  // and the caller receives null, so the result has to be checked before use.
  Dialog* dialog = nullptr;
  RunGuarded(services.run_message_box, parent, [&] { dialog = make(); });
  if (dialog) OpenOverWindow(dialog);
  return dialog;
}

}  // namespace

ReportDialog* OpenReport(const LedgerReport& report, const WindowServices& services,
                         QWidget* parent) {
  auto* dialog = new ReportDialog(report, services, parent);
  // open returns at once, and the dialog deletes itself when closed, so the returned pointer is
  // valid only until then.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
  return dialog;
}

void PrintSheetThroughDialog(const WindowServices& services, QWidget* parent,
                             QWidget* result_screen) {
  QPrinter printer;
  // The dialog and the printing share one printer, so choices made in the dialog apply to the
  // sheet. A false result prints nothing.
  if (services.run_print_dialog(parent, printer)) PrintSheet(result_screen, &printer);
}

QDialog* OpenEvaluation(const WindowServices& services, QWidget* parent) {
  return OpenAnalysis<EvaluationDialog>(services, parent);
}

QDialog* OpenStrategies(const WindowServices& services, QWidget* parent) {
  return OpenAnalysis<StrategyDialog>(services, parent);
}

PoolsDialog* OpenPoolsInfo(const WindowServices& services, std::optional<int32_t> round,
                           QWidget* parent) {
  return OpenDataDialog<PoolsDialog>(services, parent,
                                     [&] { return new PoolsDialog(services, round, parent); });
}

LeagueResultsDialog* OpenLeagueResults(const WindowServices& services, std::optional<int32_t> round,
                                       QWidget* parent) {
  return OpenDataDialog<LeagueResultsDialog>(
      services, parent, [&] { return new LeagueResultsDialog(services, round, parent); });
}

// The cast is unchecked, so `dialog` must really be an AnalysisDialog; passing a dialog of another
// class is undefined behaviour.
void RecomputeAnalysis(QDialog* dialog) { static_cast<AnalysisDialog*>(dialog)->Recompute(); }

}  // namespace kanaboshi
