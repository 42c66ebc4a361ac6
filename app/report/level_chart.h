// The report's chart of the same run at each of the five levels.
#ifndef KANABOSHI_APP_REPORT_LEVEL_CHART_H_
#define KANABOSHI_APP_REPORT_LEVEL_CHART_H_

#include "predict/ledger_report.h"

class QChart;

namespace kanaboshi {

// Bars "LevelRates" in percent per level 1 to 5: the sets "RecoveryRate"
// and "HitRate".
QChart* BuildLevelChart(const LedgerReport& report);

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_REPORT_LEVEL_CHART_H_
