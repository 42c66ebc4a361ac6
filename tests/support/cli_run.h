// Runs the built kanaboshi-cli as a process of its own, as a user would.
#ifndef KANABOSHI_TESTS_SUPPORT_CLI_RUN_H_
#define KANABOSHI_TESTS_SUPPORT_CLI_RUN_H_

#include <string>

namespace kanaboshi::test_support {

struct CliResult {
  int status;
  std::string out;
};

// Runs `command` through the shell; its standard output and exit status.
CliResult RunShell(const std::string& command);

// Runs kanaboshi-cli with `args`; standard error goes to `stderr_file`. A run
// that hangs is ended after a minute and fails with status 124.
CliResult RunCli(const std::string& args, const std::string& stderr_file = "/dev/null");

}  // namespace kanaboshi::test_support

#endif  // KANABOSHI_TESTS_SUPPORT_CLI_RUN_H_
