// Japanese messages for the usual mistakes on the command line, in place of
// the option parser's English.
#ifndef KANABOSHI_CLI_OPTION_ERRORS_H_
#define KANABOSHI_CLI_OPTION_ERRORS_H_

#include <string>

namespace CLI {
class App;
}  // namespace CLI

namespace kanaboshi::cli {

// The message for a parse error `what` (the parser's English text): a
// Japanese sentence naming the option or argument, then a pointer to --help.
// A mistake without a Japanese form keeps the parser's text.
std::string OptionErrorMessage(const std::string& what);

// Makes `app` and its subcommands report parse errors with
// OptionErrorMessage().
void UseJapaneseOptionErrors(CLI::App* app);

}  // namespace kanaboshi::cli

#endif  // KANABOSHI_CLI_OPTION_ERRORS_H_
