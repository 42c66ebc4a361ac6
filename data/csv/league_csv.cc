/*
 * Reads the league and alias files into tables, merges one league table into another and writes
 * the result back. A shared reader finds columns by name and decides what a refusal does: it is
 * thrown, or collected while the read goes on. Team names are matched to the teams on file as each
 * row is read, so duplicate checks and merges compare matched names, not spellings. Adding matches
 * needs its steps in order: lock, names, old table, merge, commit; nothing is written until all
 * the reading has succeeded.
 */
#include "data/csv/league_csv.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

#include "data/csv/csv_writer.h"
#include "data/format/rating_format.h"
#include "data/format/rating_table.h"
#include "data/format/team_name.h"
#include "data/io/error.h"
#include "data/store/journaled_change.h"
#include "data/text/messages.h"
#include "data/text/shift_jis.h"
#include "data/text/shift_jis_format.h"
#include "data/text/shift_jis_width.h"

namespace kanaboshi {
namespace {

const std::vector<std::string_view> kLeagueColumns = {"date", "home", "away", "home_goals",
                                                      "away_goals"};
const std::vector<std::string_view> kAliasColumns = {"alias", "team"};

// A file whose columns are found by their names, read a row at a time.
class NamedCsv {
 public:
  NamedCsv(const std::filesystem::path& path, const std::vector<std::string_view>& wanted,
           CsvRefusals* refusals)
      : reader_(path, path.filename().string()), refusals_(refusals) {
    const std::vector<std::string>& header = reader_.ReadNamedHeader();
    header_ = header;
    for (std::string_view name : wanted) {
      const auto found = std::find(header.begin(), header.end(), name);
      if (found == header.end()) {
        // Thrown even when refusals are collected: without the column no row can be read.
        throw CsvRowError(reader_.name(), reader_.header_row(),
                          SjisFormat(messages::kLeagueNoColumn, std::string(name).c_str()));
      }
      places_.push_back(static_cast<size_t>(found - header.begin()));
    }
  }

  // The next row with one field a column; rows that are not are refused.
  bool Next() {
    // A row with a wrong field count is refused and skipped; an error from the reader itself
    // arises outside the try and ends the read.
    while (reader_.Next(&row_)) {
      try {
        ExpectCsvFields(reader_, row_, {header_.begin(), header_.end()});
        return true;
      } catch (const CsvPlaceError& e) {
        Refuse(e);
      }
    }
    return false;
  }

  // The field of the `wanted` column `column`.
  const std::string& Field(size_t column) const { return row_.fields[places_[column]]; }
  const CsvRow& row() const { return row_; }
  const std::vector<std::string>& header() const { return header_; }
  bool IsWanted(size_t place) const {
    return std::find(places_.begin(), places_.end(), place) != places_.end();
  }

  CsvPlaceError FieldError(size_t column, std::string_view reason) const {
    return CsvFieldError(reader_.name(), row_.number, places_[column] + 1, header_[places_[column]],
                         reason);
  }

  // Throws `error` without a list of refusals, else adds it there.
  void Refuse(const CsvPlaceError& error) const {
    // Callers do this inside their catch blocks, so the throw leaves their row loops too.
    if (!refusals_) throw error;
    refusals_->push_back(error);
  }

