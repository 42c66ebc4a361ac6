/*
 * Lists the kept versions of the data files, restores one by number, or undoes the last change.
 * The three forms share one HistoryOptions, and the closure from AddHistoryCommand picks RunList,
 * RunRestore or RunUndo by which subcommand was parsed. Both RunRestore and RunUndo report their
 * result through PrintRestored.
 */
#include "cli/history_commands.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

#include "data/io/error.h"
#include "data/store/history.h"
#include "data/text/messages.h"
#include "data/text/shift_jis.h"

namespace kanaboshi::cli {
namespace {

struct HistoryOptions {
  std::string dir = ".";
  int number = 0;
};

// The change that replaced the version's files, as UTF-8.
std::string ChangeText(const DataVersion& version) {
  // The change text is shown only for a whole version; any other gets the fixed text, in the list
  // and in PrintRestored alike. Controls are escaped while the text is still Shift-JIS, before the
  // conversion.
  return version.whole ? SjisToUtf8(EscapeControls(version.change)) : "（壊れています）";
}

int RunList(const HistoryOptions& options) {
  try {
    const std::vector<DataVersion> versions = ListDataVersions(options.dir);
    // An empty history is not an error: the hint is printed, the loop has nothing to do and the
    // exit code is 0.
    if (versions.empty())
      std::cout
          << "履歴はまだありません。データファイルを変えると、変える前の版がここに残ります。\n";
    for (const DataVersion& version : versions) {
      std::cout << version.number << "  " << version.time << "  " << ChangeText(version) << "\n";
    }
    return kExitOk;
  } catch (const Error& e) {
    return ReportError(e.message());
  }
}

void PrintRestored(const DataVersion& restored) {
  std::cout << restored.number << " 番の版に戻しました: " << restored.time << " の「"
            << ChangeText(restored) << "」の前のファイルです。\n";
}

int RunRestore(const HistoryOptions& options) {
  try {
    PrintRestored(RestoreDataVersion(options.dir, options.number));
    return kExitOk;
  } catch (const Error& e) {
    return ReportError(e.message());
  }
}

// The window's 元に戻す without its question.
int RunUndo(const HistoryOptions& options) {
  try {
    const Undo undo = UndoLastDataChange(options.dir);
    // Any end other than kUndone is reported as nothing to undo, with exit code 1, and
    // undo.version is left unread.
    if (undo.end != UndoEnd::kUndone) return ReportError(messages::kUndoNothing);
    PrintRestored(undo.version);
    return kExitOk;
  } catch (const Error& e) {
    return ReportError(e.message());
  }
}

}  // namespace

Command AddHistoryCommand(CLI::App* app) {
  // One object serves history and both subcommands, so "history --dir a undo" and "history undo
  // --dir a" both put a into the same dir.
  auto options = std::make_shared<HistoryOptions>();
  CLI::App* history = app->add_subcommand(
      "history",
      "List the versions of Kanaboshi.dat and Toto.dat kept in history/ before each change, "
      "newest first: number, time of the change and the change that replaced them");
  AddDirOption(history, &options->dir);
  CLI::App* restore = history->add_subcommand(
      "restore",
      "Make version N the current files; the files it replaces become the newest version, so "
      "a restore can be undone in turn");
  AddDirOption(restore, &options->dir);
  restore->add_option("N", options->number, "The version's number in the list (1: the newest)")
      ->required();
  CLI::App* undo = history->add_subcommand(
      "undo",
      "Undo the last change of the data files, as the window's undo does: the version it "
      "replaced becomes the current files; after an undo, the change before it");
  AddDirOption(undo, &options->dir);
  // history itself counts as parsed whenever a subcommand is, so the subcommands are asked first;
  // with neither given, the list is printed. The captured App pointers belong to the parent app,
  // which must still exist when the closure runs.
  return {history, [options, restore, undo] {
            if (restore->parsed()) return RunRestore(*options);
            return undo->parsed() ? RunUndo(*options) : RunList(*options);
          }};
}

}  // namespace kanaboshi::cli
