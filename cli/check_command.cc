/*
 * Checks a data folder and prints the findings as text lines or as one JSON object.
 * AddCheckCommand registers the options and hands back a closure; once the arguments are parsed,
 * RunCheck calls CheckFolder and picks the printer. Messages stay Shift-JIS until FaultsText or
 * FaultList converts them to UTF-8.
 */
#include "cli/check_command.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "data/csv/data_folder_check.h"
#include "data/text/messages.h"
#include "data/text/shift_jis.h"

namespace kanaboshi::cli {
namespace {

struct CheckOptions {
  std::string dir = ".";
  bool json = false;
};

int RunCheck(const CheckOptions& options) {
  const FolderFindings findings = CheckFolder(options.dir);
  std::cout << (options.json ? FindingsJson(findings) : FindingsText(findings));
  // Notes alone still give exit code 0: no fault and two notes passes, a single fault does not.
  return findings.faults.empty() ? kExitOk : kExitError;
}

nlohmann::ordered_json FaultList(const DataFaults& faults) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const DataFault& fault : faults) {
    // dump() throws on a string that is not valid UTF-8, so the Shift-JIS fields are converted
    // before they enter the JSON.
    nlohmann::ordered_json entry = {{"file", fault.file},
                                    {"line", fault.line},
                                    {"kind", FaultKindName(fault.kind)},
                                    {"message", SjisToUtf8(fault.message)}};
    if (!fault.place.empty()) entry["place"] = SjisToUtf8(fault.place);
    list.push_back(std::move(entry));
  }
  return list;
}

}  // namespace

std::string FaultsText(const DataFaults& faults) {
  std::string text;
  for (const DataFault& fault : faults) {
    text += fault.file + ":";
    if (fault.line > 0) text += std::to_string(fault.line) + ":";
    text += " " + SjisToUtf8(FaultText(fault)) + "\n";
  }
  return text;
}

std::string FindingsText(const FolderFindings& findings) {
  std::string text = FaultsText(findings.faults);
  // Taken by value because the mark is written into the message, still ahead of the conversion in
  // FaultsText.
  for (DataFault note : findings.notes) {
    note.message = messages::kCheckNoteMark + note.message;
    text += FaultsText({note});
  }
  return text;
}

std::string FindingsJson(const FolderFindings& findings) {
  nlohmann::ordered_json json{{"faults", FaultList(findings.faults)}};
  if (!findings.notes.empty()) json["notes"] = FaultList(findings.notes);
  return json.dump() + "\n";
}

Command AddCheckCommand(CLI::App* app) {
  // CLI11 writes into the options during parsing, after this function has returned; the closure's
  // shared pointer keeps them alive until then.
  auto options = std::make_shared<CheckOptions>();
  CLI::App* command = app->add_subcommand(
      "check", "List every fault of Kanaboshi.dat and Toto.dat (exit 1 when there is one)");
  AddDirOption(command, &options->dir);
  command->add_flag("--json", options->json, "Print one JSON object");
  return {command, [options] { return RunCheck(*options); }};
}

}  // namespace kanaboshi::cli
