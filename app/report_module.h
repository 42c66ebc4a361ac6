// The report dialog, the analysis dialogs with charts and the printing of the
// mark sheet live in a module of their own, kanaboshi_report.so beside the
// program, loaded when first used: Qt Charts, Qt Concurrent and Qt Print
// Support, which only they need, would otherwise load and relocate with every
// start of the window.
#ifndef KANABOSHI_APP_REPORT_MODULE_H_
#define KANABOSHI_APP_REPORT_MODULE_H_

#include <QString>

#include "app/window_services.h"

class QDialog;
class QPrinter;
class QWidget;

namespace kanaboshi {

struct LedgerReport;

// Opens an analysis dialog beside `parent` once its first figures are
// computed, which happens off the interface thread. When a data file cannot
// be read the error box tells so and nothing opens. The dialog follows the
// files through `recompute_analysis` and deletes itself when closed.
using AnalysisDialogOpener = QDialog* (*)(const WindowServices& services, QWidget* parent);

// What the module offers. It is built from the same sources as the program
// it lies beside; the version tells a module of another build.
struct ReportModule {
  int version;
  // Opens the report of `report`, which must be whole, over `parent`; the
  // dialog deletes itself when closed.
  void (*open_report)(const LedgerReport& report, const WindowServices& services, QWidget* parent);
  // Runs `services`' print dialog and prints `result_screen`'s sheet as
  // PrintSheet does; throws the core's Error as it does.
  void (*print_sheet)(const WindowServices& services, QWidget* parent, QWidget* result_screen);
  // The platform's print dialog for `printer`: true when the user chose to
  // print.
  bool (*run_print_dialog)(QWidget* parent, QPrinter& printer);
  // 予想の検証: the walk-forward forecasts scored against the base rates.
  AnalysisDialogOpener open_evaluation;
  // 戦略の比較: the strategy backtest, a column a strategy.
  AnalysisDialogOpener open_strategies;
  // Computes the figures of a dialog of the two openers again from the
  // files, as after one of them changed.
  void (*recompute_analysis)(QDialog* dialog);
};
inline constexpr int kReportModuleVersion = 3;

// The module's one exported function, `extern "C"`.
inline constexpr char kReportModuleEntry[] = "kanaboshi_report_module";
inline constexpr char kReportModuleFile[] = "kanaboshi_report.so";

// The module, loaded at the first call. Null when it cannot be loaded, with
// `error` (when given) saying why, the module's path first.
const ReportModule* LoadReportModule(QString* error = nullptr);

// The folder that holds the module: the program's own unless set. Tests and
// probes, built elsewhere, name the build's.
void SetReportModuleFolder(const QString& folder);

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_REPORT_MODULE_H_
