#include "app/window_services.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

#include "data/round_card_format.h"

namespace kanaboshi {

std::filesystem::path DataFolder::RoundCards() const { return dir / round_card_format::kFileName; }

WindowServices ProgramServices() {
  return {
      .data_folder = {"."},
      .run_message_box = [](QMessageBox& box) { box.exec(); },
      .open_url = [](const QUrl& url) { QDesktopServices::openUrl(url); },
  };
}

}  // namespace kanaboshi
