// The charts of 予想の検証: how well the chances matched how often things
// happened, and each round's RPS beside the base rates'.
#ifndef KANABOSHI_APP_ANALYSIS_EVALUATION_CHARTS_H_
#define KANABOSHI_APP_ANALYSIS_EVALUATION_CHARTS_H_

#include <QString>

#include "forecast/scores.h"

class QChart;

namespace kanaboshi {

// "1（ホーム勝ち）", "0（引き分け）" or "2（アウェイ勝ち）".
QString OutcomeName(OutcomeIndex outcome);

// What a calibration point's tooltip tells of its bin: the outcome, the
// range of chances, the mean chance, how often it happened and how many
// matches.
QString CalibrationTip(const CalibrationBin& bin);

// For each outcome in the order 1, 0, 2, a line "CalibrationN" (N its result
// digit) through its bins' (mean chance, share that happened), both in
// percent, and the same points "CalibrationPointsN" whose tooltips give
// CalibrationTip; and the diagonal "Diagonal" where the two are equal.
QChart* BuildCalibrationChart(const Evaluation& evaluation);

// Lines "RoundRps" and "RoundRpsBase": each scored round's mean RPS of the
// model and of the base rates.
QChart* BuildRoundRpsChart(const Evaluation& evaluation);

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_ANALYSIS_EVALUATION_CHARTS_H_
