/*
 * Gives the commands a common error line on standard error and a common --dir option.
 */
#include "cli/command.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "data/io/error.h"
#include "data/text/shift_jis.h"

namespace kanaboshi::cli {

int ReportError(std::string_view sjis_message) {
  std::fprintf(stderr, "%s\n", SjisToUtf8(ErrorBoxText(sjis_message)).c_str());
  return kExitError;
}

void AddDirOption(CLI::App* command, std::string* dir) {
  // CLI11 keeps a reference to the string and fills it during parsing, so it must outlive this
  // call.
  command->add_option("--dir", *dir, "Folder that holds Kanaboshi.dat and Toto.dat (default: .)")
      ->check(CLI::ExistingDirectory);
}

}  // namespace kanaboshi::cli
