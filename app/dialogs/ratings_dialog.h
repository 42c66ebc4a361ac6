// レーティング: the ratings file's lines, team, base rating and home bonus,
// with the two numbers editable within what a line holds, and the refit from
// the results on file.
#ifndef KANABOSHI_APP_DIALOGS_RATINGS_DIALOG_H_
#define KANABOSHI_APP_DIALOGS_RATINGS_DIALOG_H_

#include <QDialog>
#include <filesystem>
#include <vector>

#include "app/window/window_services.h"
#include "data/format/rating_table.h"

class QPushButton;
class QSpinBox;
class QTableWidget;

namespace kanaboshi {

class RatingsDialog : public QDialog {
  Q_OBJECT

 public:
  // Reads the ratings file of `folder`; throws the input/output error when
  // it cannot. Errors of saving are shown through `run_box`.
  RatingsDialog(std::filesystem::path folder, MessageBoxRunner run_box, QWidget* parent);

 signals:
  void saved();  // the ratings file has changed

 private:
  struct SlotRow {
    TeamRating on_file;
    QSpinBox* base;
    QSpinBox* home;
  };

  // Asks before the typed changes are lost.
  void reject() override;

  void LoadTable();
  bool HasEdits() const;
  QSpinBox* PointsBox(const std::string& text, const QString& accessible);
  void NoteEdit();
  void OpenRefit();
  void Save();

  const std::filesystem::path folder_;
  const MessageBoxRunner run_box_;
  QTableWidget* table_ = nullptr;
  QPushButton* refit_ = nullptr;
  std::vector<SlotRow> rows_;  // the filled slots, in file order
};

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_DIALOGS_RATINGS_DIALOG_H_
