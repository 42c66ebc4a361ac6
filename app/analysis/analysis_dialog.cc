#include "app/analysis/analysis_dialog.h"

#include <QDialogButtonBox>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtConcurrent>

#include "app/analysis/analysis_choices.h"
#include "app/analysis/analysis_round.h"
#include "app/dialogs/dialog_look.h"
#include "app/window/error_box.h"

namespace kanaboshi {
namespace {

AnalysisSettings LoadSettings(const std::string& path) {
  return path.empty() ? AnalysisSettings() : LoadAnalysisSettings(path);
}

// A bar that runs while the figures are computed, with what it means.
QWidget* MakeBusyBar(QWidget* parent) {
  auto* busy = Named(new QWidget(parent), "AnalysisBusy", QStringLiteral("計算中"));
  auto* bar = new QProgressBar(busy);
  bar->setRange(0, 0);
  bar->setTextVisible(false);
  bar->setMaximumWidth(100);
  auto* layout = new QHBoxLayout(busy);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(QStringLiteral("計算中..."), busy));
  layout->addWidget(bar);
  busy->hide();
  return busy;
}

QDialogButtonBox* MakeCloseButton(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
  QPushButton* close = buttons->button(QDialogButtonBox::Close);
  Named(close, "CloseButton", QStringLiteral("閉じる"))->setText(QStringLiteral("閉じる"));
  close->setDefault(true);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

}  // namespace

AnalysisDialog::AnalysisDialog(const char* name, const QString& title, WindowServices services,
                               QWidget* parent)
    : QDialog(parent),
      services_(std::move(services)),
      settings_at_start_(LoadSettings(services_.settings_path)),
      choices_(new AnalysisChoices(settings_at_start_,
                                   NoLeagueModels(services_.data_folder.dir, std::nullopt), this)),
      busy_(MakeBusyBar(this)),
      body_(new QVBoxLayout),
      figures_(new QWidget(this)),
      computing_(new QFutureWatcher<Outcome>(this)) {
  SetUpDialog(this, name, title);
  auto* top = new QHBoxLayout;
  top->addWidget(choices_, 1);
  top->addWidget(busy_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(body_);
  layout->addWidget(figures_, 1);
  layout->addWidget(MakeCloseButton(this));

  connect(choices_, &AnalysisChoices::changed, this, [this] {
    KeepSettings([this](AnalysisSettings* settings) { choices_->StoreIn(settings); });
    Recompute();
  });
  connect(computing_, &QFutureWatcher<Outcome>::finished, this, &AnalysisDialog::Finished);
}

ForecastOptions AnalysisDialog::options() const { return choices_->options(); }

void AnalysisDialog::KeepSettings(const std::function<void(AnalysisSettings*)>& change) const {
  const std::string& path = services_.settings_path;
  if (path.empty()) return;
  AnalysisSettings settings = LoadAnalysisSettings(path);
  change(&settings);
  // Unwritten, the choices last as long as the dialog.
  SaveAnalysisSettings(settings, path);
}

void AnalysisDialog::Recompute() {
  choices_->SetLeagueAvailability(NoLeagueModels(services_.data_folder.dir, std::nullopt));
  if (computing_->isRunning()) {
    again_ = true;
    return;
  }
  Start();
}

void AnalysisDialog::Start() {
  again_ = false;
  busy_->show();
  figures_->setEnabled(false);
  // Should the dialog close meanwhile, the computation runs on in the pool
  // and its outcome goes with the watcher.
  computing_->setFuture(QtConcurrent::run([work = Computation()]() -> Outcome {
    try {
      return {work(), nullptr};
    } catch (...) {
      return {nullptr, std::current_exception()};
    }
  }));
}

void AnalysisDialog::Finished() {
  if (again_) {
    Start();
    return;
  }
  busy_->hide();
  ShowOutcome(computing_->result());
}

// The error is raised again here, on the interface thread, so that it ends in
// the error box as every handler's does: over the dialog once it is open,
// else over the window, which then gets no dialog.
void AnalysisDialog::ShowOutcome(const Outcome& outcome) {
  bool shown = false;
  RunGuarded(services_.run_message_box, isVisible() ? this : parentWidget(), [&] {
    if (outcome.error) std::rethrow_exception(outcome.error);
    outcome.show();
    shown = true;
  });
  if (!shown) {
    // Figures of files that cannot be read now would mislead.
    if (isVisible()) {
      close();
    } else {
      deleteLater();
    }
    return;
  }
  figures_->setEnabled(true);
  if (!isVisible()) OpenBesideWindow(this);
}

}  // namespace kanaboshi
