/*
 * Runs a command line through the shell, reads its output to the end and then collects its exit
 * status.
 */
#include "tests/support/cli_run.h"

#include <sys/wait.h>

#include <cstdio>

namespace kanaboshi::test_support {

CliResult RunShell(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int status = pclose(pipe);
  // A shell ended by a signal has no exit status; -1 cannot be mistaken for a real one, which is 0
  // to 255.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

CliResult RunCli(const std::string& args, const std::string& stderr_file) {
  return RunShell("timeout 60 " + std::string(KANABOSHI_CLI_PATH) + " " + args + " 2>" +
                  stderr_file);
}

}  // namespace kanaboshi::test_support
