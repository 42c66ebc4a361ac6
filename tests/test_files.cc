/*
 * Provides a temporary folder for tests and writes out the bytes of rating and round lines by
 * hand, without calling any format code. Team turns a UTF-8 name into the fixed-width field that
 * RatingLine and MatchLine build on, and RoundLines strings header, matches and prizes together.
 * Lines end in CR LF, so their lengths include those two bytes.
 */
#include "tests/test_files.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "data/shift_jis.h"

namespace kanaboshi::testing {

const std::array<std::string_view, 28> kTeamsUtf8 = {
    "鹿島", "横浜Ｍ", "柏",   "磐田", "Ｇ大阪", "Ｆ東京", "清水", "名古屋", "東京Ｖ", "広島",
    "神戸", "市原",   "札幌", "浦和", "京都",   "仙台",   "福岡", "Ｃ大阪", "川崎",   "大分",
    "大宮", "鳥栖",   "新潟", "湘南", "水戸",   "山形",   "甲府", "横浜Ｃ"};

ScratchDir::ScratchDir() {
  std::string templ = (std::filesystem::temp_directory_path() / "kanaboshi-test-XXXXXX").string();
  // The name is completed in place: mkdtemp puts its own characters where the six X stand and
  // creates the folder.
  if (mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = templ;
}

ScratchDir::~ScratchDir() {
  // Collects a failure instead of throwing, which a destructor must not do.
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
  // Stream-buffer iterators pass on each byte, white space included, so the result equals the
  // file.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool ScratchDir::Exists(const std::string& name) const {
  return std::filesystem::exists(path_ / name);
}

// Pads in steps of 2 bytes: "柏" has 2 and gets two full-width spaces, "鹿島" has 4 and gets one,
// "名古屋" has 6 and gets none. A longer name is not cut.
std::string Team(std::string_view utf8) {
  std::string name = Utf8ToSjis(utf8);
  while (name.size() < 6) name += "\x81\x40";
  return name;
}

// Neither number is padded here, so base and home must come to 4 bytes together for a line of 6 +
// 4 + 2 = 12.
std::string RatingLine(std::string_view team_utf8, std::string_view base, std::string_view home) {
  return Team(team_utf8) + std::string(base) + std::string(home) + "\r\n";
}

// Adds up to 2 + 3 + 2 + 8 + 2 = 17 bytes for rounds of up to three digits.
std::string HeaderLine(int round) {
  char number[8];
  std::snprintf(number, sizeof number, "%3d", round);
  return "\x91\xE6" + std::string(number) + "\x89\xF1" + std::string(8, ' ') + "\r\n";
}

std::string MatchLine(const TestMatch& match) {
  return Team(match.home_utf8) + " " + Team(match.away_utf8) + " " + match.result + "\r\n";
}

std::string PrizeLine(int prize_class, std::string_view amount) {
  // "10000" gets 4 spaces in front. An amount of more than 9 bytes gets none and makes the line
  // longer than 17.
  std::string field(9 - std::min<size_t>(9, amount.size()), ' ');
  field += amount;
  return std::to_string(prize_class) + "\x93\x99 " + field + "  \r\n";
}

std::string RoundLines(int round, const std::vector<TestMatch>& matches, int first, int second,
                       int third) {
  std::string lines = HeaderLine(round);
  // The list must not be empty, since its size is the divisor.
  for (size_t k = 0; k < 13; ++k) lines += MatchLine(matches[k % matches.size()]);
  lines += PrizeLine(1, std::to_string(first));
  lines += PrizeLine(2, std::to_string(second));
  lines += PrizeLine(3, std::to_string(third));
  return lines;
}

}  // namespace kanaboshi::testing
