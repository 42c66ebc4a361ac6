/*
 * Checks the edits made to Toto.dat, a file of 17-byte lines: appending an undecided round, and
 * setting the marks and prizes of a round on file. A test fills a scratch directory using the line
 * builders of test_support, runs an edit and compares the file byte for byte with what the same
 * builders give. An edit that succeeds leaves the earlier bytes in Toto.dat.bak; Refusal() demands
 * that no such backup exists, so it can't follow a successful edit in the same test. The last test
 * covers the CSV reader that turns thirteen rows into a card's pairings.
 */
#include "data/store/round_card_edit.h"

#include <gtest/gtest.h>

#include "data/csv/pairings_csv.h"
#include "data/io/error.h"
#include "data/text/shift_jis.h"
#include "tests/support/child_process.h"
#include "tests/support/test_files.h"

namespace kanaboshi {
namespace {

using test_support::HeaderLine;
using test_support::kTeamsUtf8;
using test_support::MatchLine;
using test_support::PrizeLine;
using test_support::RatingLine;
using test_support::RoundLines;
using test_support::ScratchDir;
using test_support::Team;

// Teams 0 to 25 of the pick list: team 2k at home to team 2k+1 in match k.
RoundPairings Pairings() {
  RoundPairings pairings;
  // Slots 0 to 12 hold the home sides and 13 to 25 the away sides, so match k is slots k and 13 +
  // k: for k = 7, slots 7 and 20 get teams 14 and 15.
  for (size_t k = 0; k < 13; ++k) {
    pairings[k] = Utf8ToSjis(kTeamsUtf8[2 * k]);
    pairings[13 + k] = Utf8ToSjis(kTeamsUtf8[2 * k + 1]);
  }
  return pairings;
}

// The lines of round `n` with Pairings(), as AppendRound writes them.
std::string AppendedRound(int n) {
  // A new round has no results yet: '-' in its 13 match lines and 0 in its three prize lines.
  std::string lines = HeaderLine(n);
  for (size_t k = 0; k < 13; ++k) {
    lines += MatchLine({std::string(kTeamsUtf8[2 * k]), std::string(kTeamsUtf8[2 * k + 1]), '-'});
  }
  return lines + PrizeLine(1, "0") + PrizeLine(2, "0") + PrizeLine(3, "0");
}

// gtest builds a new fixture for each test, so none sees another's dir_. Toto.dat is left for the
// tests to write.
class RoundCardEditTest : public ::testing::Test {
 protected:
  // AppendRound refuses a team that the rating file lacks, so the whole pick list gets a line
  // here; without it even the good card of Pairings() would be refused.
  void SetUp() override {
    std::string ratings;
    for (std::string_view team : kTeamsUtf8) ratings += RatingLine(team, "30", "05");
    dir_.Write("Kanaboshi.dat", ratings);
  }
  // The message of a refusal; the file must stay as it was, without backup.
  std::string Refusal(const std::function<void()>& edit) {
    const std::string before = dir_.Read("Toto.dat");
    std::string message;
    try {
      edit();
      // FAIL would return without a value, which a function returning a string can't do. After
      // ADD_FAILURE the checks below still run and the message stays empty.
      ADD_FAILURE() << "no refusal";
    } catch (const Error& e) {
      message = SjisToUtf8(e.message());
    }
    EXPECT_EQ(dir_.Read("Toto.dat"), before);
    EXPECT_FALSE(dir_.Exists("Toto.dat.bak"));
    return message;
  }
  ScratchDir dir_;
};

// RoundLines repeats the list until 13 match lines are full, so one match makes a round. The same
// two teams 13 times would be refused as a new card, but may stand in rounds already on file.
const std::vector<test_support::TestMatch> kDecided = {{"鹿島", "横浜Ｍ", '1'}};

TEST_F(RoundCardEditTest, AppendsTheNextRoundInTheCanonicalLayout) {
  const std::string old = RoundLines(32, kDecided) + RoundLines(33, kDecided);
  dir_.Write("Toto.dat", old);
  EXPECT_EQ(AppendRound(dir_.path(), Pairings()), 34);
  EXPECT_EQ(dir_.Read("Toto.dat"), old + AppendedRound(34));
  EXPECT_EQ(dir_.Read("Toto.dat.bak"), old);

  // With no header to count on from, numbering starts at 32.
  dir_.Write("Toto.dat", "");
  EXPECT_EQ(AppendRound(dir_.path(), Pairings()), 32);
  EXPECT_EQ(dir_.Read("Toto.dat"), AppendedRound(32));

  // The last header on file counts, whatever stands before it.
  dir_.Write("Toto.dat", HeaderLine(40) + HeaderLine(35));
  // After 40 and then 35 the next round is 36, not 41, and a bare header without match lines is
  // enough. NextRoundToAppend only works out the number, so the file is compared before the real
  // append.
  EXPECT_EQ(NextRoundToAppend(dir_.path(), Pairings()), 36);
  EXPECT_EQ(dir_.Read("Toto.dat"), HeaderLine(40) + HeaderLine(35));
  EXPECT_EQ(AppendRound(dir_.path(), Pairings()), 36);
}

TEST_F(RoundCardEditTest, FindsTheLastRoundWithTheSameCard) {
  dir_.Write("Toto.dat", RoundLines(32, kDecided));
  EXPECT_EQ(RoundWithSamePairings(dir_.path(), Pairings()), std::nullopt);
  AppendRound(dir_.path(), Pairings());
  // The same card may be appended twice, as rounds 33 and 34; the search then gives the later one.
  AppendRound(dir_.path(), Pairings());
  EXPECT_EQ(RoundWithSamePairings(dir_.path(), Pairings()), 34);
  // One team in another place is another card.
  RoundPairings swapped = Pairings();
  // Slots 0 and 13 are the two sides of match 1, so the 26 teams and their opponents stay the same
  // and only home and away change.
  std::swap(swapped[0], swapped[13]);
  EXPECT_EQ(RoundWithSamePairings(dir_.path(), swapped), std::nullopt);
}

TEST_F(RoundCardEditTest, AppendRefusesBadPairingsAndFiles) {
  dir_.Write("Toto.dat", RoundLines(32, kDecided));
  // The card editor's check and messages, at the slot the editor marks.
  const struct {
    size_t slot;
    std::string name;  // UTF-8; empty for a copy of `copy_of`
    size_t copy_of;
    size_t fault_slot;
    std::string message;
  } cases[] = {
      {3, "東京", 0, 3, "レーティングファイルにないチームです。"},
      {0, "鹿島アントラーズ", 0, 0, "レーティングファイルにないチームです。"},
      // Only the exact name: the editor folds typed names before it appends.
      {0, "G大阪", 0, 0, "レーティングファイルにないチームです。"},
      {5, "　", 0, 5, "チームが入っていません。"},
      {20, "", 2, 2, "同じチームが第8試合にもあります。"},
      {13, "", 0, 0, "ホームとアウェイが同じチームです。"},
  };
  for (const auto& c : cases) {
    RoundPairings pairings = Pairings();
    // Slot 20 as a copy of slot 2 puts one team in matches 3 and 8. The fault is reported at the
    // earlier slot, 2, and its message names the other match: 20 - 13 + 1 = 8.
    pairings[c.slot] = c.name.empty() ? pairings[c.copy_of] : Utf8ToSjis(c.name);
    // Both calls must refuse alike, so that asking for the number already tells whether the append
    // would be refused. The lambdas differ in type, so they are wrapped in std::function to share
    // one list.
    for (const auto& edit :
         {std::function<void()>([&] { AppendRound(dir_.path(), pairings); }),
          std::function<void()>([&] { NextRoundToAppend(dir_.path(), pairings); })}) {
      // The inner catch checks the slot and rethrows, so that Refusal still gets the error for its
      // message and its checks of the file.
      EXPECT_EQ(Refusal([&] {
                  try {
                    edit();
                  } catch (const TeamSlotError& e) {
                    EXPECT_EQ(e.slot(), c.fault_slot) << c.name;
                    throw;
                  }
                }),
                c.message)
          << c.slot << " " << c.name;
    }
  }

  dir_.Write("Toto.dat", HeaderLine(999));
  EXPECT_EQ(Refusal([&] { AppendRound(dir_.path(), Pairings()); }),
            "次の回は第1000回で、999 を超えるため追加できません。");
  EXPECT_EQ(Refusal([&] { NextRoundToAppend(dir_.path(), Pairings()); }),
            "次の回は第1000回で、999 を超えるため追加できません。");
  // A round is 17 lines of 17 bytes, 289 in all; with the extra line break the file has 291, which
  // leaves 2 over. Lines appended there would start 2 bytes off the 17-byte grid.
  dir_.Write("Toto.dat", RoundLines(32, kDecided) + "\r\n");
  EXPECT_EQ(Refusal([&] { AppendRound(dir_.path(), Pairings()); }),
            "Toto.dat の終わりに 17 バイトに満たない 2 バイトがあり、追加する回がずれて読まれます。"
            "先にファイルを直してください。");
  std::filesystem::remove(dir_.path() / "Toto.dat");
  // Refusal compares the file before and after, so the case without a file has its own try block.
  try {
    AppendRound(dir_.path(), Pairings());
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(SjisToUtf8(e.message()), "Toto.dat：ファイルが見つかりません");
  }
  // The failed append must not create the file either.
  EXPECT_FALSE(dir_.Exists("Toto.dat"));
}

TEST_F(RoundCardEditTest, SetChangesOnlyTheResultBytesAndPrizeFields) {
  // Prizes in another order, a line between rounds and a short piece at the
  // end: all of it stays.
  std::string round33 = HeaderLine(33);
  for (int k = 0; k < 13; ++k) round33 += MatchLine({"鹿島", "横浜Ｍ", '-'});
  // Prize 2 stands before prize 1, so a writer that went by position instead of by the number in
  // the line would swap their amounts.
  round33 += PrizeLine(2, "0") + PrizeLine(1, "0") + PrizeLine(3, "0");
  // The junk line is 17 bytes with its line break, so round 33 stays on the grid. The four bytes
  // of "tail" don't stop this edit, whereas an append refuses such an end, since new lines would
  // follow it.
  const std::string before = RoundLines(32, kDecided) + "a line of junk!\r\n";
  const std::string after = RoundLines(34, kDecided) + "tail";
  dir_.Write("Toto.dat", before + round33 + after);

  // The amounts are given in prize order, 1 to 3: 900 goes to the second prize line on file and 80
  // to the first.
  SetRoundResults(dir_.path(), 33, {"1022--1022--1", std::array<int32_t, 3>{900, 80, 7}});
  std::string expected = HeaderLine(33);
  const std::string marks = "1022--1022--1";
  for (char mark : marks) expected += MatchLine({"鹿島", "横浜Ｍ", mark});
  expected += PrizeLine(2, "80") + PrizeLine(1, "900") + PrizeLine(3, "7");
  EXPECT_EQ(dir_.Read("Toto.dat"), before + expected + after);
  EXPECT_EQ(dir_.Read("Toto.dat.bak"), before + round33 + after);

  // Marks alone leave the prizes, and the reverse.
  SetRoundResults(dir_.path(), 33, {std::string(13, '0'), std::nullopt});
  // 0 and 999999999 are the ends of the accepted range. The marks stay '0' from the call before.
  SetRoundResults(dir_.path(), 33, {std::nullopt, std::array<int32_t, 3>{999999999, 0, 1}});
  expected = HeaderLine(33);
  for (int k = 0; k < 13; ++k) expected += MatchLine({"鹿島", "横浜Ｍ", '0'});
  expected += PrizeLine(2, "0") + PrizeLine(1, "999999999") + PrizeLine(3, "1");
  EXPECT_EQ(dir_.Read("Toto.dat"), before + expected + after);
}

TEST_F(RoundCardEditTest, SetRefusesWhatItCannotWrite) {
  // Round 33 ends after its first prize line, so it can take marks but not all three prizes.
  std::string cut = HeaderLine(33);
  for (int k = 0; k < 13; ++k) cut += MatchLine({"鹿島", "横浜Ｍ", '-'});
  dir_.Write("Toto.dat", RoundLines(32, kDecided) + cut + PrizeLine(1, "0"));
  std::remove((dir_.path() / "Toto.dat.bak").c_str());
  // Marks "" and no prizes stand for none given.
  const struct {
    int32_t round;
    std::string marks;
    std::vector<int32_t> prizes;
    std::string message;
  } cases[] = {
      {32, "1111", {}, "結果は 1、0、2、- の 13 文字です。"},
      {32, "111111111111x", {}, "結果は 1、0、2、- の 13 文字です。"},
      {32, "", {1, -1, 1}, "払戻金は 0 から 999999999 円までです。"},
      {32, "", {1000000000, 1, 1}, "払戻金は 0 から 999999999 円までです。"},
      {34, std::string(13, '1'), {}, "第34回は Toto.dat にありません。"},
      {33, "", {1, 2, 3}, "第33回の2等の行がありません。"},
  };
  for (const auto& c : cases) {
    RoundResults results;
    if (!c.marks.empty()) results.marks = c.marks;
    if (!c.prizes.empty()) results.prizes = {c.prizes[0], c.prizes[1], c.prizes[2]};
    EXPECT_EQ(Refusal([&] { SetRoundResults(dir_.path(), c.round, results); }), c.message);
  }
  dir_.Write("Toto.dat", HeaderLine(33) + MatchLine({"鹿島", "横浜Ｍ", '-'}));
  EXPECT_EQ(Refusal([&] {
              SetRoundResults(dir_.path(), 33, {std::string(13, '1'), {}});
            }),
            "第33回の試合の行が 13 ありません。");
  // A shifted match line would get its result byte in the wrong place.
  dir_.Write("Toto.dat", RoundLines(33, kDecided).insert(17 * 3, "\r\n"));
  // 17 * 3 is the end of the header and two match lines, so the third match line, the fourth line
  // of the round, is the first one off the grid.
  EXPECT_EQ(Refusal([&] {
              SetRoundResults(dir_.path(), 33, {std::string(13, '1'), {}});
            }),
            "第33回の 4 行が 17 バイトの行になっていません。");
}

TEST_F(RoundCardEditTest, AFullDiskChangesNothing) {
  const std::string old = RoundLines(32, kDecided);
  dir_.Write("Toto.dat", old);
  // The size limit is set in a child process so that it can't hamper the tests that run after this
  // one. At the old file's size it leaves no room for another round.
  const std::string message = test_support::RunInChild([&] {
    test_support::LimitFileSize(static_cast<off_t>(old.size()));
    try {
      AppendRound(dir_.path(), Pairings());
      return std::string("appended");
    } catch (const Error& e) {
      return SjisToUtf8(e.message());
    }
  });
  EXPECT_EQ(message, "Toto.dat：ディスクがいっぱいです");
  EXPECT_EQ(dir_.Read("Toto.dat"), old);
  EXPECT_FALSE(dir_.Exists("Toto.dat.bak"));
}

TEST(PairingsCsvTest, ReadsThirteenRowsOfTwoTeams) {
  ScratchDir dir;
  // A byte order mark and CRLF line ends are accepted; the cases below use plain \n.
  std::string rows = "\xEF\xBB\xBFhome,away\r\n";
  for (size_t k = 0; k < 13; ++k) {
    rows += std::string(kTeamsUtf8[2 * k]) + "," + std::string(kTeamsUtf8[2 * k + 1]) + "\r\n";
  }
  const PairingsCard card = ReadPairingsCsv(dir.Write("card.csv", rows));
  for (size_t slot = 0; slot < 26; ++slot) {
    EXPECT_EQ(card.pairings[slot], Team(SjisToUtf8(Pairings()[slot]))) << slot;
  }
  EXPECT_EQ(card.rows[0], 2u);
  EXPECT_EQ(card.rows[12], 14u);

  const struct {
    std::string csv;
    std::string message;
  } cases[] = {
      {rows + "柏,鹿島\n", "card.csv の 15 行目：試合は 13 までです。"},
      {rows.substr(0, rows.rfind("水戸")), "card.csv の試合が 13 ではなく 12 です。"},
      {"home,away\n柏\n", "card.csv の 2 行目：列が 2 ではなく 1 あります。"},
      {"home,away\n\n柏,\"鹿\"島\"\n",
       "card.csv の 3 行目：CSV として読めません（引用符の使い方が正しくありません）。"},
      {"away,home\n", "card.csv の 1 行目：見出しの行が「home,away」ではありません。"},
      {"", "card.csv に見出しの行がありません。"},
      {"home,away\n柏,鹿島\n\xE2\x98\x83,柏\n",
       "card.csv の 3 行目、1 列目（home）：Shift-JIS にない文字があります。"},
      {"home,away\n柏,鹿島\n\n浦和," + std::string(50000, 'x') + "\n",
       "card.csv の 4 行目、2 列目（away）：長さが 4096 バイトを超えています。"},
      {"home,away\n柏,鹿島アントラーズ\n",
       "card.csv の 2 行目、2 列目（away）：チーム名が Shift-JIS で 6 バイトに収まりません。"},
      {"home,away\n柏,鹿島\n柏" + std::string(1, '\0') + ",鹿島\n",
       "card.csv の 3 行目、1 列目（home）：チーム名に制御文字があります。"},
      {"home,away\n,鹿島\n", "card.csv の 2 行目、1 列目（home）：チーム名が空です。"},
  };
  for (const auto& c : cases) {
    try {
      ReadPairingsCsv(dir.Write("card.csv", c.csv));
      ADD_FAILURE() << "no refusal: " << c.message;
    } catch (const Error& e) {
      EXPECT_EQ(SjisToUtf8(e.message()), c.message);
    }
  }
}

}  // namespace
}  // namespace kanaboshi
