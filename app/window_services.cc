/*
 * Supplies the running program's data folder, message box runner, address opener and web
 * addresses, reading the settings once per ProgramServices call.
 */
#include "app/window_services.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>
#include <cstdio>

#include "data/round_card_format.h"

namespace kanaboshi {

std::filesystem::path DataFolder::RoundCards() const { return dir / round_card_format::kFileName; }

namespace {

// Warnings do not stop the start: each is printed on its own line, and the addresses are returned
// regardless.
WebAddresses LoadWebAddresses() {
  LoadedSettings settings = LoadUserSettings();
  for (const std::string& warning : settings.warnings)
    std::fprintf(stderr, "%s\n", warning.c_str());
  return settings.addresses;
}

}  // namespace

WindowServices ProgramServices() {
  return {
      .data_folder = {"."},
      .run_message_box = [](QMessageBox& box) { box.exec(); },
      .open_url = [](const QUrl& url) { QDesktopServices::openUrl(url); },
      .addresses = LoadWebAddresses(),
  };
}

}  // namespace kanaboshi
