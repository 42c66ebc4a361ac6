// The options of the program kanaboshi. Without any of its own options the
// program starts its window, and Qt's own options (such as -platform) go to
// the application, so that a plain start stays the window's.
//
//   kanaboshi --version
//   kanaboshi --export-sheet FILE [--round TEXT] [--level 1-5]
//             [--budget YEN [--ratings file|refit] [--window W]]
#ifndef KANABOSHI_APP_WINDOW_COMMAND_LINE_H_
#define KANABOSHI_APP_WINDOW_COMMAND_LINE_H_

#include <QString>
#include <QStringList>
#include <optional>

#include "app/output/sheet_export.h"

namespace kanaboshi {

enum class CommandLineAction { kStartWindow, kPrintVersion, kPrintHelp, kExportSheet, kUsageError };

struct CommandLineRequest {
  CommandLineAction action = CommandLineAction::kStartWindow;
  SheetExportRequest sheet;  // for kExportSheet
  QString error;             // for kUsageError
};

// Reads `arguments`, the program's name first.
CommandLineRequest ParseCommandLine(const QStringList& arguments);

// Carries out what the program's own options ask for and returns the exit
// status; nothing when they ask for the window. A sheet is exported on the
// offscreen platform unless QT_QPA_PLATFORM names another, so it needs no
// display.
std::optional<int> RunCommandLine(int& argc, char** argv);

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_WINDOW_COMMAND_LINE_H_
