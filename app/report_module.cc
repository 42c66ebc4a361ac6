#include "app/report_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace kanaboshi {
namespace {

QString& ModuleFolder() {
  static QString folder;
  return folder;
}

struct Loaded {
  const ReportModule* module = nullptr;
  QString error;
};

Loaded Load() {
  const QString folder =
      ModuleFolder().isEmpty() ? QCoreApplication::applicationDirPath() : ModuleFolder();
  const QString path = QDir(folder).absoluteFilePath(QLatin1String(kReportModuleFile));
  // Every symbol is bound at loading, so a module that does not fit the
  // program fails here rather than at a later call. It stays loaded.
  QLibrary library(path);
  library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
  if (!library.load()) return {nullptr, library.errorString()};
  using Entry = const ReportModule* (*)();
  auto entry = reinterpret_cast<Entry>(library.resolve(kReportModuleEntry));
  const ReportModule* module = entry ? entry() : nullptr;
  if (!module || module->version != kReportModuleVersion) {
    library.unload();
    return {nullptr, path + QStringLiteral(": another build's module")};
  }
  return {module, {}};
}

}  // namespace

const ReportModule* LoadReportModule(QString* error) {
  // A failed load is tried again at the next use: the file may have come.
  static Loaded loaded;
  if (!loaded.module) loaded = Load();
  if (!loaded.module && error) *error = loaded.error;
  return loaded.module;
}

void SetReportModuleFolder(const QString& folder) { ModuleFolder() = folder; }

}  // namespace kanaboshi
