// Fixtures for the core's tests: a scratch folder and builders for the bytes
// of the two line files.
#ifndef KANABOSHI_TESTS_SUPPORT_TEST_FILES_H_
#define KANABOSHI_TESTS_SUPPORT_TEST_FILES_H_

#include <array>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "data/format/team_name.h"

namespace kanaboshi::test_support {

// A fresh folder under the system's temporary folder, removed at the end.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path Write(const std::string& name, std::string_view bytes) const;
  std::string Read(const std::string& name) const;  // the file's bytes
  bool Exists(const std::string& name) const;
  // Copies the files `names` of `folder` here; every file of it without
  // names.
  void CopyFrom(const std::filesystem::path& folder,
                std::initializer_list<std::string_view> names = {}) const;

 private:
  std::filesystem::path path_;
};

// A TeamName from UTF-8: Shift-JIS, filled up with full-width spaces to 6 bytes.
std::string Team(std::string_view utf8);

// Team as a TeamName, for the names of a table or a card made in code.
TeamName TeamNameOf(std::string_view utf8);

// One 12-byte line of the ratings file.
std::string RatingLine(std::string_view team_utf8, std::string_view base, std::string_view home);

struct TestMatch {
  std::string home_utf8;
  std::string away_utf8;
  char result;  // '1', '0', '2' or '-'
};

// One 17-byte header line "第%3d回".
std::string HeaderLine(int round);
// One 17-byte match line.
std::string MatchLine(const TestMatch& match);
// One 17-byte prize line for class 1, 2 or 3, the amount right-aligned in 9.
std::string PrizeLine(int prize_class, std::string_view amount);

// A whole round: header, 13 matches (`matches` repeated cyclically if
// shorter), prize lines; kRoundLines lines in all.
inline constexpr size_t kRoundLines = 1 + 13 + 3;
std::string RoundLines(int round, const std::vector<TestMatch>& matches, int first = 1000000,
                       int second = 10000, int third = 1000);

// Every one of the 28 pick-list teams, as UTF-8 without filling.
extern const std::array<std::string_view, 28> kTeamsUtf8;

}  // namespace kanaboshi::test_support

#endif  // KANABOSHI_TESTS_SUPPORT_TEST_FILES_H_
