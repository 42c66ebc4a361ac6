// 結果と払戻金: a round's 13 results and three prizes, entered beside its
// pairings and written through the core.
#ifndef KANABOSHI_APP_DIALOGS_RESULTS_DIALOG_H_
#define KANABOSHI_APP_DIALOGS_RESULTS_DIALOG_H_

#include <QDialog>
#include <array>
#include <filesystem>
#include <vector>

#include "app/window/window_services.h"
#include "data/store/round_card_edit.h"
#include "data/store/round_list.h"

class QComboBox;
class QGridLayout;
class QLabel;

namespace kanaboshi {

class PrizeBox;

class ResultsDialog : public QDialog {
  Q_OBJECT

 public:
  // Offers `rounds` (not empty), opening on the first one not decided. Saves
  // into the data files of `folder`; errors are shown through `run_box`.
  ResultsDialog(std::vector<RoundOnFile> rounds, std::filesystem::path folder,
                MessageBoxRunner run_box, QWidget* parent);

 signals:
  // The round card file has changed.
  void saved();

 private:
  struct MatchRow {
    QLabel* home;
    QLabel* away;
    QComboBox* result;
  };

  // Asks before the typed changes are lost.
  void reject() override;

  void BuildRoundChoice(QGridLayout* grid);
  void BuildMatchRows(QGridLayout* grid);
  void BuildPrizes(QGridLayout* grid);
  void ShowRound(int index);
  void ChangeRound(int index);
  void SayTooLarge(size_t prize, bool refused);
  RoundResults Entered() const;
  bool HasEdits() const;
  bool SavesNoUnreadablePrize();
  void Save();

  const std::vector<RoundOnFile> rounds_;
  const std::filesystem::path folder_;
  const MessageBoxRunner run_box_;
  QComboBox* round_choice_ = nullptr;
  std::array<MatchRow, round_card_format::kMatches> matches_{};
  std::array<PrizeBox*, 3> prizes_{};
  QLabel* prize_fault_ = nullptr;  // says why typed digits were refused
  int shown_ = -1;                 // the round the boxes were filled from
  RoundResults shown_results_;     // what they were filled with
};

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_DIALOGS_RESULTS_DIALOG_H_
