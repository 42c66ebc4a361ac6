// What the analysis dialogs share: the two choices above their figures, kept in
// the user's settings file; the figures, computed off the interface thread from
// the data files while a busy bar runs; and the opening beside the window once
// the first figures are there, or instead, when a data file cannot be read, the
// error box and no dialog.
#ifndef KANABOSHI_APP_ANALYSIS_ANALYSIS_DIALOG_H_
#define KANABOSHI_APP_ANALYSIS_ANALYSIS_DIALOG_H_

#include <QDialog>
#include <exception>
#include <functional>

#include "app/window/window_services.h"
#include "forecast/walk_forward.h"
#include "settings/analysis_settings.h"

class QVBoxLayout;
template <class T>
class QFutureWatcher;

namespace kanaboshi {

class AnalysisChoices;

class AnalysisDialog : public QDialog {
 public:
  // Computes the figures again from the files, for the choices as they are.
  // A computation still running finishes first and its figures are dropped,
  // so the figures shown always belong to one computation, the last.
  void Recompute();

 protected:
  // Puts what a computation found into the dialog; runs on the interface
  // thread.
  using Show = std::function<void()>;
  // A computation: runs off the interface thread, reads the data files and
  // returns how to show what it found. Throws the core's errors.
  using Work = std::function<Show()>;

  // Lays out the choices with the busy bar, `body()`, `figures()` and 閉じる.
  AnalysisDialog(const char* name, const QString& title, WindowServices services, QWidget* parent);

  // The computation for the dialog's choices as they are now.
  virtual Work Computation() = 0;

  const WindowServices& services() const { return services_; }
  ForecastOptions options() const;
  // The choices as the settings file held them when the dialog was made.
  const AnalysisSettings& settings_at_start() const { return settings_at_start_; }
  // Changes the settings file's choices through `change`, keeping the keys
  // that other dialogs may have written since.
  void KeepSettings(const std::function<void(AnalysisSettings*)>& change) const;
  // The dialog's own controls: those in `body()` lie below the choices; the
  // figures, in a layout of `figures()`, lie below them and are disabled
  // while new ones are being computed.
  QVBoxLayout* body() const { return body_; }
  QWidget* figures() const { return figures_; }

 private:
  struct Outcome {
    Show show;
    std::exception_ptr error;
  };

  void Start();
  void Finished();
  void ShowOutcome(const Outcome& outcome);

  const WindowServices services_;
  const AnalysisSettings settings_at_start_;
  AnalysisChoices* choices_;
  QWidget* busy_;
  QVBoxLayout* body_;
  QWidget* figures_;
  QFutureWatcher<Outcome>* computing_;
  bool again_ = false;  // a computation was asked for while one ran
};

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_ANALYSIS_ANALYSIS_DIALOG_H_
