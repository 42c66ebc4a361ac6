// 予算で買い目: the ticket within a budget with the highest chance that all 13
// matches are covered, or the highest expected net or return in the round's
// pools, from the walk-forward forecast of the choices shown; it follows the
// objective, the budget and the choices as they change. The pools' search
// runs off the interface thread, and one that takes more than a moment shows
// a busy bar and may be cancelled.
#ifndef KANABOSHI_APP_ANALYSIS_TICKET_DIALOG_H_
#define KANABOSHI_APP_ANALYSIS_TICKET_DIALOG_H_

#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "app/analysis/round_analysis_dialog.h"
#include "forecast/ticket.h"
#include "forecast/value_ticket.h"

class QComboBox;
class QSpinBox;
class QTableWidget;
class QTimer;

namespace kanaboshi {

class TicketDialog : public RoundAnalysisDialog {
  Q_OBJECT

 public:
  // Opens beside `parent` on round `round`, or the last on file when it is
  // nothing, from the files and the settings file of `services`, at the
  // budget kept there, once its figures are computed
  // (round_analysis_dialog.h).
  TicketDialog(const WindowServices& services, std::optional<int32_t> round, QWidget* parent);
  ~TicketDialog() override;

  // True while the figures or the pools' search are being computed.
  bool busy() const override;

 signals:
  // マークシートに描く: the marks of the ticket shown, of round `round`.
  void drawOnSheet(kanaboshi::TicketMarks marks, int32_t round);

 private:
  // What a search in the pools ends in: the ticket, or why there is none.
  struct ValueSearch {
    std::optional<ValueTicket> value;
    Ticket ticket;                      // its marks and chances
    std::optional<int32_t> sales_from;  // the round whose sales stood in
    QString refusal;                    // what the round's pools lack
  };

  QLayout* MakeBudgetRow();
  QWidget* MakeSearchBusy();
  QLayout* MakeTicketFigures();
  QWidget* MakeValueFigures();
  void ChangeBudget();
  void RefuseTypedBudget();
  void ShowFigures() override;
  void StartValueSearch(const AnalysisRound& round, Objective objective);
  void StopValueSearch();
  void EnableTicket(bool enabled);
  void ShowValueSearch(const ValueSearch& search, Objective objective, bool cancelled);
  void ShowValue(const ValueTicket& value);
  void GrowToFit();
  void ShowTicket(const AnalysisRound& round, const Ticket& ticket);
  void ClearTicket();

  QComboBox* objective_ = nullptr;  // TicketObjective: the chance, or the net or the return
  QSpinBox* budget_ = nullptr;
  QLabel* budget_note_ = nullptr;     // BudgetNote: the refusal of a budget typed
  QWidget* search_busy_ = nullptr;    // SearchBusy: the busy bar and キャンセル
  QTimer* busy_delay_ = nullptr;      // the moment before SearchBusy shows
  QWidget* value_figures_ = nullptr;  // ValueFigures: the pools' figures of the ticket
  QLabel* expected_return_ = nullptr;
  QLabel* expected_net_ = nullptr;
  QLabel* return_per_100_ = nullptr;
  QLabel* proof_ = nullptr;       // SearchProof: proved the best, or stopped
  QLabel* value_note_ = nullptr;  // ValueNote: what the pools lack, the bound, a cancel
  QTableWidget* table_ = nullptr;
  QLabel* combinations_ = nullptr;
  QLabel* cost_ = nullptr;
  QLabel* all_13_ = nullptr;  // the chances of 13, 12 or more and 11 or more right
  QLabel* from_12_ = nullptr;
  QLabel* from_11_ = nullptr;
  QPushButton* draw_ = nullptr;
  std::optional<Ticket> ticket_;
  // The running search's stop, and whether キャンセル set it; nothing when
  // none runs.
  std::shared_ptr<std::atomic<bool>> stop_;
  bool cancelled_ = false;
};

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_ANALYSIS_TICKET_DIALOG_H_