 private:
  CsvReader reader_;
  CsvRefusals* refusals_;
  std::vector<std::string> header_;
  std::vector<size_t> places_;  // of each wanted column in the header
  CsvRow row_;
};

std::string NameField(const NamedCsv& csv, size_t column) {
  std::variant<std::string, const char*> name = LeagueName(CsvTextValue(csv.Field(column)));
  if (const char** reason = std::get_if<const char*>(&name)) throw csv.FieldError(column, *reason);
  return std::get<std::string>(std::move(name));
}

// Goals 0-99: one or two digits.
std::optional<int> GoalsField(const NamedCsv& csv, size_t column) {
  const std::string& text = csv.Field(column);
  if (text.empty()) return std::nullopt;
  // The length test keeps stoi in range: "07" gives 7, while "100" and "-1" are refused.
  if (text.size() > 2 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    throw csv.FieldError(column, messages::kLeagueGoals);
  return std::stoi(text);
}

// A row's match, names matched; throws its first refusal.
LeagueMatch MatchRow(const NamedCsv& csv, std::span<const std::string> filed,
                     const TeamAliases& aliases) {
  LeagueMatch match;
  const std::optional<CalendarDate> date = CalendarDate::Parse(csv.Field(0));
  if (!date) throw csv.FieldError(0, messages::kLeagueDate);
  match.date = *date;
  match.home = NameField(csv, 1);
  match.away = NameField(csv, 2);
  for (std::string* name : {&match.home, &match.away}) {
    if (std::optional<std::string> team = MatchTeamName(*name, filed, aliases))
      *name = std::move(*team);
  }
  match.home_goals = GoalsField(csv, 3);
  match.away_goals = GoalsField(csv, 4);
  // The error is placed at the empty side: with home goals 2 and no away goals it points to
  // away_goals.
  if (match.home_goals.has_value() != match.away_goals.has_value())
    throw csv.FieldError(match.home_goals ? 4 : 3, messages::kLeagueOneScore);
  // Runs over the header in the order ReadLeagueCsv uses for extra_columns, so extra[i] belongs to
  // extra_columns[i].
  for (size_t place = 0; place < csv.header().size(); ++place) {
    if (!csv.IsWanted(place)) match.extra.push_back(csv.row().fields[place]);
  }
  match.row = csv.row().number;
  return match;
}

using FixtureKey = std::tuple<CalendarDate, std::string, std::string>;

// Names are in their matched form here, so two rows that spell one team differently, say by its
// alias, still share a key.
FixtureKey KeyOf(const LeagueMatch& match) { return {match.date, match.home, match.away}; }

std::string NameText(std::string_view sjis) { return CsvTextField(SjisToUtf8(TeamNameText(sjis))); }

}  // namespace

// Trims after the conversion, on the Shift-JIS bytes, so the test for an empty name also catches
// one of spaces alone. Unlike TeamNameFromCsv it sets no length limit: a name too long for a
// TeamName still passes.
std::variant<std::string, const char*> LeagueName(std::string_view text) {
  if (std::any_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; }))
    return messages::kCsvTeamNameControl;
  const std::optional<std::string> sjis = Utf8ToSjisStrict(text);
  if (!sjis) return messages::kCsvNoSjisForm;
  const std::string_view trimmed = TrimSpaces(*sjis);
  if (trimmed.empty()) return messages::kCsvTeamNameEmpty;
  return std::string(trimmed);
}

std::vector<std::string> FiledTeams(const std::filesystem::path& folder) {
  std::vector<std::string> filed;
  const RatingTable table = NamingFile(
      rating_format::kFileName, [&] { return LoadRatingTable(folder / rating_format::kFileName); });
  for (const TeamRating& rating : table) {
    if (!rating.name.empty()) filed.emplace_back(rating.name);
  }
  return filed;
}

TeamAliases ReadAliasesCsv(const std::filesystem::path& path, std::span<const std::string> filed,
                           CsvRefusals* refusals) {
  NamedCsv csv(path, kAliasColumns, refusals);
  TeamAliases aliases;
  std::map<std::string, size_t> rows;  // of each alias, folded
  while (csv.Next()) {
    try {
      const std::string alias = NameField(csv, 0);
      const std::string team_text = NameField(csv, 1);
      const std::optional<std::string> team = FiledTeamName(team_text, filed);
      if (!team) throw csv.FieldError(1, messages::kAliasTeamUnknown);
      // Add fails when the alias already stands for another team; a row that repeats both alias
      // and team passes.
      if (!aliases.Add(alias, *team)) {
        throw csv.FieldError(
            0, SjisFormat(messages::kAliasTwice, rows.find(FoldTeamName(alias))->second));
      }
      rows.try_emplace(FoldTeamName(alias), csv.row().number);
    } catch (const CsvPlaceError& e) {
      csv.Refuse(e);
    }
  }
  return aliases;
}

