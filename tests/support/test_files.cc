/*
 * Gives tests a private temporary folder and builds the Shift-JIS lines they write into it. Team
 * names pass from UTF-8 through Team, and the rating, header, match and prize lines come from the
 * data library's format functions, so the fixtures share their layout with that code. RoundLines
 * joins single lines into one round, ready for ScratchDir::Write. The folder lives exactly as long
 * as its ScratchDir object.
 */
#include "tests/support/test_files.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "data/format/rating_format.h"
#include "data/format/round_card_format.h"
#include "data/format/team_name.h"
#include "data/text/shift_jis.h"

namespace kanaboshi::test_support {

const std::array<std::string_view, 28> kTeamsUtf8 = {
    "鹿島", "横浜Ｍ", "柏",   "磐田", "Ｇ大阪", "Ｆ東京", "清水", "名古屋", "東京Ｖ", "広島",
    "神戸", "市原",   "札幌", "浦和", "京都",   "仙台",   "福岡", "Ｃ大阪", "川崎",   "大分",
    "大宮", "鳥栖",   "新潟", "湘南", "水戸",   "山形",   "甲府", "横浜Ｃ"};

ScratchDir::ScratchDir() {
  std::string templ = (std::filesystem::temp_directory_path() / "kanaboshi-test-XXXXXX").string();
  // mkdtemp overwrites the six X in place, so it needs a writable string, and path_ can be set
  // only after the call.
  if (mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = templ;
}

ScratchDir::~ScratchDir() {
  // The overload with an error code does not throw; an exception leaving a destructor would end
  // the test program.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path ScratchDir::Write(const std::string& name, std::string_view bytes) const {
  const std::filesystem::path file = path_ / name;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + name);
  return file;
}

std::string ScratchDir::Read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + name);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool ScratchDir::Exists(const std::string& name) const {
  return std::filesystem::exists(path_ / name);
}

void ScratchDir::CopyFrom(const std::filesystem::path& folder,
                          std::initializer_list<std::string_view> names) const {
  // An empty list copies the folder's regular files but does not descend into subfolders.
  // copy_file without options throws when the name already exists here.
  if (names.size() == 0) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.is_regular_file())
        std::filesystem::copy_file(entry.path(), path_ / entry.path().filename());
    }
    return;
  }
  for (const std::string_view name : names) std::filesystem::copy_file(folder / name, path_ / name);
}

std::string Team(std::string_view utf8) {
  const std::string sjis = Utf8ToSjis(utf8);
  // A name without a canonical form stays as its plain Shift-JIS bytes, so lines with unknown
  // teams can be built too.
  const std::optional<TeamName> name = CanonicalTeamName(sjis);
  return name ? std::string(*name) : sjis;
}

TeamName TeamNameOf(std::string_view utf8) { return TeamName(Team(utf8)); }

std::string RatingLine(std::string_view team_utf8, std::string_view base, std::string_view home) {
  return rating_format::FormatRatingLine(Team(team_utf8), base, home);
}

std::string HeaderLine(int round) { return round_card_format::FormatHeaderLine(round); }

std::string MatchLine(const TestMatch& match) {
  return round_card_format::FormatMatchLine(Team(match.home_utf8), Team(match.away_utf8),
                                            match.result);
}

std::string PrizeLine(int prize_class, std::string_view amount) {
  namespace f = round_card_format;
  // The amount is text, so that a test can also put non-numeric bytes in the field; the line is
  // therefore formatted with 0 first and its field exchanged afterwards.
  std::string line = f::FormatPrizeLine(prize_class, 0);
  const size_t kept = std::min(f::kPrizeBytes, amount.size());
  // The field first shrinks to its padding, then the text is inserted behind it, which keeps the
  // line's length. In a field of 9, "1000" leaves 5 spaces and adds 4 characters; a longer text
  // loses its end.
  line.replace(f::kPrizeOffset, f::kPrizeBytes, std::string(f::kPrizeBytes - kept, ' '));
  line.replace(f::kPrizeOffset + f::kPrizeBytes - kept, 0, amount.substr(0, kept));
  return line;
}

std::string RoundLines(int round, const std::vector<TestMatch>& matches, int first, int second,
                       int third) {
  std::string lines = HeaderLine(round);
  for (size_t k = 0; k < round_card_format::kMatches; ++k) {
    // Needs at least one match, as the index is taken modulo the size. Two matches alternate, and
    // the first also fills the 13th line.
    lines += MatchLine(matches[k % matches.size()]);
  }
  lines += round_card_format::FormatPrizeLine(1, first);
  lines += round_card_format::FormatPrizeLine(2, second);
  lines += round_card_format::FormatPrizeLine(3, third);
  return lines;
}

}  // namespace kanaboshi::test_support
