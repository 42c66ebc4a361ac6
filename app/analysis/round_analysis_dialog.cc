/*
 * Runs the cycle behind a dialog on one round: a new round or choice leads to Reload, which
 * computes in the background, and the result goes through Apply to the derived dialog's
 * ShowFigures. computing_ and asked_again_ hold this to one computation at a time. The first
 * result applied also decides whether the dialog opens or is deleted. The callback touches
 * widgets, so it has to arrive on the interface thread.
 */
#include "app/analysis/round_analysis_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "app/analysis/analysis_choices.h"
#include "app/dialogs/dialog_look.h"
#include "app/window/error_box.h"

namespace kanaboshi {

// An empty settings path means no file: the choices start from the defaults and SaveSettings does
// nothing. settings_on_open_ is loaded through settings_path_, so that member must stay declared
// before it.
RoundAnalysisDialog::RoundAnalysisDialog(const WindowServices& services,
                                         std::optional<int32_t> round, const char* name,
                                         const QString& title, QWidget* parent)
    : QDialog(parent),
      folder_(services.data_folder.dir),
      settings_path_(services.settings_path),
      run_box_(services.run_message_box),
      settings_on_open_(settings_path_.empty() ? AnalysisSettings{}
                                               : LoadAnalysisSettings(settings_path_)),
      round_(round) {
  SetUpDialog(this, name, title);
  heading_ = Named(new QLabel(this), "AnalysisHeading", QStringLiteral("回"));
  QFont bold = heading_->font();
  bold.setBold(true);
  heading_->setFont(bold);
  choices_ = new AnalysisChoices(settings_on_open_, NoLeagueModels(folder_, round_), this);
  note_ = Named(new QLabel(this), "SourceNote", QStringLiteral("確率の出どころ"));
  note_->setWordWrap(true);
  connect(choices_, &AnalysisChoices::changed, this, [this] {
    // Reload takes the options from choices_, not from the file, so the new choice counts even
    // when it could not be saved.
    SaveSettings([this](AnalysisSettings* settings) { choices_->StoreIn(settings); });
    Reload();
  });
}

QVBoxLayout* RoundAnalysisDialog::MakeLayout() {
  auto* layout = new QVBoxLayout(this);
  // Never smaller than the figures: a window's first size, at most two
  // thirds of the screen, would cut the table.
  layout->setSizeConstraint(QLayout::SetMinimumSize);
  layout->addWidget(heading_);
  layout->addWidget(choices_);
  return layout;
}

void RoundAnalysisDialog::AddUnderCaption(QVBoxLayout* layout, QWidget* widget,
                                          const QString& caption) {
  auto* label = new QLabel(caption, this);
  label->setBuddy(widget);
  layout->addWidget(label);
  layout->addWidget(widget);
}

QLabel* RoundAnalysisDialog::MakeFigure(const char* name, const QString& accessible_name) {
  auto* label = Named(new QLabel(this), name, accessible_name);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

void RoundAnalysisDialog::ShowRound(std::optional<int32_t> round) {
  round_ = round;
  // Comes before Reload, which reads the options from these choices.
  choices_->SetLeagueAvailability(NoLeagueModels(folder_, round_));
  Reload();
}

void RoundAnalysisDialog::Start() { Reload(); }

void RoundAnalysisDialog::Reload() {
  if (computing_) {
    // The flag does not count: three changes during one computation lead to a single further one,
    // which reads the round and choices as they then stand.
    asked_again_ = true;
    return;
  }
  computing_ = true;
  note_->setText(QStringLiteral("計算しています…"));
  ForecastRoundInBackground(this, folder_, round_, choices_->options(),
                            [this](ForecastOutcome outcome) {
                              computing_ = false;
                              // Clears the flag while testing it. An overtaken result is dropped,
                              // its error included, and computing_ is already false, so this
                              // Reload does start.
                              if (std::exchange(asked_again_, false)) {
                                Reload();
                              } else {
                                Apply(std::move(outcome));
                              }
                            });
}

void RoundAnalysisDialog::Apply(ForecastOutcome outcome) {
  shown_ = std::move(outcome.round);
  heading_->setText(shown_ ? QStringLiteral("第%1回").arg(shown_->forecast.round) : QString());
  note_->setText(shown_ ? SourceNote(*shown_)
                        : QStringLiteral("データファイルを読めませんでした。"));
  ShowFigures();
  if (outcome.error) {
    // RunGuarded reports what is thrown inside it, so the stored exception is thrown again there.
    // Until the dialog has opened, the box belongs to the parent window.
    RunGuarded(run_box_, opened_ ? this : parentWidget(),
               [&outcome] { std::rethrow_exception(outcome.error); });
  }
  // Past the first opening, a failure leaves the dialog standing with empty figures.
  if (opened_) return;
  if (shown_) {
    opened_ = true;
    OpenBesideWindow(this);
  } else {
    deleteLater();
  }
}

void RoundAnalysisDialog::SaveSettings(const std::function<void(AnalysisSettings*)>& change) const {
  if (settings_path_.empty()) return;
  // Loaded afresh, as writing back settings_on_open_ would undo what others have saved since.
  AnalysisSettings settings = LoadAnalysisSettings(settings_path_);
  change(&settings);
  SaveAnalysisSettings(settings, settings_path_);
}

QDialogButtonBox* RoundAnalysisDialog::MakeButtons(QPushButton* action) {
  auto* buttons = new QDialogButtonBox(this);
  // An auto-default button takes over Enter when it has the focus; without this, Enter would not
  // stay with the close button.
  action->setAutoDefault(false);
  buttons->addButton(action, QDialogButtonBox::ActionRole);
  QPushButton* close =
      Named(buttons->addButton(QDialogButtonBox::Close), "CloseButton", QStringLiteral("閉じる"));
  close->setText(QStringLiteral("閉じる"));
  close->setDefault(true);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  return buttons;
}

}  // namespace kanaboshi
