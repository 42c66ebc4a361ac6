/*
 * Forecasts one round from the data files, directly or on a worker thread, and words the result
 * for the dialogs. The threaded call wraps the direct one and carries the round or the exception
 * back in a shared outcome. SourceNote() reads the forecast's model, ratings and matches to say
 * which chances are base rates, taking the reasons from the two helpers at the top.
 */
#include "app/analysis/analysis_round.h"

#include <QStringList>
#include <QThread>
#include <memory>
#include <utility>

#include "app/window/shift_jis_text.h"
#include "screens/analysis_request.h"

namespace kanaboshi {
namespace {

namespace f = round_card_format;

QString NoModelReasonText(const RoundForecast& forecast) {
  switch (forecast.fit.reason) {
    case NoModelReason::kNone:
      break;
    case NoModelReason::kTooFewMatches:
      return QStringLiteral("学習に使える試合が %1 未満（%2 試合）")
          .arg(kMinTrainingMatches)
          .arg(forecast.training_matches);
    case NoModelReason::kOutcomeMissing:
      return QStringLiteral("学習した試合の結果に勝ち・引き分け・負けのどれかがない");
    case NoModelReason::kSingularHessian:
      return QStringLiteral("学習した試合からモデルが一つに定まらない");
    case NoModelReason::kNoConvergence:
      return QStringLiteral("計算が収束しない");
    case NoModelReason::kNoDate:
      return QStringLiteral("日付がありません");
  }
  // kNone ends up here, with no reason to give.
  return {};
}

// The teams of match k that have no rating, "東京" or "東京・大分".
QString UnratedTeams(const AnalysisRound& round, size_t k) {
  QStringList teams;
  if (!round.forecast.ratings.home[k]) teams << FromSjis(round.card.home[k]).trimmed();
  if (!round.forecast.ratings.away[k]) teams << FromSjis(round.card.away[k]).trimmed();
  return teams.join(QStringLiteral("・"));
}

}  // namespace

AnalysisRound ForecastRoundOnFile(const std::filesystem::path& folder, std::optional<int32_t> round,
                                  const ForecastOptions& options) {
  WalkForward walk = WalkForwardOnFile(folder, options);
  // The same index serves both lists, so the card and the forecast taken belong to one round.
  const size_t index = ForecastRoundIndex(walk, round);
  return {std::move(walk.rounds[index]), std::move(walk.forecasts[index])};
}

void ForecastRoundInBackground(QObject* context, std::filesystem::path folder,
                               std::optional<int32_t> round, ForecastOptions options,
                               std::function<void(ForecastOutcome)> done) {
  // Shared by the thread's function and the finished handler: the first writes before the thread
  // finishes, the second reads after, so no lock is needed.
  auto outcome = std::make_shared<ForecastOutcome>();
  QThread* worker = QThread::create([outcome, folder = std::move(folder), round, options] {
    try {
      outcome->round = ForecastRoundOnFile(folder, round, options);
    } catch (...) {
      // Raised again on the interface thread, where the error box shows it.
      outcome->error = std::current_exception();
    }
  });
  // Not owned by `context`: a thread must not be destroyed while it runs.
  QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
  // With `context` as receiver, Qt queues the call to its thread and drops the connection when it
  // is destroyed. Both connections precede start(), as a short run could otherwise finish unheard.
  QObject::connect(worker, &QThread::finished, context,
                   [outcome, done = std::move(done)] { done(std::move(*outcome)); });
  worker->start();
}

QString NoLeagueModels(const std::filesystem::path& folder, std::optional<int32_t> round) {
  const std::optional<std::string> reason = LeagueModelsUnavailable(folder, round);
  // An empty text means available, which is how SetLeagueAvailability() reads it.
  return reason ? FromSjis(*reason) : QString();
}

QString PercentText(double chance) { return QString::number(100 * chance, 'f', 1) + u'%'; }

QString SourceNote(const AnalysisRound& round) {
  if (!round.forecast.fit.model) {
    return QStringLiteral("この回はモデルがないため、13 試合すべてが基準率です（%1）。")
        .arg(NoModelReasonText(round.forecast));
  }
  QStringList unrated;
  for (size_t k = 0; k < f::kMatches; ++k) {
    if (round.forecast.matches[k].from_model) continue;
    // Matches count from 1 on screen: k = 2 with 東京 unrated gives 試合 3（東京）.
    unrated << QStringLiteral("試合 %1（%2）").arg(k + 1).arg(UnratedTeams(round, k));
  }
  if (unrated.isEmpty()) return QStringLiteral("13 試合すべてがモデルの確率です。");
  return unrated.join(QStringLiteral("、")) +
         QStringLiteral("はレーティングのないチームがいるため基準率です。");
}

}  // namespace kanaboshi
