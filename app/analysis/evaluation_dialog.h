// 予想の検証: the walk-forward forecasts of every round on file scored
// against the base rates, with the calibration of their chances and each
// round's RPS, for the two choices above them.
#ifndef KANABOSHI_APP_ANALYSIS_EVALUATION_DIALOG_H_
#define KANABOSHI_APP_ANALYSIS_EVALUATION_DIALOG_H_

#include "app/analysis/analysis_dialog.h"
#include "forecast/scores.h"

class QLabel;
class QTableWidget;

namespace kanaboshi {

class ChartPage;

class EvaluationDialog : public AnalysisDialog {
 public:
  // Computes nothing yet: Recompute() does, then opens the dialog.
  EvaluationDialog(const WindowServices& services, QWidget* parent);

 private:
  Work Computation() override;
  void ShowEvaluation(const Evaluation& evaluation, const ForecastOptions& options);
  void ShowScores(const Evaluation& evaluation);

  QLabel* range_;         // EvaluationRange: the rounds scored
  QTableWidget* scores_;  // EvaluationTable: the model beside the base rates
  QLabel* verdict_;       // EvaluationVerdict: what the skill means
  ChartPage* calibration_;
  ChartPage* round_rps_;
};

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_ANALYSIS_EVALUATION_DIALOG_H_
