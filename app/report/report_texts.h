// The texts of the report dialog, built from the core's figures.
#ifndef KANABOSHI_APP_REPORT_REPORT_TEXTS_H_
#define KANABOSHI_APP_REPORT_REPORT_TEXTS_H_

#include <QString>
#include <cstdint>

#include "forecast/strategy_backtest.h"
#include "predict/ledger.h"

namespace kanaboshi {

// "1,234,567".
QString NumberText(int64_t n);

// "1,234,567 円".
QString YenText(int64_t yen);

// What a strategy goes by: "レベル 3" or "予算 1,000 円".
QString StrategyTitle(const Strategy& strategy);

// How the run went: its level, where it stopped and the rounds it scored.
QString RunCaption(const Ledger& ledger);

// The summary's figures, a line for the totals, one for the falls and dry
// spells and one for the prizes.
QString SummaryText(const LedgerSummary& summary);

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_REPORT_REPORT_TEXTS_H_
