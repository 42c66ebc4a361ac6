// 戦略の比較: the strategy backtest side by side, a column a strategy: the
// five levels and the budgets the user lists, of the chance or of the pools'
// net or return, for the two choices above them, with each strategy's
// balance below and the rows saved as the command line's backtest CSV.
#ifndef KANABOSHI_APP_ANALYSIS_STRATEGY_DIALOG_H_
#define KANABOSHI_APP_ANALYSIS_STRATEGY_DIALOG_H_

#include <vector>

#include "app/analysis/analysis_dialog.h"
#include "forecast/strategy_backtest.h"

class QLabel;
class QLineEdit;
class QTableWidget;

namespace kanaboshi {

class ChartPage;

class StrategyDialog : public AnalysisDialog {
 public:
  // Computes nothing yet: Recompute() does, then opens the dialog.
  StrategyDialog(const WindowServices& services, QWidget* parent);
  ~StrategyDialog() override;

 protected:
  // Return in the budget box applies the list rather than closing.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Work Computation() override;
  void ApplyStrategies();
  void ShowBacktests(std::vector<StrategyBacktest> backtests);
  void ShowTable();
  void SaveCsv();

  std::vector<Strategy> listed_;  // the budget and value strategies asked for
  QLineEdit* budget_box_;         // StrategyBudgets
  QLabel* budget_note_;           // StrategyBudgetNote: what the box takes, or its refusal
  QLabel* range_;                 // StrategyRange: the rounds replayed
  QTableWidget* table_;           // StrategyTable: a column a strategy
  ChartPage* balance_;
  std::vector<StrategyBacktest> backtests_;  // shown; what 保存 writes
};

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_ANALYSIS_STRATEGY_DIALOG_H_
