// The two choices above the figures of every analysis dialog: the ratings
// each round is forecast from (the file's, or refit from the rounds before
// it) and how many earlier rounds train it.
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
  // Shows the choices of `settings`.
  AnalysisChoices(const AnalysisSettings& settings, QWidget* parent);

  ForecastOptions options() const;

  // Writes the two choices into `settings`, leaving its other values.
  void StoreIn(AnalysisSettings* settings) const;

 signals:
  // A choice changed; `options()` gives the new ones.
  void changed();

 protected:
  // Return in the rounds box applies the number rather than closing the
  // dialog.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QComboBox* ratings_;  // AnalysisRatings: ファイルのまま / 結果から再計算
  QComboBox* period_;   // AnalysisPeriod: 全期間 / 直近
  QSpinBox* rounds_;    // AnalysisRounds: N of 直近の N 回, used with 直近 only
};

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_ANALYSIS_ANALYSIS_CHOICES_H_
