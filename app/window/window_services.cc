/*
 * Connects the window's outside needs to the real desktop, settings file and current directory.
 * ProgramServices reads the settings once, when called; the dialogs run later, each time a stored
 * function is called.
 */
#include "app/window/window_services.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QUrl>
#include <cstdio>

#include "data/format/round_card_format.h"

namespace kanaboshi {

std::filesystem::path DataFolder::RoundCards() const { return dir / round_card_format::kFileName; }

namespace {

WebAddresses LoadWebAddresses() {
  LoadedSettings settings = LoadUserSettings();
  for (const std::string& warning : settings.warnings)
    std::fprintf(stderr, "%s\n", warning.c_str());
  return settings.addresses;
}

// "png" of "PNG 画像 (*.png)".
QString FilterSuffix(const QString& filter) {
  // Takes the first pattern only: "(*.jpg *.jpeg)" gives "jpg". A filter without such a pattern,
  // "All (*)" for one, gives an empty suffix.
  static const QRegularExpression suffix(QStringLiteral("\\*\\.(\\w+)"));
  return suffix.match(filter).captured(1);
}

QString AskSavePath(QWidget* parent, const QString& caption, const QStringList& filters) {
  QFileDialog box(parent, caption);
  box.setAcceptMode(QFileDialog::AcceptSave);
  box.setNameFilters(filters);
  // Set by hand for the first filter, since filterSelected reports only the user's later choices.
  box.setDefaultSuffix(FilterSuffix(filters.value(0)));
  QObject::connect(&box, &QFileDialog::filterSelected, &box,
                   [&box](const QString& filter) { box.setDefaultSuffix(FilterSuffix(filter)); });
  if (box.exec() != QDialog::Accepted) return {};
  return box.selectedFiles().value(0);
}

bool RunPrintDialog(QWidget* parent, QPrinter& printer) {
  // The dialog works on the caller's printer, so the settings accepted in it are there when this
  // returns true.
  QPrintDialog box(&printer, parent);
  return box.exec() == QDialog::Accepted;
}

}  // namespace

// The folder "." is relative: a later change of the current directory changes which files it
// means.
WindowServices ProgramServices() {
  return {
      .data_folder = {"."},
      .run_message_box = [](QMessageBox& box) { box.exec(); },
      .open_url = [](const QUrl& url) { return QDesktopServices::openUrl(url); },
      .addresses = LoadWebAddresses(),
      .ask_save_path = AskSavePath,
      .run_print_dialog = RunPrintDialog,
      .settings_path = UserSettingsPath(),
  };
}

}  // namespace kanaboshi
