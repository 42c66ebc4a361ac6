#include "settings/analysis_settings.h"

#include <QSettings>
#include <QStringList>
#include <optional>

#include "forecast/ticket.h"
#include "screens/analysis_request.h"

namespace kanaboshi {
namespace {

const QString kRefit = QStringLiteral("Analysis/RefitRatings");
const QString kWindow = QStringLiteral("Analysis/TrainingRounds");
const QString kBudget = QStringLiteral("Analysis/Budget");
const QString kStrategyBudgets = QStringLiteral("Analysis/StrategyBudgets");
// Apart from the budgets, which a version without the value strategies reads.
const QString kValueStrategies = QStringLiteral("Analysis/ValueStrategies");

// The value of `key` as a whole number, or nothing when missing or not one.
std::optional<int64_t> ReadNumber(const QSettings& file, const QString& key) {
  bool ok = false;
  const qlonglong value = file.value(key).toString().toLongLong(&ok);
  return ok ? std::optional<int64_t>(value) : std::nullopt;
}

std::optional<std::vector<int64_t>> ReadBudgets(const QSettings& file) {
  const QString text = file.value(kStrategyBudgets).toStringList().join(QLatin1Char(','));
  if (text.isEmpty()) return std::nullopt;
  std::vector<int64_t> budgets;
  for (const QString& item : text.split(QLatin1Char(','))) {
    bool ok = false;
    const qlonglong yen = item.trimmed().toLongLong(&ok);
    if (!ok || !IsTicketBudget(yen)) return std::nullopt;
    budgets.push_back(yen);
  }
  return budgets;
}

std::optional<std::vector<Strategy>> ReadValueStrategies(const QSettings& file) {
  const QString text = file.value(kValueStrategies).toStringList().join(QLatin1Char(','));
  std::vector<Strategy> strategies;
  for (const QString& item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const std::optional<Strategy> strategy = Strategy::Parse(item.trimmed().toStdString());
    if (!strategy || !IsValueStrategy(*strategy)) return std::nullopt;
    strategies.push_back(*strategy);
  }
  return strategies;
}

}  // namespace

AnalysisSettings LoadAnalysisSettings(const std::string& path) {
  AnalysisSettings settings;
  const QSettings file(QString::fromStdString(path), QSettings::IniFormat);
  if (const auto refit = ReadNumber(file, kRefit); refit && (*refit == 0 || *refit == 1)) {
    settings.refit = *refit == 1;
  }
  if (const auto window = ReadNumber(file, kWindow); window && IsTrainingWindow(*window)) {
    settings.window = static_cast<int32_t>(*window);
  }
  if (const auto budget = ReadNumber(file, kBudget); budget && IsTicketBudget(*budget)) {
    settings.budget = *budget;
  }
  if (auto budgets = ReadBudgets(file)) settings.strategy_budgets = std::move(*budgets);
  if (auto values = ReadValueStrategies(file)) settings.value_strategies = std::move(*values);
  return settings;
}

bool SaveAnalysisSettings(const AnalysisSettings& settings, const std::string& path) {
  QSettings file(QString::fromStdString(path), QSettings::IniFormat);
  file.setValue(kRefit, settings.refit ? 1 : 0);
  file.setValue(kWindow, settings.window);
  file.setValue(kBudget, static_cast<qlonglong>(settings.budget));
  QStringList budgets;
  for (const int64_t yen : settings.strategy_budgets) budgets << QString::number(yen);
  file.setValue(kStrategyBudgets, budgets.join(QLatin1Char(',')));
  QStringList values;
  for (const Strategy& strategy : settings.value_strategies) {
    values << QString::fromStdString(strategy.Name());
  }
  file.setValue(kValueStrategies, values.join(QLatin1Char(',')));
  file.sync();
  return file.status() == QSettings::NoError;
}

}  // namespace kanaboshi