TeamAliases FolderAliases(const std::filesystem::path& folder, std::span<const std::string> filed) {
  const std::filesystem::path path = folder / kAliasesFile;
  if (!std::filesystem::exists(path)) return {};
  // Passing a list, even one that is dropped, is what lets the good rows through: without it the
  // first refusal would throw and no alias would be left.
  CsvRefusals ignored;
  try {
    return ReadAliasesCsv(path, filed, &ignored);
  } catch (const Error&) {
    return {};
  }
}

LeagueTable ReadLeagueCsv(const std::filesystem::path& path, std::span<const std::string> filed,
                          const TeamAliases& aliases, CsvRefusals* refusals) {
  NamedCsv csv(path, kLeagueColumns, refusals);
  LeagueTable table;
  for (size_t place = 0; place < csv.header().size(); ++place) {
    if (!csv.IsWanted(place)) table.extra_columns.push_back(csv.header()[place]);
  }
  std::map<FixtureKey, size_t> rows;  // of each fixture
  while (csv.Next()) {
    try {
      LeagueMatch match = MatchRow(csv, filed, aliases);
      const auto [earlier, first] = rows.try_emplace(KeyOf(match), match.row);
      // The first of two equal fixtures stays in the table; the later row is refused, and its
      // message gives the earlier row.
      if (!first) {
        throw CsvRowError(path.filename().string(), match.row,
                          SjisFormat(messages::kLeagueRowTwice, earlier->second));
      }
      table.matches.push_back(std::move(match));
    } catch (const CsvPlaceError& e) {
      csv.Refuse(e);
    }
  }
  return table;
}

std::string LeagueCsvText(const LeagueTable& table) {
  std::vector<const LeagueMatch*> order;
  for (const LeagueMatch& match : table.matches) order.push_back(&match);
  std::stable_sort(order.begin(), order.end(),
                   [](const LeagueMatch* a, const LeagueMatch* b) { return a->date < b->date; });
  CsvText text;
  std::vector<std::string> fields(kLeagueColumns.begin(), kLeagueColumns.end());
  for (const std::string& column : table.extra_columns) fields.push_back(CsvField(column));
  const auto row = [&text](const std::vector<std::string>& row_fields) {
    const std::vector<std::string_view> views(row_fields.begin(), row_fields.end());
    text.Row(views);
  };
  row(fields);
  for (const LeagueMatch* match : order) {
    const auto goals = [](const std::optional<int>& value) {
      return value ? std::to_string(*value) : std::string();
    };
    fields = {match->date.Format(), NameText(match->home), NameText(match->away),
              goals(match->home_goals), goals(match->away_goals)};
    // These fields were never passed through CsvTextValue, so a leading "'" is still in them;
    // CsvTextField would add another at each rewrite.
    for (size_t column = 0; column < table.extra_columns.size(); ++column) {
      // A match with fewer further fields than the table has columns is filled up with empty ones,
      // to keep the header's width.
      fields.push_back(column < match->extra.size() ? CsvField(match->extra[column]) : "");
    }
    row(fields);
  }
  return std::move(text).Take();
}

