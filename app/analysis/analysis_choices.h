// The two choices above the figures of every analysis dialog: what each
// round is forecast from (the ratings file's ratings, those refit from the
// rounds before it, or one of the league models of League.csv) and how many
// earlier rounds train it.
#ifndef KANABOSHI_APP_ANALYSIS_ANALYSIS_CHOICES_H_
#define KANABOSHI_APP_ANALYSIS_ANALYSIS_CHOICES_H_

#include <QWidget>

#include "forecast/walk_forward.h"
#include "settings/analysis_settings.h"

class QComboBox;
class QSpinBox;

namespace kanaboshi {

class AnalysisChoices : public QWidget {
  Q_OBJECT

 public:
  // Shows the choices of `settings`. `no_league` says why the league models
  // cannot forecast (empty when they can): they are then disabled with it
  // as their tooltip, and a league model kept in `settings` shows as
  // ファイルのまま until they can.
  AnalysisChoices(const AnalysisSettings& settings, const QString& no_league, QWidget* parent);

  // Enables the league models, or disables them for the reason `no_league`,
  // after the files or the round changed.
  void SetLeagueAvailability(const QString& no_league);

  ForecastOptions options() const;

  // Writes the two choices into `settings`, leaving its other values.
  void StoreIn(AnalysisSettings* settings) const;

 signals:
  // A choice changed; `options()` gives the new ones.
  void changed();

 private:
  void ShowRatings(RatingsInForce ratings);

  // AnalysisRatings: ファイルのまま / 結果から再計算 / リーグ戦から（Elo） /
  // リーグ戦から（得点）, in the order of RatingsInForce
  QComboBox* ratings_;
  RatingsInForce kept_;        // the kind asked for, shown once it can be
  bool falling_back_ = false;  // the box shows another kind than kept_ for now
  QComboBox* period_;          // AnalysisPeriod: 全期間 / 直近
  QSpinBox* rounds_;           // AnalysisRounds: N of 直近の N 回, used with 直近 only
};

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_ANALYSIS_ANALYSIS_CHOICES_H_
