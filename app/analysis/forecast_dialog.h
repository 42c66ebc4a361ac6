// 勝敗の確率: the chances of a home win, a draw and an away win in each match
// of a round, with the model they come from, as the walk-forward forecast of
// the choices shown gives them; and what the picks of the window's level
// would cost and their chance of 13 right, to set beside 予算で買い目.
#ifndef KANABOSHI_APP_ANALYSIS_FORECAST_DIALOG_H_
#define KANABOSHI_APP_ANALYSIS_FORECAST_DIALOG_H_

#include "app/analysis/round_analysis_dialog.h"

class QTableWidget;

namespace kanaboshi {

class ForecastDialog : public RoundAnalysisDialog {
  Q_OBJECT

 public:
  // Opens beside `parent` on round `round`, or the last on file when it is
  // nothing, from the files and the settings file of `services`, once its
  // figures are computed (round_analysis_dialog.h); with the ticket of level
  // `level` (1 to 5).
  ForecastDialog(const WindowServices& services, std::optional<int32_t> round, int level,
                 QWidget* parent);

 private:
  void ShowFigures() override;
  void ShowMatches(const AnalysisRound& round);
  void ShowModel(const RoundForecast& forecast);
  void ShowLevelTicket(const RoundForecast& forecast);
  // Puts the table, its headings first, on the clipboard as tab-separated
  // lines, as a spreadsheet pastes them.
  void CopyTable() const;

  QTableWidget* table_ = nullptr;
  QLabel* model_ = nullptr;
  QLabel* training_ = nullptr;
  QLabel* base_rates_ = nullptr;
  const int level_;
  QLabel* level_ticket_ = nullptr;
};

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_ANALYSIS_FORECAST_DIALOG_H_
