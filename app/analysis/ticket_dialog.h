// 予算で買い目: the ticket within a budget with the highest chance that all 13
// matches are covered, from the walk-forward forecast of the choices shown;
// it follows the budget and the choices as they change.
#ifndef KANABOSHI_APP_ANALYSIS_TICKET_DIALOG_H_
#define KANABOSHI_APP_ANALYSIS_TICKET_DIALOG_H_

#include <optional>

#include "app/analysis/round_analysis_dialog.h"
#include "forecast/ticket.h"

class QSpinBox;
class QTableWidget;

namespace kanaboshi {

class TicketDialog : public RoundAnalysisDialog {
  Q_OBJECT

 public:
  // Opens beside `parent` on round `round`, or the last on file when it is
  // nothing, from the files and the settings file of `services`, at the
  // budget kept there, once its figures are computed
  // (round_analysis_dialog.h).
  TicketDialog(const WindowServices& services, std::optional<int32_t> round, QWidget* parent);

 signals:
  // マークシートに描く: the marks of the ticket shown, of round `round`.
  void drawOnSheet(kanaboshi::TicketMarks marks, int32_t round);

 private:
  QLayout* MakeBudgetRow();
  QLayout* MakeTicketFigures();
  void ChangeBudget();
  void ShowFigures() override;
  void ShowTicket(const AnalysisRound& round, const Ticket& ticket);
  void ClearTicket();

  QSpinBox* budget_ = nullptr;
  QTableWidget* table_ = nullptr;
  QLabel* combinations_ = nullptr;
  QLabel* cost_ = nullptr;
  QLabel* all_13_ = nullptr;  // the chances of 13, 12 or more and 11 or more right
  QLabel* from_12_ = nullptr;
  QLabel* from_11_ = nullptr;
  QPushButton* draw_ = nullptr;
  std::optional<Ticket> ticket_;
};

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_ANALYSIS_TICKET_DIALOG_H_
