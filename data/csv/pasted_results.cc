/*
 * Reads match results out of pasted text and merges them into the league table on file. Each line
 * is first brought to half-width forms, then split into names and goals, and its names are matched
 * to the teams on file. Parsing keeps a name without a team and marks it unknown, so a caller can
 * list such names; the path that writes refuses them before anything is merged. Reading, merging
 * and committing run under one lock.
 */
#include "data/csv/pasted_results.h"

#include <algorithm>
#include <map>
#include <regex>
#include <utility>

#include "data/format/team_match.h"
#include "data/io/error.h"
#include "data/store/journaled_change.h"
#include "data/text/messages.h"
#include "data/text/shift_jis_format.h"

namespace kanaboshi {
namespace {

// The full-width forms that a results page may print, and their half-width
// ones.
const std::pair<std::string_view, char> kWideForms[] = {
    {"\xE3\x80\x80", ' '},  // ideographic space
    {"\xEF\xBC\x8D", '-'},  // fullwidth hyphen-minus
    {"\xE2\x88\x92", '-'},  // minus sign
    {"\xE2\x80\x93", '-'},  // en dash
};

// Works on bytes: a listed form or a full-width digit is replaced as a whole, and any other byte
// is copied as it is. In valid UTF-8 no form can match from the middle of another character, so
// names come through unharmed.
std::string HalfWidth(std::string_view line) {
  std::string plain;
  while (!line.empty()) {
    const auto wide = std::ranges::find_if(
        kWideForms, [&](const auto& form) { return line.starts_with(form.first); });
    if (wide != std::end(kWideForms)) {
      plain += wide->second;
      line.remove_prefix(wide->first.size());
    } else if (line.starts_with("\xEF\xBC") && line.size() >= 3 &&
               static_cast<unsigned char>(line[2]) >= 0x90 &&
               static_cast<unsigned char>(line[2]) <= 0x99) {
      // The ten digits differ in their last byte alone: EF BC 92 gives 0x92 - 0x90 = 2, hence '2'.
      plain += static_cast<char>('0' + (static_cast<unsigned char>(line[2]) - 0x90));
      line.remove_prefix(3);
    } else {
      plain += line.front();
      line.remove_prefix(1);
    }
  }
  return plain;
}

Error LineError(size_t line, std::string_view reason) {
  return Error(SjisFormat(messages::kResultsAt, line).append(reason));
}

// A line's four parts: home, its goals, the away side's goals, away.
struct LineParts {
  std::string home, home_goals, away_goals, away;
};

// Keeps empty fields, since the number of fields decides whether the line is accepted: two tabs in
// a row give an empty field between them, and a tab at the end gives an empty last one.
std::vector<std::string> TabFields(const std::string& line) {
  std::vector<std::string> fields;
  size_t begin = 0;
  while (true) {
    const size_t end = std::min(line.find('\t', begin), line.size());
    fields.push_back(line.substr(begin, end - begin));
    if (end == line.size()) return fields;
    begin = end + 1;
  }
}

// One tab anywhere settles the form: such a line needs exactly four fields and is not tried as the
// spaced form when it has more or fewer.
std::optional<LineParts> SplitLine(const std::string& line) {
  if (line.find('\t') != std::string::npos) {
    std::vector<std::string> fields = TabFields(line);
    if (fields.size() != 4) return std::nullopt;
    // The goals must be bare digits later on, so spaces that pad a table cell are cut here; a cell
    // of spaces becomes empty and is refused by Goals.
    for (std::string* goals : {&fields[1], &fields[2]}) {
      const size_t begin = goals->find_first_not_of(' ');
      *goals = begin == std::string::npos
                   ? std::string()
                   : goals->substr(begin, goals->find_last_not_of(' ') - begin + 1);
    }
    return LineParts{fields[0], fields[1], fields[2], fields[3]};
  }
  // The first score with spaces around it; the names on either side.
  static const std::regex spaced(R"(^(.+?) +([0-9]+) *- *([0-9]+) +(.+)$)");
  // The first group is lazy, so the earliest score wins: "A 2-1 B 3-0 C" gives home "A", 2, 1 and
  // away "B 3-0 C".
  std::smatch parts;
  if (!std::regex_match(line, parts, spaced)) return std::nullopt;
  return LineParts{parts[1], parts[2], parts[3], parts[4]};
}

// The bound of two digits also keeps std::stoi from throwing on overflow, and the digit test keeps
// out signs and spaces. "07" is taken as 7.
int Goals(const std::string& text, size_t line) {
  if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos)
    throw LineError(line, messages::kLeagueGoals);
  return std::stoi(text);
}

std::string Name(const std::string& text, size_t line) {
  std::variant<std::string, const char*> name = LeagueName(text);
  if (const char** reason = std::get_if<const char*>(&name)) throw LineError(line, *reason);
  return std::get<std::string>(std::move(name));
}

// Checks the form, then the home and away names, then the goals, so a line with several faults is
// reported by the first of these.
PastedResult LineResult(const std::string& line, size_t number, const CalendarDate& date,
                        std::span<const std::string> filed, const TeamAliases& aliases) {
  const std::optional<LineParts> parts = SplitLine(HalfWidth(line));
  if (!parts) throw LineError(number, messages::kResultsForm);
  PastedResult result;
  result.line = number;
  result.home_as_pasted = Name(parts->home, number);
  result.away_as_pasted = Name(parts->away, number);
  result.match.date = date;
  result.match.home_goals = Goals(parts->home_goals, number);
  result.match.away_goals = Goals(parts->away_goals, number);
  // A name without a team is no error here: it goes into the match as pasted, with its flag left
  // false.
  const auto match = [&](const std::string& name, bool* known) {
    std::optional<std::string> team = MatchTeamName(name, filed, aliases);
    *known = team.has_value();
    return team ? std::move(*team) : name;
  };
  result.match.home = match(result.home_as_pasted, &result.home_known);
  result.match.away = match(result.away_as_pasted, &result.away_known);
  return result;
}

}  // namespace

