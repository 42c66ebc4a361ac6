/*
 * Rewrites the option parser's English error text as a Japanese sentence.
 * UseJapaneseOptionErrors() hooks OptionErrorMessage() into the parser; the error's text is tried
 * against a table of regular expressions, and the parts they capture go into the Japanese form.
 * Text that nothing matches is passed through, and the pointer to --help follows in both cases.
 */
#include "cli/option_errors.h"

#include <CLI/CLI.hpp>
#include <regex>

namespace kanaboshi::cli {
namespace {

// The parser's English messages of the mistakes people make, and their
// Japanese form ($1, $2: the parts the message names). The first that
// matches the whole message wins.
struct Translation {
  const char* english;
  const char* japanese;
};
// Order matters where two patterns fit the same text. A range up to the largest 64-bit integer
// also fits the general range entry, so it stands first and names only the lower bound. A plain
// one, "--level: Value 9 not in range 1 to 5", gives $1 = --level, $2 = 9, $3 = 1 and $4 = 5.
constexpr Translation kTranslations[] = {
    {"The following arguments? (?:was|were) not expected: (.*)",
     "知らないオプションか余分な引数です: $1。"},
    {"(\\S+): \\d+ required .* missing", "$1 に値がありません。"},
    {"Expected (?:exactly|at least) \\d+ arguments? to (\\S+), got \\d+",
     "$1 の値の数が違います。"},
    {"(\\S+): Value (.*) not in range (\\S+) to 9223372036854775807",
     "$1 の値 $2 は小さすぎます。$3 以上にしてください。"},
    {"(\\S+): (.*) not in \\{(.*)\\}", "$1 の値 $2 は使えません。$3 のどれかにしてください。"},
    {"(\\S+): Value (.*) not in range (\\S+) to (\\S+)",
     "$1 の値 $2 は範囲外です。$3 から $4 までにしてください。"},
    {"Could not convert: (\\S+) = (.*)", "$1 の値 $2 は数ではありません。"},
    {"The value (.*) is not an allowed value for (\\S+)", "$2 の値 $1 は使えません。"},
    {"(\\S+): Directory does not exist: (.*)", "$1 のフォルダ $2 がありません。"},
    {"(\\S+): File does not exist: (.*)", "$1 のファイル $2 がありません。"},
    {"A subcommand is required", "コマンドがないか、知らないコマンドです。"},
    {"(\\S+) is required", "$1 がありません。"},
    {"(\\S+) excludes (\\S+)", "$1 と $2 は一緒に使えません。"},
    {"(\\S+) requires (\\S+)", "$1 には $2 も要ります。"},
};

constexpr char kHelpHint[] = "使い方は --help で表示します。";

}  // namespace

std::string OptionErrorMessage(const std::string& what) {
  for (const Translation& translation : kTranslations) {
    const std::regex english(translation.english);
    if (std::regex_match(what, english)) {
      // The pattern has matched the whole text, so the replacement leaves no English around it.
      return std::regex_replace(what, english, translation.japanese) + "\n" + kHelpHint + "\n";
    }
  }
  return what + "\n" + kHelpHint + "\n";
}

void UseJapaneseOptionErrors(CLI::App* app) {
  app->failure_message(
      [](const CLI::App*, const CLI::Error& error) { return OptionErrorMessage(error.what()); });
}

}  // namespace kanaboshi::cli
