// リーグ戦の結果: a weekend's league results pasted one match a line, shown
// as read before they are merged into League.csv through the core; a round
// whose 13 matches they all decide can then take its results from them.
#ifndef KANABOSHI_APP_DIALOGS_LEAGUE_RESULTS_DIALOG_H_
#define KANABOSHI_APP_DIALOGS_LEAGUE_RESULTS_DIALOG_H_

#include <QDialog>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/window/window_services.h"
#include "data/csv/pasted_results.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace kanaboshi {

class LeagueResultsDialog : public QDialog {
  Q_OBJECT

 public:
  // Dates the matches with `round`'s date in Pools.csv when it has one,
  // else with today's. Names are matched as League.csv's are, through the
  // teams and aliases of the services' folder; throws the core's Error when
  // those cannot be read.
  LeagueResultsDialog(const WindowServices& services, std::optional<int32_t> round,
                      QWidget* parent);

  // Asks first when something has been pasted or typed.
  void reject() override;

 signals:
  void saved();  // League.csv, and Toto.dat when asked, have changed

 private:
  void BuildTable();
  void BuildButtons();
  std::optional<CalendarDate> TypedDate() const;
  void Reread();
  void ShowRows();
  void Save();
  // Asks for each round that the saved results decide whether to set its
  // results from League.csv, and does.
  void OfferRoundResults();

  const WindowServices services_;
  const LeagueNames names_;
  QString opened_date_;
  QLineEdit* date_ = nullptr;
  QPlainTextEdit* paste_ = nullptr;
  QTableWidget* table_ = nullptr;
  QLabel* status_ = nullptr;
  QPushButton* save_ = nullptr;
  std::vector<PastedResult> results_;  // as the text reads now
};

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_DIALOGS_LEAGUE_RESULTS_DIALOG_H_