std::vector<PastedResult> ParsePastedResults(std::string_view text, const CalendarDate& date,
                                             std::span<const std::string> filed,
                                             const TeamAliases& aliases) {
  if (text.size() > kPastedResultsBytesMax)
    throw Error(SjisFormat(messages::kResultsTooLong, kPastedResultsBytesMax));
  std::vector<PastedResult> results;
  std::map<std::pair<std::string, std::string>, size_t> lines;  // of each home and away
  size_t number = 0;
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    std::string line(text.substr(0, end));
    // The last line may lack its line feed; `end` is then the size of the text, and removing end +
    // 1 characters would run past it.
    text.remove_prefix(std::min(end + 1, text.size()));
    // Blank lines count too, so that the numbers in messages agree with the text as pasted.
    ++number;
    if (line.ends_with('\r')) line.pop_back();
    // Tested on the half-width form, so that a line of ideographic spaces is blank as well.
    if (HalfWidth(line).find_first_not_of(" \t") == std::string::npos) continue;
    PastedResult result = LineResult(line, number, date, filed, aliases);
    // The key holds the matched names, so two spellings of one team clash as the same match, while
    // the return fixture with the sides swapped does not. An insertion that fails leaves the
    // earlier line number in place for the message.
    const auto [earlier, first] = lines.try_emplace({result.match.home, result.match.away}, number);
    if (!first) throw LineError(number, SjisFormat(messages::kResultsTwice, earlier->second));
    results.push_back(std::move(result));
  }
  if (results.empty()) throw Error(messages::kResultsNone);
  return results;
}

// The linear search keeps the names in the order pasted, and a team that occurs on both sides is
// still listed once.
std::vector<std::string> UnknownPastedNames(const std::vector<PastedResult>& results) {
  std::vector<std::string> names;
  const auto add = [&](const std::string& name, bool known) {
    if (!known && std::ranges::find(names, name) == names.end()) names.push_back(name);
  };
  for (const PastedResult& result : results) {
    add(result.home_as_pasted, result.home_known);
    add(result.away_as_pasted, result.away_known);
  }
  return names;
}

LeagueMerge AddPastedResults(const std::filesystem::path& folder, std::string_view text,
                             const CalendarDate& date) {
  // Taken before the reads and held until the commit is done, so that the table merged into is the
  // one read under this same lock.
  const auto lock = LockForChange(folder);
  const LeagueNames names = ReadLeagueNames(folder);
  LeagueTable table = ReadLeagueToMerge(folder, names);
  const std::vector<PastedResult> results =
      ParsePastedResults(text, date, names.filed, names.aliases);
  // Gathers every unknown name into one message, so that all of them can be put right at once. The
  // throw comes ahead of the merge and the commit.
  if (const std::vector<std::string> unknown = UnknownPastedNames(results); !unknown.empty()) {
    std::string list;
    for (const std::string& name : unknown) {
      if (!list.empty()) list += messages::kResultsNameJoint;
      list += SjisFormat(messages::kResultsUnknownName, name.c_str());
    }
    throw Error(SjisFormat(messages::kResultsUnknownTeams, list.c_str()));
  }
  LeagueTable pasted;
  for (const PastedResult& result : results) pasted.matches.push_back(result.match);
  const LeagueMerge merge = MergeLeague(std::move(pasted), &table);
  CommitLeague(*lock, table);
  return merge;
}

}  // namespace kanaboshi
