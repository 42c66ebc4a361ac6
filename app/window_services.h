// What the window and its dialogs use from outside the program's own code:
// the folder of the data files, the way a message box is shown and the way
// an address is opened. The program passes the desktop's; tests pass their
// own, so that they read boxes and addresses instead of waiting on them.
#ifndef KANABOSHI_APP_WINDOW_SERVICES_H_
#define KANABOSHI_APP_WINDOW_SERVICES_H_

#include <filesystem>
#include <functional>

#include "settings/user_settings.h"

class QMessageBox;
class QUrl;

namespace kanaboshi {

// The folder that holds the data files, and their paths in it.
struct DataFolder {
  std::filesystem::path dir;

  std::filesystem::path RoundCards() const;  // "Toto.dat"
};

// Runs a box that is ready to show.
using MessageBoxRunner = std::function<void(QMessageBox&)>;

// Hands an address to the desktop, which opens it with the program registered
// for it. Nothing is built into a command line, so no text can become one.
using UrlOpener = std::function<void(const QUrl&)>;

// Every member must be set.
struct WindowServices {
  DataFolder data_folder;
  MessageBoxRunner run_message_box;
  UrlOpener open_url;
  WebAddresses addresses;  // the team page host and the two web pages
};

// The running program's: the data files in the current directory, boxes that
// wait for the user, addresses opened by the desktop, the web addresses of
// the user's settings file (whose faults are told on standard error).
WindowServices ProgramServices();

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_WINDOW_SERVICES_H_
