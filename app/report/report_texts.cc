/*
 * Turns the figures of a run into the Japanese texts of the report: the caption, the three summary
 * lines and the titles of strategies. The functions keep no state and build on each other: money
 * goes through YenText to NumberText, so digits are grouped alike, and rates go through Percent.
 */
#include "app/report/report_texts.h"

#include <QLocale>

#include "predict/level_comparison.h"

namespace kanaboshi {
namespace {

QString Round(int32_t round) { return QStringLiteral("第%1回").arg(round); }

// One decimal, kept even when it is zero: 74.96 gives "75.0％".
QString Percent(double percent) { return QString::number(percent, 'f', 1) + QStringLiteral("％"); }

// Names the round when the run stopped on finding it, as in "第34回を予想するまで"; any other end reads as
// the end of the file.
QString RunEndText(const RunOutcome& outcome) {
  if (outcome.end == RunEnd::kRoundFound) {
    return Round(outcome.round_counter) + QStringLiteral("を予想するまで");
  }
  return QStringLiteral("ファイルの終わりまで");
}

// "第34回から第36回", or "開始時から第33回" for a fall from the opening 0.
QString DrawdownSpanText(const DrawdownSpan& span) {
  const QString from = span.from_round == 0 ? QStringLiteral("開始時") : Round(span.from_round);
  return QStringLiteral("%1から%2").arg(from, Round(span.to_round));
}

QString BestRoundText(const std::optional<BestRound>& best) {
  if (!best) return QStringLiteral("最高の払戻 なし");
  return QStringLiteral("最高の払戻 %1 %2").arg(Round(best->round), YenText(best->payout));
}

}  // namespace

QString NumberText(int64_t n) {
  // The C locale groups with commas whatever the system's language, but leaves them out by
  // default, so the options of this local copy are cleared.
  QLocale locale = QLocale::c();
  locale.setNumberOptions({});  // with the group separator
  return locale.toString(qlonglong{n});
}

QString YenText(int64_t yen) { return NumberText(yen) + QStringLiteral(" 円"); }

QString StrategyTitle(const Strategy& strategy) {
  switch (strategy.kind) {
    case Strategy::Kind::kLevel:
      return QStringLiteral("レベル %1").arg(strategy.value);
    case Strategy::Kind::kBudget:
      return QStringLiteral("予算 ") + YenText(strategy.value);
    case Strategy::Kind::kNet:
      return QStringLiteral("期待収支 ") + YenText(strategy.value);
    case Strategy::Kind::kGross:
      return QStringLiteral("期待払戻 ") + YenText(strategy.value);
  }
  // Reached only by a value outside the enum; having no default lets the compiler warn when a kind
  // is added.
  return {};
}

QString RunCaption(const Ledger& ledger) {
  // Each arg call fills the lowest marker left, so the level must come before the end text.
  QString text = QStringLiteral("絞込みレベル %1　%2の成績")
                     .arg(ledger.level_index + 1)
                     .arg(RunEndText(ledger.outcome));
  // Returning here also guards front() below, which is undefined on an empty vector.
  if (ledger.rows.empty()) return text + QStringLiteral("（振り返った回はありません）");
  return text + QStringLiteral("（%1から %2 回）")
                    .arg(Round(ledger.rows.front().score.round))
                    .arg(ledger.rows.size());
}

QString SummaryText(const LedgerSummary& s) {
  // A single arg call with several texts fills the markers in one pass, so inserted text is not
  // searched for markers.
  const QString totals =
      QStringLiteral("掛金 %1　払戻金 %2　回収率 %3　的中率 %4")
          .arg(YenText(s.totals.stake), YenText(s.totals.payout),
               Percent(RecoveryPercent(s.totals)), Percent(HitPercent(s.totals)));
  QString falls = QStringLiteral("最大ドローダウン %1").arg(YenText(s.max_drawdown));
  // Without a span the line gives the amount alone.
  if (s.max_drawdown_span) {
    falls += QStringLiteral("（%1）").arg(DrawdownSpanText(*s.max_drawdown_span));
  }
  falls += QStringLiteral("　払戻のない回の最長の連続 %1 回").arg(NumberText(s.longest_dry_spell));
  const QString prizes = QStringLiteral("1等 %1 回　2等 %2 回　3等 %3 回　%4")
                             .arg(NumberText(s.rounds_won.first), NumberText(s.rounds_won.second),
                                  NumberText(s.rounds_won.third), BestRoundText(s.best_round));
  return totals + QLatin1Char('\n') + falls + QLatin1Char('\n') + prizes;
}

}  // namespace kanaboshi
