/*
 * Turns two stored choices into combo boxes and a spin box, and reads them back as forecast
 * options. The constructor fills the boxes from the settings before it connects any signal, so
 * building the widget emits nothing. The ratings choice lives twice: the box holds what is in
 * force, kept_ what was asked for. The two can differ while the league models are disabled;
 * options() reports the first and StoreIn() saves the second.
 */
#include "app/analysis/analysis_choices.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QStandardItemModel>

#include "app/dialogs/dialog_look.h"
#include "screens/analysis_request.h"

namespace kanaboshi {
namespace {

// The values are the indexes of the entries of period_, so both must keep the same order.
enum PeriodEntry { kAllRounds, kRecentRounds };
// Offered when the stored window is 0, which stands for all rounds and is no count to show.
constexpr int32_t kRecentDefault = 20;

QLabel* Caption(const QString& text, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setBuddy(buddy);
  return label;
}

}  // namespace

AnalysisChoices::AnalysisChoices(const AnalysisSettings& settings, const QString& no_league,
                                 QWidget* parent)
    : QWidget(parent), kept_(settings.ratings) {
  setObjectName(QStringLiteral("AnalysisChoices"));
  ratings_ = Named(new QComboBox(this), "AnalysisRatings", QStringLiteral("レーティング"));
  ratings_->addItems({QStringLiteral("ファイルのまま"), QStringLiteral("結果から再計算"),
                      QStringLiteral("リーグ戦から（Elo）"),
                      QStringLiteral("リーグ戦から（得点）")});
  ratings_->setToolTip(QStringLiteral(
      "結果から再計算：各回を、その回より前の結果だけから計算し直したレーティングで予想します\n"
      "リーグ戦から：League.csv の、その回の日付より前のリーグ戦の試合から予想します"));
  SetLeagueAvailability(no_league);
  period_ = Named(new QComboBox(this), "AnalysisPeriod", QStringLiteral("学習期間"));
  period_->addItems({QStringLiteral("全期間"), QStringLiteral("直近")});
  period_->setCurrentIndex(settings.window == 0 ? kAllRounds : kRecentRounds);
  rounds_ = Named(new QSpinBox(this), "AnalysisRounds", QStringLiteral("直近の回数"));
  // The range comes before the value, since a spin box clamps what it is given to the range then
  // in force.
  rounds_->setRange(kTrainingWindowMin, kTrainingWindowMax);
  rounds_->setValue(settings.window == 0 ? kRecentDefault : settings.window);
  rounds_->setSuffix(QStringLiteral(" 回"));
  rounds_->setEnabled(settings.window != 0);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Caption(QStringLiteral("レーティング(&R):"), ratings_, this));
  layout->addWidget(ratings_);
  layout->addSpacing(12);
  layout->addWidget(Caption(QStringLiteral("学習期間(&P):"), period_, this));
  layout->addWidget(period_);
  layout->addWidget(rounds_);
  layout->addStretch();

  connect(ratings_, &QComboBox::currentIndexChanged, this, [this](int entry) {
    // A fallback set by ShowRatings() must not overwrite the user's choice, yet listeners still
    // hear of it, as the ratings in force have changed.
    if (!falling_back_) kept_ = static_cast<RatingsInForce>(entry);
    emit changed();
  });
  connect(period_, &QComboBox::currentIndexChanged, this, [this](int entry) {
    rounds_->setEnabled(entry == kRecentRounds);
    emit changed();
  });
  connect(rounds_, &QSpinBox::valueChanged, this, &AnalysisChoices::changed);
}

void AnalysisChoices::SetLeagueAvailability(const QString& no_league) {
  auto* entries = qobject_cast<QStandardItemModel*>(ratings_->model());
  for (const RatingsInForce league : {RatingsInForce::kElo, RatingsInForce::kGoals}) {
    QStandardItem* entry = entries->item(static_cast<int>(league));
    entry->setEnabled(no_league.isEmpty());
    entry->setToolTip(no_league);
  }
  ShowRatings(kept_);
}

void AnalysisChoices::ShowRatings(RatingsInForce ratings) {
  const bool can = !IsLeagueModel(ratings) || qobject_cast<QStandardItemModel*>(ratings_->model())
                                                  ->item(static_cast<int>(ratings))
                                                  ->isEnabled();
  // setCurrentIndex() calls the connected handler before it returns, so the flag covers just this
  // call.
  falling_back_ = true;
  ratings_->setCurrentIndex(static_cast<int>(can ? ratings : RatingsInForce::kFile));
  falling_back_ = false;
}

ForecastOptions AnalysisChoices::options() const {
  return {static_cast<RatingsInForce>(ratings_->currentIndex()),
          period_->currentIndex() == kRecentRounds ? rounds_->value() : 0};
}

void AnalysisChoices::StoreIn(AnalysisSettings* settings) const {
  // With kElo asked for but disabled, options() gives kFile while kElo is written here, so the
  // choice survives the fallback.
  settings->ratings = kept_;
  settings->window = options().window;
}

}  // namespace kanaboshi
