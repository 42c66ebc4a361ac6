// The report dialog, the analysis dialogs and the printing of the mark sheet,
// as the window's menu opens them.
#ifndef KANABOSHI_APP_WINDOW_DIALOG_OPENERS_H_
#define KANABOSHI_APP_WINDOW_DIALOG_OPENERS_H_

#include <cstdint>
#include <optional>

#include "app/window/window_services.h"

class QDialog;
class QWidget;

namespace kanaboshi {

class LeagueResultsDialog;
class PoolsDialog;
struct LedgerReport;
class ReportDialog;

// Opens the report of `report`, which must be whole, over `parent`; the
// dialog deletes itself when closed.
ReportDialog* OpenReport(const LedgerReport& report, const WindowServices& services,
                         QWidget* parent);

// Runs `services`' print dialog and prints `result_screen`'s sheet as
// PrintSheet does; throws the core's Error as it does.
void PrintSheetThroughDialog(const WindowServices& services, QWidget* parent,
                             QWidget* result_screen);

// Opens an analysis dialog beside `parent` once its first figures are
// computed, which happens off the interface thread. When a data file cannot
// be read the error box tells so and nothing opens. The dialog follows the
// files through RecomputeAnalysis and deletes itself when closed.
using AnalysisDialogOpener = QDialog* (*)(const WindowServices& services, QWidget* parent);
// 予想の検証: the walk-forward forecasts scored against the base rates.
QDialog* OpenEvaluation(const WindowServices& services, QWidget* parent);
// 戦略の比較: the strategy backtest, a column a strategy.
QDialog* OpenStrategies(const WindowServices& services, QWidget* parent);

// Opens プールの情報 over `parent` on `round` (the last round on file when
// that is none or not on file) and returns it, for the caller to connect to
// its saved(); nullptr when the data files cannot be read, which the error
// box has told. The dialog deletes itself when closed.
PoolsDialog* OpenPoolsInfo(const WindowServices& services, std::optional<int32_t> round,
                           QWidget* parent);
// リーグ戦の結果 as OpenPoolsInfo opens プールの情報, its date box on
// `round`'s date in Pools.csv.
LeagueResultsDialog* OpenLeagueResults(const WindowServices& services, std::optional<int32_t> round,
                                       QWidget* parent);

// Computes the figures of a dialog of the two openers again from the files,
// as after one of them changed.
void RecomputeAnalysis(QDialog* dialog);

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_WINDOW_DIALOG_OPENERS_H_
