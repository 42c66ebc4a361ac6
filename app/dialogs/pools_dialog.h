// プールの情報: one round's row of Pools.csv, its date, sales, carry-over,
// cap and the public's 13 x 3 vote shares, which a copied vote table fills
// at once; checked as the user types and saved through the core.
#ifndef KANABOSHI_APP_DIALOGS_POOLS_DIALOG_H_
#define KANABOSHI_APP_DIALOGS_POOLS_DIALOG_H_

#include <QDialog>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/window/window_services.h"
#include "data/csv/pools_entry.h"
#include "data/store/round_list.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kanaboshi {

class PoolsDialog : public QDialog {
  Q_OBJECT

 public:
  // Offers the rounds of Toto.dat in the services' folder (which must hold
  // one), opening on `round` when it is one of them, else on the last. Throws
  // the core's Error when Toto.dat or Pools.csv cannot be read.
  PoolsDialog(const WindowServices& services, std::optional<int32_t> round, QWidget* parent);

  // Asks first when the boxes hold something else than they opened with.
  void reject() override;

 signals:
  void saved();  // Pools.csv has changed

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct MatchRow {
    QLabel* pairing;
    std::array<QLineEdit*, 3> shares;
    QLabel* fault;
  };

  void BuildRoundAndAmounts(QGridLayout* grid);
  void BuildMatchRows(QGridLayout* grid);
  void BuildButtons();
  QLineEdit* AddBox(const char* name, const QString& caption);
  void ChooseRound(int index);
  void ShowRound(size_t index);
  // The row of round `index` as the dialog read it.
  PoolsRound RowAsRead(size_t index) const;
  PoolsEntryTexts TypedTexts() const;
  void Recheck();
  void PasteShares();
  void Save();

  const WindowServices services_;
  const std::vector<RoundOnFile> rounds_;
  std::vector<PoolsRound> pools_;
  size_t shown_ = 0;  // of rounds_
  PoolsEntryTexts opened_with_;
  QComboBox* round_choice_ = nullptr;
  std::array<QLineEdit*, kPoolsEntryAmounts> amounts_{};
  std::array<MatchRow, round_card_format::kMatches> matches_{};
  QPushButton* save_ = nullptr;
};

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_DIALOGS_POOLS_DIALOG_H_
