// 結果から再計算: new ratings from the results of a range of rounds, shown
// beside the old ones and written only when the user saves them.
#ifndef KANABOSHI_APP_DIALOGS_REFIT_DIALOG_H_
#define KANABOSHI_APP_DIALOGS_REFIT_DIALOG_H_

#include <QDialog>
#include <filesystem>
#include <optional>

#include "app/window/window_services.h"
#include "forecast/rating_refit.h"

class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace kanaboshi {

class RefitDialog : public QDialog {
  Q_OBJECT

 public:
  // Computes the refit over the default range at once; the data files lie in
  // `folder` and errors are shown through `run_box`.
  RefitDialog(std::filesystem::path folder, MessageBoxRunner run_box, QWidget* parent);

 signals:
  void saved();  // the ratings file has changed

 private:
  void Compute();
  void ShowRefit();
  // Save takes figures computed for the range shown only.
  void EnableSaveForRangeShown();
  void Save();
  // Return in a range box computes instead of saving.
  bool eventFilter(QObject* watched, QEvent* event) override;

  const std::filesystem::path folder_;
  const MessageBoxRunner run_box_;
  QSpinBox* from_ = nullptr;
  QSpinBox* to_ = nullptr;
  QLabel* note_ = nullptr;
  QTableWidget* table_ = nullptr;
  QPushButton* save_ = nullptr;
  std::optional<Refit> refit_;  // what Save writes
};

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_DIALOGS_REFIT_DIALOG_H_
