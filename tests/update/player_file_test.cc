/*
 * Checks the player file byte by byte: how one row becomes a record, and how storing a record
 * changes the file. A record has 40 bytes: page 2, lead 2, key 20, ninth and tenth cell 5 each,
 * four separators and CR LF. Records follow one another without gaps, and one end byte closes the
 * file. The store tests write a file, call StorePlayerRecord and compare all of it, mostly with
 * expectations built by BuildPlayerRecord, whose own layout is pinned by literal strings first.
 */
#include "update/player_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/io/error.h"
#include "gtest/gtest.h"
#include "tests/support/update_fixtures.h"

namespace kanaboshi {
namespace {

using update_testing::NumberedRows;
using update_testing::UpdateDir;

// Stands once, behind the last record, so a file of n records has 40 * n + 1 bytes.
constexpr char kEnd = '\x1A';
// "鈴木一郎", four full-width characters.
constexpr char kSuzukiIchiro[] = "\x97\xE9\x96\xD8\x88\xEA\x98\x59";

// Short values get spaces in front, as "Suzuki" gets 14 in its field of 20. Widths count bytes,
// not characters: the four full-width characters fill 8 bytes and get 12 spaces.
TEST(BuildPlayerRecordTest, LaysOutFieldsRightAlignedAndCutToWidth) {
  struct Case {
    int page_index;
    PlayerRow row;
    std::string record;
  } cases[] = {
      {3, {"7", "Suzuki", "180", "75"}, "03, 7,              Suzuki,  180/   75\r\n"},
      {16, {"12", "Sato", "", ""}, "16,12,                Sato,     /     \r\n"},
      {0,
       {"1", kSuzukiIchiro, "a", "b"},
       std::string("00, 1,            ") + kSuzukiIchiro + ",    a/    b\r\n"},
      // Too long: the first bytes up to the width stay.
      {27,
       {"123", "ABCDEFGHIJKLMNOPQRSTUVWXY", "123456", "abcdefg"},
       "27,12,ABCDEFGHIJKLMNOPQRST,12345/abcde\r\n"},
      // A full-width "１２" in a field of 2 bytes keeps its first character.
      {9,
       {"\x82\x50\x82\x51", "Ito", "x", "y"},
       "09,\x82\x50,                 Ito,    x/    y\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BuildPlayerRecord(c.page_index, c.row), c.record) << c.row.key_cell;
  }
}

TEST(BuildPlayerRecordTest, DoubleByteCutLeavesOutSplitCharacter) {
  // "a" and ten "あ": 21 bytes; the tenth "あ" would end past byte 20.
  std::string key = "a";
  for (int i = 0; i < 10; ++i) key += "\x82\xA0";
  // Nine characters and the "a" make 19 bytes. The byte that half of the tenth character would
  // fill becomes a space in front, so the field still has 20.
  std::string expected_key = " a";
  for (int i = 0; i < 9; ++i) expected_key += "\x82\xA0";
  // The key starts at byte 6, behind "01, 5,".
  EXPECT_EQ(BuildPlayerRecord(1, {"5", key, "1", "2"}).substr(6, 20), expected_key);
}

// Takes the key first because most cases vary only that, while PlayerRow itself begins with the
// lead cell.
PlayerRow Row(std::string key, std::string lead = "9") { return {lead, key, "170", "66"}; }

std::string Record(int page_index, const PlayerRow& row) {
  return BuildPlayerRecord(page_index, row);
}

// One scenario: the file's bytes at the start, the stores made in this order as page and row, and
// the bytes expected at the end.
struct StoreCase {
  const char* name;
  std::string before;
  std::vector<std::pair<int, PlayerRow>> stores;
  std::string after;
};

// The key alone decides between replacing and adding; the page does not count. A match is
// overwritten where it stands, so the order of the records stays, and a new key takes the place of
// the end byte, which moves behind it.
TEST(StorePlayerRecordTest, AddsBeforeEndByteOrReplacesInPlace) {
  const PlayerRow a = Row("Suzuki"), b = Row("Sato"), c = Row("Tanaka");
  // Same key as a but other values, so a replaced record differs visibly from the one before.
  const PlayerRow a2 = {"10", "Suzuki", "171", "70"};
  const PlayerRow blank = Row("");
  // Has 26 letters, of which the record keeps 20. The second store must still find it, so the
  // search has to allow for the cut.
  const std::string long_key = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const StoreCase cases[] = {
      {"empty file", "", {{0, a}}, Record(0, a) + kEnd},
      {"end byte only", std::string(1, kEnd), {{0, a}}, Record(0, a) + kEnd},
      {"added in order",
       "",
       {{0, a}, {1, b}, {2, c}},
       Record(0, a) + Record(1, b) + Record(2, c) + kEnd},
      {"replaced in place",
       Record(0, a) + Record(1, b) + kEnd,
       {{5, a2}},
       Record(5, a2) + Record(1, b) + kEnd},
      {"same key on two pages",
       "",
       {{3, a}, {1, b}, {20, a2}},
       Record(20, a2) + Record(1, b) + kEnd},
      {"keys are case-sensitive",
       Record(0, a) + kEnd,
       {{0, Row("suzuki")}},
       Record(0, a) + Record(0, Row("suzuki")) + kEnd},
      {"empty key matches the first blank key",
       Record(0, a) + Record(1, blank) + kEnd,
       {{2, {"3", "", "1", "2"}}},
       Record(0, a) + Record(2, {"3", "", "1", "2"}) + kEnd},
      {"key with blank bytes at its ends",
       Record(0, a) + kEnd,
       {{4, Row(" \tSuzuki\n")}},
       Record(4, Row(" \tSuzuki\n")) + kEnd},
      {"long key stored twice",
       "",
       {{0, Row(long_key)}, {1, Row(long_key, "123")}},
       Record(1, Row(long_key, "123")) + kEnd},
      {"whole records without end byte",
       Record(0, a) + Record(1, b),
       {{2, c}},
       Record(0, a) + Record(1, b) + Record(2, c) + kEnd},
      {"stray bytes after the records",
       Record(0, a) + "xyz",
       {{2, c}},
       Record(0, a) + Record(2, c) + kEnd},
  };
  // Each case gets a folder of its own, so no file carries over.
  for (const StoreCase& c : cases) {
    UpdateDir dir;
    dir.Write("Sensyu.dat", c.before);
    for (const auto& [page_index, row] : c.stores) {
      StorePlayerRecord(dir.path() / "Sensyu.dat", page_index, row);
    }
    EXPECT_EQ(dir.Read("Sensyu.dat"), c.after) << c.name;
  }
}

TEST(StorePlayerRecordTest, SearchReachesEveryBlockOfALongFile) {
  // The search reads 1,024 records at a time: keys at the edges of its
  // blocks, and ends of the file in each of them.
  const std::vector<PlayerRow> rows = NumberedRows(2100, "Key");
  std::vector<std::string> records;
  for (const PlayerRow& row : rows) records.push_back(Record(0, row));
  // The first `count` records as a file without its end byte.
  auto first = [&](size_t count) {
    std::string file;
    for (size_t i = 0; i < count; ++i) file += records[i];
    return file;
  };
  const std::string all = first(rows.size());
  std::vector<StoreCase> cases;
  // The first and last record of each of the three blocks.
  for (size_t index : {0, 1023, 1024, 2047, 2048, 2099}) {
    const PlayerRow changed = {"99", rows[index].key_cell, "1", "2"};
    std::string after = all + kEnd;
    // Record n starts at byte n * 40, so 1023 starts at 40,920; the new record has the same length
    // and shifts nothing.
    after.replace(index * 40, 40, Record(5, changed));
    cases.push_back({"key in place", all + kEnd, {{5, changed}}, after});
  }
  const PlayerRow added = Row("Newcomer");
  cases.push_back(
      {"new key behind three blocks", all + kEnd, {{5, added}}, all + Record(5, added) + kEnd});
  // The second block consists of 3 stray bytes only; the new record has to start at byte 40,960,
  // on top of them.
  cases.push_back({"stray bytes behind one block",
                   first(1024) + "xyz",
                   {{5, added}},
                   first(1024) + Record(5, added) + kEnd});
  // Here the file ends exactly on a block boundary, so the next read finds nothing at all.
  cases.push_back({"two blocks without end byte",
                   first(2048),
                   {{5, added}},
                   first(2048) + Record(5, added) + kEnd});
  for (const StoreCase& c : cases) {
    UpdateDir dir;
    dir.Write("Sensyu.dat", c.before);
    StorePlayerRecord(dir.path() / "Sensyu.dat", c.stores[0].first, c.stores[0].second);
    // EXPECT_TRUE: a failing EXPECT_EQ would print both 84 KB files.
    EXPECT_TRUE(dir.Read("Sensyu.dat") == c.after) << c.name << " " << c.stores[0].second.key_cell;
  }
}

TEST(StorePlayerRecordTest, EveryRecordKeepsItsLineEnd) {
  UpdateDir dir;
  dir.Write("Sensyu.dat", "");
  // Each field is awkward: too long, with line feeds inside, or, in the last one, nothing but
  // first bytes of double-byte characters, which must not swallow the CR that follows.
  const PlayerRow odd = {"1234", " \x82\xA0" + std::string(30, 'k') + "\n", "\n\n\n\n\n\n",
                         std::string(9, '\x82')};
  for (int round = 0; round < 3; ++round) StorePlayerRecord(dir.path() / "Sensyu.dat", 7, odd);
  const std::string file = dir.Read("Sensyu.dat");
  // One record and the end byte: the second and third store found the first one again in spite of
  // its odd key.
  ASSERT_EQ(file.size(), 41u);
  EXPECT_EQ(file.substr(38), "\r\n\x1A");
}

// Storing needs a file that exists; a failed call must not leave an empty one behind.
TEST(StorePlayerRecordTest, MissingFileIsNotCreated) {
  UpdateDir dir;
  try {
    StorePlayerRecord(dir.path() / "Sensyu.dat", 0, Row("Suzuki"));
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_EQ(error.message(), IoErrorMessage(kFileNotFound));
  }
  EXPECT_FALSE(dir.Exists("Sensyu.dat"));
}

TEST(StorePlayerRecordTest, FullDeviceGivesDiskFullError) {
  UpdateDir dir;
  std::error_code error_code;
  // Writing to /dev/full fails with "no space left", and the link gives it the player file's name.
  // Where the link or the device is not to be had, the test is skipped.
  std::filesystem::create_symlink("/dev/full", dir.path() / "Sensyu.dat", error_code);
  if (error_code || ::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no writable /dev/full";
  try {
    StorePlayerRecord(dir.path() / "Sensyu.dat", 0, Row("Suzuki"));
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_EQ(error.message(), IoErrorMessage(kDiskFull));
  }
}

TEST(StorePlayerRecordTest, ReadOnlyFileIsAccessDenied) {
  UpdateDir dir;
  const std::filesystem::path file = dir.path() / "Sensyu.dat";
  // Permission bits do not stop root, so root gets a link to a kernel file that cannot be written,
  // and other users a file without write permission.
  if (::geteuid() == 0) {
    // Root may write a file without write bits; nobody may write this one.
    const std::filesystem::path kernel_notes = "/sys/kernel/notes";
    if (!std::filesystem::exists(kernel_notes)) GTEST_SKIP() << "no " << kernel_notes;
    std::filesystem::create_symlink(kernel_notes, file);
  } else {
    dir.Write("Sensyu.dat", std::string(1, kEnd));
    ::chmod(file.c_str(), 0444);
  }
  // Read after the set-up, since the content differs between the two ways; the refused store must
  // leave it as it was.
  const std::string before = dir.Read("Sensyu.dat");
  try {
    StorePlayerRecord(file, 0, Row("Suzuki"));
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_EQ(error.message(), IoErrorMessage(kAccessDenied));
  }
  EXPECT_EQ(dir.Read("Sensyu.dat"), before);
}

}  // namespace
}  // namespace kanaboshi
