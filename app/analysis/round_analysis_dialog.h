// What the dialogs over one round's forecast share: the round they show, the
// two choices above their figures, kept in the user's settings file, and a
// fresh reading of the data files whenever either changes, made off the
// interface thread.
#ifndef KANABOSHI_APP_ANALYSIS_ROUND_ANALYSIS_DIALOG_H_
#define KANABOSHI_APP_ANALYSIS_ROUND_ANALYSIS_DIALOG_H_

#include <QDialog>
#include <cstdint>
#include <functional>
#include <optional>

#include "app/analysis/analysis_round.h"
#include "app/window/window_services.h"
#include "settings/analysis_settings.h"

class QDialogButtonBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kanaboshi {

class AnalysisChoices;

class RoundAnalysisDialog : public QDialog {
  Q_OBJECT

 public:
  // Reads the files again and shows round `round`, or the last on file when
  // it is nothing: once a data file has changed. A failure is shown in the
  // error box and leaves the figures empty.
  void ShowRound(std::optional<int32_t> round);
  // Reads the files again for the round and the choices shown: once another
  // writer has changed one.
  void ReadFilesAgain() { ShowRound(round_); }

  // True while the figures are being computed.
  virtual bool busy() const { return computing_; }

 protected:
  // Sets up the dialog `name` titled `title` over the files and the settings
  // file of `services`, with the choices kept there. The derived dialog lays
  // out its controls from MakeLayout on, the note among them, then calls
  // Start.
  RoundAnalysisDialog(const WindowServices& services, std::optional<int32_t> round,
                      const char* name, const QString& title, QWidget* parent);

  // The dialog's layout with the heading and the choices at its top.
  QVBoxLayout* MakeLayout();

  // Adds `widget` to `layout` under `caption`, whose mnemonic leads to it.
  void AddUnderCaption(QVBoxLayout* layout, QWidget* widget, const QString& caption);

  // A label for one figure, which the mouse can select to copy.
  QLabel* MakeFigure(const char* name, const QString& accessible_name);

  // Computes the first figures: the dialog opens beside its window once they
  // are shown. When the files cannot be read, the error box says why and the
  // dialog deletes itself unseen.
  void Start();

  // Shows the figures of `shown()`, or none when it is empty.
  virtual void ShowFigures() = 0;

  // Writes into the settings file what `change` sets, keeping what the other
  // dialogs keep there. A file that cannot be written keeps the old choices;
  // the dialog goes on with the new.
  void SaveSettings(const std::function<void(AnalysisSettings*)>& change) const;

  // The buttons at the foot: the dialog's own `action`, then 閉じる, the
  // default, made last so that Tab meets them in that order.
  QDialogButtonBox* MakeButtons(QPushButton* action);

  const std::optional<AnalysisRound>& shown() const { return shown_; }
  const AnalysisSettings& settings_on_open() const { return settings_on_open_; }
  const std::filesystem::path& folder() const { return folder_; }
  const MessageBoxRunner& run_box() const { return run_box_; }

  QLabel* heading_ = nullptr;  // the round shown
  AnalysisChoices* choices_ = nullptr;
  QLabel* note_ = nullptr;  // where the chances come from

 private:
  // Computes the figures of the round and the choices now asked for. One
  // computation runs at a time; asks made meanwhile end in one more.
  void Reload();
  void Apply(ForecastOutcome outcome);

  const std::filesystem::path folder_;
  const std::string settings_path_;
  const MessageBoxRunner run_box_;
  const AnalysisSettings settings_on_open_;
  std::optional<int32_t> round_;
  std::optional<AnalysisRound> shown_;
  bool computing_ = false;
  bool asked_again_ = false;
  bool opened_ = false;
};

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_ANALYSIS_ROUND_ANALYSIS_DIALOG_H_
