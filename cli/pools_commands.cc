/*
 * Edits one round's row of Pools.csv or lists its rows, each path driven by one shared
 * PoolsOptions that the parser fills before the returned callback runs. An edit parses the date
 * and yen texts into OptionValues, then the shares, and hands both to EditPoolsRound through
 * Apply, so a bad date or yen value ends the command before the shares or the row are touched. A
 * listing loads the rows, narrows them to one round if asked, and prints text or JSON. Messages
 * and row texts are put together in Shift_JIS and turned into UTF-8 as they are printed. An Error
 * thrown on either path ends in ReportError.
 */
#include "cli/pools_commands.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "data/csv/pasted_shares.h"
#include "data/csv/pools_edit.h"
#include "data/io/error.h"
#include "data/text/messages.h"
#include "data/text/shift_jis.h"
#include "data/text/shift_jis_format.h"

namespace kanaboshi::cli {
namespace {

namespace f = round_card_format;

// The fields of a row are optional texts so that RunSet can tell an option that was not given,
// which leaves its field alone, from one that was. They are parsed in RunSet and not by the option
// parser, which lets BadOption word the message.
struct PoolsOptions {
  std::string dir = ".";
  // 0 stands for no --round: RunShow then keeps the rows of all rounds. RunSet does not meet that
  // case, as its --round is required.
  int32_t round = 0;
  std::optional<std::string> date;
  std::optional<std::string> sales;
  std::optional<std::string> carryover;
  std::optional<std::string> cap;
  std::optional<std::string> shares;
  bool json = false;
};

// A value of the row read from an option; the message of a value it cannot
// read is printed when it is read.
struct OptionValues {
  // The outer optional says whether the option was given, the inner one is what goes into the row.
  // An empty outer leaves the row's field as it was, while a filled outer with an empty inner
  // would clear the field.
  std::optional<std::optional<CalendarDate>> date;
  std::optional<std::optional<int64_t>> sales;
  std::optional<std::optional<int64_t>> carryover;
  std::optional<std::optional<int64_t>> cap;
};

// The value arrives as UTF-8 while the message format is Shift_JIS, so the value is converted
// before formatting and the finished message is converted back. Returning the exit code lets
// callers report and leave in one statement.
int BadOption(const char* option, const std::string& value, const char* reason) {
  const std::string message = SjisFormat(messages::kPoolsBadOption, option,
                                         EscapeControls(Utf8ToSjis(value)).c_str(), reason);
  std::fprintf(stderr, "%s\n", SjisToUtf8(message).c_str());
  return kExitUsage;
}

// Reads the yen options into `values`; the exit code of the first that is
// not yen, or nothing.
std::optional<int> ReadYenOptions(const PoolsOptions& options, OptionValues* values) {
  // The entries hold references, so parsing writes straight into `values`. Their order decides
  // which mistake is reported: with both --sales and --cap unreadable, the message names --sales.
  const struct {
    const char* name;
    const std::optional<std::string>& text;
    std::optional<std::optional<int64_t>>& value;
  } yens[] = {{"--sales", options.sales, values->sales},
              {"--carryover", options.carryover, values->carryover},
              {"--cap", options.cap, values->cap}};
  for (const auto& yen : yens) {
    if (!yen.text) continue;
    // emplace() fills the outer optional with an empty inner one and gives the parser its address.
    // It must stay behind the test above: done for an option that was not given, it would make
    // Apply() clear that field.
    if (!ParsePoolsYen(*yen.text, &yen.value.emplace()))
      return BadOption(yen.name, *yen.text, messages::kPoolsBadYen);
  }
  return std::nullopt;
}

// The text of the shares file, or of standard input for "-", up to one byte
// past what the paste's reader takes. Throws the input/output error named
// after the file.
std::string ReadSharesText(const std::string& file) {
  // Stays unopened when the text comes from standard input.
  std::ifstream opened;
  if (file != "-") {
    opened.open(file, std::ios::binary);
    if (!opened) throw FileError(Utf8ToSjis(file), IoError(errno));
  }
  std::istream& in = file == "-" ? std::cin : opened;
  // The extra byte makes a text that is too long recognizable: one within the limit keeps its own
  // length, a longer one comes out at the limit plus one instead of looking like a text that just
  // fits.
  std::string text(kPastedSharesBytesMax + 1, '\0');
  // A text shorter than the buffer sets the fail and end-of-file bits, which is the normal case
  // here. That is why the test below asks for bad() and not for fail().
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad()) throw FileError(Utf8ToSjis(file), IoError(errno));
  // Cuts off the zero bytes that the read did not replace: a 200-byte file leaves 200 characters,
  // an empty one an empty text.
  text.resize(static_cast<size_t>(in.gcount()));
  return text;
}

// Writes just the fields that were given, which is how the rest of an existing row survives an
// edit. The shares are copied from the first match on.
void Apply(const OptionValues& values, const std::optional<PastedShares>& shares, PoolsRound* row) {
  if (values.date) row->date = *values.date;
  if (values.sales) row->sales = *values.sales;
  if (values.carryover) row->carryover = *values.carryover;
  if (values.cap) row->cap = *values.cap;
  if (shares) std::ranges::copy(*shares, row->shares.begin());
}

int RunSet(const PoolsOptions& options) {
  // --round by itself names a row but changes nothing in it, so it is refused as a usage mistake.
  if (!options.date && !options.sales && !options.carryover && !options.cap && !options.shares) {
    std::fprintf(stderr, "%s\n", SjisToUtf8(messages::kPoolsSetNothing).c_str());
    return kExitUsage;
  }
  OptionValues values;
  if (options.date && !ParsePoolsDate(*options.date, &values.date.emplace()))
    return BadOption("--date", *options.date, messages::kPoolsBadDate);
  if (const std::optional<int> exit = ReadYenOptions(options, &values)) return *exit;
  try {
    std::optional<PastedShares> shares;
    // Read and parsed before the edit begins, so shares that cannot be read or understood leave
    // the row as it was.
    if (options.shares) shares = ParsePastedShares(ReadSharesText(*options.shares));
    EditPoolsRound(options.dir, options.round,
                   [&](PoolsRound* row) { Apply(values, shares, row); });
    return kExitOk;
  } catch (const Error& e) {
    return ReportError(e.message());
  }
}

// `none` is returned as it stands, without the yen format around it, so each caller chooses its
// own words for a missing amount.
std::string YenText(const std::optional<int64_t>& yen, const char* none) {
  if (!yen) return none;
  return SjisFormat(messages::kPoolsShowYen, std::to_string(*yen).c_str());
}

// The missing fields read differently: no date or sales shows as unknown, no carryover as 0 yen,
// and no cap as having no cap. The result is Shift_JIS.
std::string RoundText(const PoolsRound& row) {
  const std::string date = row.date ? row.date->Format() : messages::kPoolsShowUnknown;
  std::string text =
      SjisFormat(messages::kPoolsShowRound, static_cast<int>(row.round), date.c_str(),
                 YenText(row.sales, messages::kPoolsShowUnknown).c_str(),
                 YenText(row.carryover.value_or(0), "").c_str(),
                 YenText(row.cap, messages::kPoolsShowNoCap).c_str()) +
      "\n";
  // One line replaces the table when no match has shares. As soon as one match has them, each
  // match gets its line, and those without show the unknown text three times.
  if (std::ranges::none_of(row.shares, [](const auto& shares) { return shares.has_value(); }))
    return text + messages::kPoolsShowNoShares + "\n";
  for (size_t match = 0; match < row.shares.size(); ++match) {
    const std::optional<MatchShares>& shares = row.shares[match];
    const auto share = [&](size_t k) {
      return shares ? ShareText((*shares)[k]) : std::string(messages::kPoolsShowUnknown);
    };
    text += SjisFormat(messages::kPoolsShowMatch, match + 1, share(0).c_str(), share(1).c_str(),
                       share(2).c_str()) +
            "\n";
  }
  return text;
}

nlohmann::ordered_json OptionalJson(const std::optional<int64_t>& value) {
  return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

// Fields without a value are written as null and not left out, so the keys are the same for each
// round. A missing carryover is null here, although RoundText prints it as 0 yen.
nlohmann::ordered_json RoundJson(const PoolsRound& row) {
  nlohmann::ordered_json shares = nlohmann::ordered_json::array();
  for (const std::optional<MatchShares>& match : row.shares) {
    if (!match) {
      shares.push_back(nullptr);
      continue;
    }
    nlohmann::ordered_json three = nlohmann::ordered_json::array();
    // Shares are held as hundredths of a percent: 4523 becomes 45.23. Dividing by 100.0 and not by
    // 100 keeps the decimals.
    for (const int32_t share : *match) three.push_back(share / 100.0);
    shares.push_back(std::move(three));
  }
  return {{"round", row.round},
          {"date", row.date ? nlohmann::ordered_json(row.date->Format()) : nullptr},
          {"sales", OptionalJson(row.sales)},
          {"carryover", OptionalJson(row.carryover)},
          {"cap", OptionalJson(row.cap)},
          {"shares", std::move(shares)}};
}

int RunShow(const PoolsOptions& options) {
  try {
    std::vector<PoolsRound> rows = LoadPoolsRounds(options.dir);
    if (options.round != 0) {
      std::erase_if(rows, [&](const PoolsRound& row) { return row.round != options.round; });
      // A round asked for by number must have a row. Without --round an empty list is no error:
      // the text form prints nothing and the JSON form an empty "rounds" array.
      if (rows.empty())
        throw Error(SjisFormat(messages::kPoolsNoRow, static_cast<int>(options.round)));
    }
    if (options.json) {
      nlohmann::ordered_json list = nlohmann::ordered_json::array();
      for (const PoolsRound& row : rows) list.push_back(RoundJson(row));
      std::cout << nlohmann::ordered_json{{"rounds", std::move(list)}}.dump() << "\n";
    } else {
      for (const PoolsRound& row : rows) std::cout << SjisToUtf8(RoundText(row));
    }
    return kExitOk;
  } catch (const Error& e) {
    return ReportError(e.message());
  }
}

// An empty string means accepted. "-" has to pass before ExistingFile, which would look for a file
// of that name.
const CLI::Validator kSharesFile(
    [](std::string& text) -> std::string { return text == "-" ? "" : CLI::ExistingFile(text); },
    "FILE|-");

}  // namespace

// The parser keeps references into `options`, so the callback holds the shared pointer to keep
// them valid after this function returns. `set` and `show` bind --dir and --round to the same
// fields, which works because one run takes just one of them.
Command AddPoolsCommand(CLI::App* app) {
  auto options = std::make_shared<PoolsOptions>();
  CLI::App* pools =
      app->add_subcommand("pools", "Set or show a round's date, sales and vote shares (Pools.csv)");
  pools->require_subcommand(1);

  CLI::App* set = pools->add_subcommand(
      "set", "Set a round's row of Pools.csv, adding it in round order; fields not given stay");
  AddDirOption(set, &options->dir);
  set->add_option("--round", options->round, "The round's number (on Toto.dat)")
      ->required()
      ->check(CLI::Range(f::kFirstRound, f::kLastRound));
  set->add_option("--date", options->date, "YYYY-MM-DD: the day of the round's first match");
  set->add_option("--sales", options->sales, "The round's sales in yen");
  set->add_option("--carryover", options->carryover, "Yen carried into the first prize");
  set->add_option("--cap", options->cap, "The most one first-prize line is paid, in yen");
  set->add_option("--shares", options->shares,
                  "13 lines of the vote shares of 1, 0, 2 in percent, as copied from the vote "
                  "table (- reads standard input)")
      ->check(kSharesFile);

  CLI::App* show = pools->add_subcommand("show", "Print the rows of Pools.csv, all or one round's");
  AddDirOption(show, &options->dir);
  show->add_option("--round", options->round, "Only this round")
      ->check(CLI::Range(f::kFirstRound, f::kLastRound));
  show->add_flag("--json", options->json, "Print one JSON object");

  // Exactly one subcommand is required above, so when `set` was not parsed it was `show`.
  return {pools, [options, set] { return set->parsed() ? RunSet(*options) : RunShow(*options); }};
}

}  // namespace kanaboshi::cli