// Each match of `from` needs one `extra` field for each of its further columns, as ReadLeagueCsv
// gives it, since the fields are moved out by index.
LeagueMerge MergeLeague(LeagueTable from, LeagueTable* table) {
  // Where each column of `from` goes among the table's further columns.
  std::vector<size_t> places;
  // Columns are paired by name: if the table has venue and `from` has referee and venue, the table
  // ends up with venue, referee and `places` holds 1, 0.
  for (const std::string& column : from.extra_columns) {
    auto found = std::find(table->extra_columns.begin(), table->extra_columns.end(), column);
    if (found == table->extra_columns.end())
      found = table->extra_columns.insert(table->extra_columns.end(), column);
    places.push_back(static_cast<size_t>(found - table->extra_columns.begin()));
  }
  // Holds indexes, not pointers, since adding a match can move the vector's elements.
  std::map<FixtureKey, size_t> index;
  for (size_t i = 0; i < table->matches.size(); ++i) index.emplace(KeyOf(table->matches[i]), i);
  LeagueMerge merge;
  for (LeagueMatch& match : from.matches) {
    const auto found = index.find(KeyOf(match));
    LeagueMatch* kept;
    if (found == index.end()) {
      // Entered before the match is appended, while size() is still the index it will get. A
      // second match of `from` with this key then replaces the first and counts as replaced.
      index.emplace(KeyOf(match), table->matches.size());
      kept = &table->matches.emplace_back();
      kept->date = match.date;
      kept->home = match.home;
      kept->away = match.away;
      ++merge.added;
    } else {
      kept = &table->matches[found->second];
      ++merge.replaced;
    }
    kept->home_goals = match.home_goals;
    kept->away_goals = match.away_goals;
    // The match no longer stands as its old row had it, so that row number would mislead.
    kept->row = 0;
    // Sized before the fields go in by place; columns that `from` lacks keep the old match's
    // fields.
    kept->extra.resize(table->extra_columns.size());
    for (size_t column = 0; column < places.size(); ++column)
      kept->extra[places[column]] = std::move(match.extra[column]);
  }
  // Matches that `from` did not touch need empty fields for the columns it brought.
  for (LeagueMatch& match : table->matches) match.extra.resize(table->extra_columns.size());
  return merge;
}

LeagueTable LoadLeague(const DataFolderLock& lock) {
  const std::filesystem::path path = lock.folder() / kLeagueFile;
  if (!std::filesystem::exists(path)) return {};
  const std::vector<std::string> filed = FiledTeams(lock.folder());
  return ReadLeagueCsv(path, filed, FolderAliases(lock.folder(), filed));
}

// Unlike LoadLeague, a refused alias row throws: leaving it out could put a name in League.csv as
// written, and the merge would miss the fixture it should replace.
LeagueNames ReadLeagueNames(const std::filesystem::path& folder) {
  LeagueNames names;
  names.filed = FiledTeams(folder);
  if (std::filesystem::exists(folder / kAliasesFile))
    names.aliases = ReadAliasesCsv(folder / kAliasesFile, names.filed);
  return names;
}

LeagueTable ReadLeagueToMerge(const std::filesystem::path& folder, const LeagueNames& names) {
  if (!std::filesystem::exists(folder / kLeagueFile)) return {};
  return ReadLeagueCsv(folder / kLeagueFile, names.filed, names.aliases);
}

void CommitLeague(const DataFolderLock& lock, const LeagueTable& table) {
  DataChange change(lock, messages::kChangeLeagueAdd);
  change.NewVersion(kLeagueFile).Append(LeagueCsvText(table));
  change.Commit();
}

LeagueMerge AddLeagueMatches(const std::filesystem::path& folder,
                             const std::filesystem::path& from) {
  // Held from the first read to the commit, so no other holder of the lock can change League.csv
  // in between and have its change overwritten.
  const auto lock = LockForChange(folder);
  const LeagueNames names = ReadLeagueNames(folder);
  LeagueTable table = ReadLeagueToMerge(folder, names);
  // Both files are matched through the same names; otherwise one fixture could get two keys and be
  // added twice.
  const LeagueMerge merge = MergeLeague(ReadLeagueCsv(from, names.filed, names.aliases), &table);
  CommitLeague(*lock, table);
  return merge;
}

}  // namespace kanaboshi
