/*
 * Reads and writes the analysis choices through QSettings. Loading starts from the defaults and
 * replaces a field only when its value passes that field's test, so one bad entry leaves the other
 * fields as read. Saving writes each field in the form that its reader takes back.
 */
#include "settings/analysis_settings.h"

#include <QSettings>
#include <QStringList>
#include <array>
#include <optional>

#include "forecast/ticket.h"
#include "screens/analysis_request.h"

namespace kanaboshi {
namespace {

const QString kRatings = QStringLiteral("Analysis/Ratings");
const QString kRefit = QStringLiteral("Analysis/RefitRatings");  // before Ratings: 0 or 1
const QString kWindow = QStringLiteral("Analysis/TrainingRounds");
const QString kBudget = QStringLiteral("Analysis/Budget");
const QString kStrategyBudgets = QStringLiteral("Analysis/StrategyBudgets");

// The value of `key` as a whole number, or nothing when missing or not one.
std::optional<int64_t> ReadNumber(const QSettings& file, const QString& key) {
  bool ok = false;
  // A missing key gives an empty string, which toLongLong rejects as well.
  const qlonglong value = file.value(key).toString().toLongLong(&ok);
  return ok ? std::optional<int64_t>(value) : std::nullopt;
}

std::optional<std::vector<int64_t>> ReadBudgets(const QSettings& file) {
  // QSettings splits an unquoted 1000,10000 into a list but returns a quoted one as a single
  // string; joining turns both into the same text.
  const QString text = file.value(kStrategyBudgets).toStringList().join(QLatin1Char(','));
  if (text.isEmpty()) return std::nullopt;
  std::vector<int64_t> budgets;
  for (const QString& item : text.split(QLatin1Char(','))) {
    bool ok = false;
    const qlonglong yen = item.trimmed().toLongLong(&ok);
    // One bad item drops the whole list: "1000,abc" gives nothing, not 1000 alone.
    if (!ok || !IsTicketBudget(yen)) return std::nullopt;
    budgets.push_back(yen);
  }
  return budgets;
}

// Ratings' values, in the order of RatingsInForce.
const std::array<QString, 4> kRatingsNames = {QStringLiteral("file"), QStringLiteral("refit"),
                                              QStringLiteral("elo"), QStringLiteral("goals")};

std::optional<RatingsInForce> ReadRatings(const QSettings& file) {
  const QString name = file.value(kRatings).toString();
  for (size_t k = 0; k < kRatingsNames.size(); ++k) {
    if (name == kRatingsNames[k]) return static_cast<RatingsInForce>(k);
  }
  // An unknown name under Ratings does not fall back to RefitRatings, which counts only when
  // Ratings is absent.
  if (file.contains(kRatings)) return std::nullopt;
  const auto refit = ReadNumber(file, kRefit);
  if (!refit || (*refit != 0 && *refit != 1)) return std::nullopt;
  return *refit == 1 ? RatingsInForce::kRefit : RatingsInForce::kFile;
}

}  // namespace

AnalysisSettings LoadAnalysisSettings(const std::string& path) {
  AnalysisSettings settings;
  const QSettings file(QString::fromStdString(path), QSettings::IniFormat);
  if (const auto ratings = ReadRatings(file)) settings.ratings = *ratings;
  if (const auto window = ReadNumber(file, kWindow); window && IsTrainingWindow(*window)) {
    // The cast loses nothing, as the test before it admits only 0 and 5 to 200.
    settings.window = static_cast<int32_t>(*window);
  }
  if (const auto budget = ReadNumber(file, kBudget); budget && IsTicketBudget(*budget)) {
    settings.budget = *budget;
  }
  if (auto budgets = ReadBudgets(file)) settings.strategy_budgets = std::move(*budgets);
  return settings;
}

bool SaveAnalysisSettings(const AnalysisSettings& settings, const std::string& path) {
  QSettings file(QString::fromStdString(path), QSettings::IniFormat);
  // Indexes by the enum's value, so each RatingsInForce value needs its entry in kRatingsNames, at
  // the same position.
  file.setValue(kRatings, kRatingsNames[static_cast<size_t>(settings.ratings)]);
  // Read only when Ratings is missing: left, it could contradict Ratings.
  file.remove(kRefit);
  file.setValue(kWindow, settings.window);
  file.setValue(kBudget, static_cast<qlonglong>(settings.budget));
  QStringList budgets;
  for (const int64_t yen : settings.strategy_budgets) budgets << QString::number(yen);
  file.setValue(kStrategyBudgets, budgets.join(QLatin1Char(',')));
  // Writes the file now, so that status() can tell whether this write failed.
  file.sync();
  return file.status() == QSettings::NoError;
}

}  // namespace kanaboshi
