// What the window and its dialogs use from outside the program's own code:
// the folder of the data files, the way a message box is shown, an address
// opened, a file name asked for, the print dialog run and the settings file
// that the analysis dialogs keep their choices in. The program passes
// the desktop's; tests pass their own, so that they read boxes and addresses
// instead of waiting on them.
#ifndef KANABOSHI_APP_WINDOW_WINDOW_SERVICES_H_
#define KANABOSHI_APP_WINDOW_WINDOW_SERVICES_H_

#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <string>

#include "settings/user_settings.h"

class QMessageBox;
class QPrinter;
class QUrl;
class QWidget;

namespace kanaboshi {

// The folder that holds the data files, and their paths in it.
struct DataFolder {
  std::filesystem::path dir;

  std::filesystem::path RoundCards() const;  // "Toto.dat"
};

// Runs a box that is ready to show.
using MessageBoxRunner = std::function<void(QMessageBox&)>;

// Hands an address to the desktop, which opens it with the program registered
// for it; false when the desktop could not. Nothing is built into a command
// line, so no text can become one.
using UrlOpener = std::function<bool(const QUrl&)>;

// Asks for the name of a file to write, offering `filters` such as
// "PNG 画像 (*.png)"; a name typed without an extension gets that of the
// filter chosen. Empty when the user cancels.
using SavePathAsker =
    std::function<QString(QWidget* parent, const QString& caption, const QStringList& filters)>;

// Runs the print dialog for `printer`: true when the user chose to print.
using PrintDialogRunner = std::function<bool(QWidget* parent, QPrinter& printer)>;

// Every member must be set, but the settings path, which only the analysis
// dialogs use.
struct WindowServices {
  DataFolder data_folder;
  MessageBoxRunner run_message_box;
  UrlOpener open_url;
  WebAddresses addresses;  // the team page host and the two web pages
  SavePathAsker ask_save_path;
  PrintDialogRunner run_print_dialog;
  // The INI file of analysis_settings.h; empty: the analysis dialogs start
  // from the default choices and keep none.
  std::string settings_path{};
};

// The running program's: the data files in the current directory, boxes that
// wait for the user, addresses opened by the desktop, the web addresses of
// the user's settings file (whose faults are told on standard error), the
// file box and the print dialog of the platform, and that settings file.
WindowServices ProgramServices();

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_WINDOW_WINDOW_SERVICES_H_
