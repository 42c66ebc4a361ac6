// Export of the data files to CSV and import back.
#include <gtest/gtest.h>

#include <fstream>

#include "data/csv/csv_export.h"
#include "data/csv/csv_import.h"
#include "data/csv/csv_reader.h"
#include "data/csv/csv_writer.h"
#include "data/format/round_card.h"
#include "data/format/team_name.h"
#include "data/io/error.h"
#include "data/text/shift_jis.h"
#include "tests/support/child_process.h"
#include "tests/support/test_files.h"

namespace kanaboshi {
namespace {

using test_support::HeaderLine;
using test_support::MatchLine;
using test_support::PrizeLine;
using test_support::RatingLine;
using test_support::RoundLines;
using test_support::ScratchDir;

const std::string kBom = "\xEF\xBB\xBF";

// Reads in binary so that the CR LF line ends stay as they are for the byte comparison. A file
// that cannot be opened gives an empty string.
std::string SampleFile(const std::string& name) {
  std::ifstream in(std::string(KANABOSHI_SAMPLE_DIR) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Rows joined by CR LF, behind a byte order mark.
std::string Csv(const std::vector<std::string>& rows) {
  std::string text = kBom;
  for (const std::string& row : rows) text += row + "\r\n";
  return text;
}

// A small set of CSV files: two teams, round 32 decided, round 33 not.
struct CsvFiles {
  // Index 0 of each vector is the header, so entry i is row i + 1 of the file. The refusal tests
  // below rely on this when they name a row.
  std::vector<std::string> ratings = {"team,base,home_bonus", "鹿島,30,5", "柏,-3,0"};
  std::vector<std::string> rounds = {"round,match,home,away,result"};
  std::vector<std::string> prizes = {"round,first,second,third", "32,1000,20,3", "33,0,0,0"};
  // Fills rounds[1] to rounds[13] with round 32 and rounds[14] to rounds[26] with round 33, which
  // gives 27 rows with the header.
  CsvFiles() {
    for (int round = 32; round <= 33; ++round) {
      for (int k = 1; k <= 13; ++k) {
        rounds.push_back(std::to_string(round) + "," + std::to_string(k) + ",鹿島,柏," +
                         (round == 32 ? "1" : "-"));
      }
    }
  }
  // Writes whatever the vectors hold now, so a test makes its changes first and may call this
  // again to put back files it has overwritten.
  void Write(const ScratchDir& dir) const {
    dir.Write("ratings.csv", Csv(ratings));
    dir.Write("rounds.csv", Csv(rounds));
    dir.Write("prizes.csv", Csv(prizes));
  }
};

// What CsvFiles stand for in the data files.
std::string ExpectedRatings() {
  // The data file gives each number two characters: 5 in the CSV becomes "05" and 0 becomes "00",
  // while -3 already fills its place.
  return RatingLine("鹿島", "30", "05") + RatingLine("柏", "-3", "00");
}
// CsvFiles writes the same match 13 times for a round, so the one match given here stands for the
// whole round.
std::string ExpectedRounds() {
  return RoundLines(32, {{"鹿島", "柏", '1'}}, 1000, 20, 3) +
         RoundLines(33, {{"鹿島", "柏", '-'}}, 0, 0, 0);
}

// Import writes one fixed layout, so the bytes can only match as long as the sample files are
// themselves in that layout.
TEST(CsvTransferTest, TheSampleGoesOutAndComesBackByteForByte) {
  ScratchDir csv, data;
  // ExportCsv returns the faults that made it refuse, and an empty list means the CSV files were
  // written. The rest of the test needs them, hence the assertion.
  ASSERT_TRUE(ExportCsv(KANABOSHI_SAMPLE_DIR, csv.path()).empty());
  EXPECT_TRUE(csv.Read("rounds.csv").starts_with(kBom + "round,match,home,away,result\r\n"));
  // The line ends on both sides make this match a whole row, not a piece of a longer one.
  EXPECT_NE(csv.Read("ratings.csv").find("\r\n鹿島,84,10\r\n"), std::string::npos);
  ImportCsv(csv.path(), data.path());
  EXPECT_EQ(data.Read("Kanaboshi.dat"), SampleFile("Kanaboshi.dat"));
  EXPECT_EQ(data.Read("Toto.dat"), SampleFile("Toto.dat"));
}

TEST(CsvTransferTest, ImportWritesTheCanonicalLayoutWithOrWithoutByteOrderMark) {
  ScratchDir csv, data;
  CsvFiles files;
  files.Write(csv);
  ImportCsv(csv.path(), data.path());
  EXPECT_EQ(data.Read("Kanaboshi.dat"), ExpectedRatings());
  EXPECT_EQ(data.Read("Toto.dat"), ExpectedRounds());

  // LF line ends, no byte order mark, quotes where none are needed, blank
  // rows: the same files.
  std::string rounds;
  // The second line end leaves a blank row after each row, and import has to pass over it.
  for (const std::string& row : files.rounds) rounds += row + "\n\n";
  csv.Write("rounds.csv", rounds);
  // Here "05" has a leading zero and the last row has no line end, yet the result must equal that
  // of the plain files.
  csv.Write("ratings.csv", "team,base,home_bonus\n\"鹿島\",30,05\n柏,-3,0");
  // A new folder, so that what is read below can only come from this import and not from the first
  // one.
  ScratchDir again;
  ImportCsv(csv.path(), again.path());
  EXPECT_EQ(again.Read("Kanaboshi.dat"), ExpectedRatings());
  EXPECT_EQ(again.Read("Toto.dat"), ExpectedRounds());

  // Importing over files keeps the old ones as backups.
  files.prizes[1] = "32,999999999,0,0";
  // Also puts back the regular ratings.csv and rounds.csv over the loose ones written above. The
  // changed prize, 999999999, is the largest that import accepts.
  files.Write(csv);
  ImportCsv(csv.path(), data.path());
  // The backups hold what the first import wrote into this folder.
  EXPECT_EQ(data.Read("Toto.dat.bak"), ExpectedRounds());
  EXPECT_EQ(data.Read("Kanaboshi.dat.bak"), ExpectedRatings());
  EXPECT_NE(data.Read("Toto.dat").find(PrizeLine(1, "999999999")), std::string::npos);
}

TEST(CsvTransferTest, ExportLeavesOutWhatTheRunNeverReads) {
  ScratchDir data, csv;
  std::string ratings;
  // 30 rating lines for 28 teams: the index wraps, so the last two lines repeat the first two
  // names.
  for (int i = 0; i < 30; ++i) ratings += RatingLine(test_support::kTeamsUtf8[i % 28], "10", " 1");
  // The blank line in front must be skipped without using up one of the 28 places.
  data.Write("Kanaboshi.dat", std::string(10, ' ') + "\r\n" + ratings);
  // Round 31, a line between rounds, round 32 without its 2等 line, a name
  // that needs quotes, and round 34 after a gap.
  std::string round32 = HeaderLine(32);
  // The first away name starts with a space and holds a comma and a quote, so its field must be
  // quoted and its inner quote doubled.
  for (int k = 0; k < 13; ++k) round32 += MatchLine({"鹿島", k == 0 ? " A,\"B" : "柏", '0'});
  round32 += PrizeLine(1, "7") + PrizeLine(3, "5");
  // The note is 15 characters plus CR LF, which is 17 bytes like every round card line. A
  // different length would shift all the blocks after it and make the export refuse the file.
  data.Write("Toto.dat", RoundLines(31, {{"鹿島", "柏", '1'}}) + "a note between.\r\n" + round32 +
                             RoundLines(34, {{"鹿島", "柏", '1'}}));
  ASSERT_TRUE(ExportCsv(data.path(), csv.path()).empty());
  const std::string exported_ratings = csv.Read("ratings.csv");
  // The header and 28 teams; the blank line and the two lines past the limit are gone.
  EXPECT_EQ(std::count(exported_ratings.begin(), exported_ratings.end(), '\n'), 29);
  EXPECT_NE(exported_ratings.find("\r\n鹿島,10,1\r\n"), std::string::npos);
  const std::string rounds = csv.Read("rounds.csv");
  // The header and the 13 matches of round 32. Round 31 comes before the first round that is
  // looked for, and round 34 is not reached because 33 is missing.
  EXPECT_EQ(std::count(rounds.begin(), rounds.end(), '\n'), 14);
  EXPECT_NE(rounds.find("\r\n32,1,鹿島,\" A,\"\"B\",0\r\n"), std::string::npos) << rounds;
  // The missing 2等 line comes out as a prize of 0.
  EXPECT_EQ(csv.Read("prizes.csv"), Csv({"round,first,second,third", "32,7,0,5"}));

  // What the run reads comes back as it was, in the canonical layout.
  ScratchDir back;
  ImportCsv(csv.path(), back.path());
  // The first 17 bytes are the header of round 32, so the next 17 are its first match.
  EXPECT_EQ(back.Read("Toto.dat").substr(17, 17), MatchLine({"鹿島", " A,\"B", '0'}));
}

TEST(CsvTransferTest, ExportRefusesFilesTheRunWouldMisread) {
  // A result of 3 is refused although it is a digit. In the shifted case the lone CR LF puts the
  // header of round 33 two bytes off the 17-byte grid, and in the last case 12 of the 13 matches
  // are missing.
  const struct {
    std::string ratings;
    std::string rounds;
    std::string kind;
  } cases[] = {
      {RatingLine("鹿島", "3x", "05"), "", "bad_number"},
      {RatingLine("鹿島", "30", "05"), RoundLines(32, {{"鹿島", "柏", '?'}}), "bad_result"},
      {RatingLine("鹿島", "30", "05"), RoundLines(32, {{"鹿島", "柏", '3'}}), "bad_result"},
      {RatingLine("鹿島", "30", "05"),
       RoundLines(32, {{"鹿島", "柏", '1'}}) + "\r\n" + HeaderLine(33), "shifted_line"},
      {RatingLine("鹿島", "30", "05"), HeaderLine(32) + MatchLine({"鹿島", "柏", '1'}),
       "matches_missing"},
  };
  for (const auto& c : cases) {
    ScratchDir data, csv;
    data.Write("Kanaboshi.dat", c.ratings);
    data.Write("Toto.dat", c.rounds);
    const DataFaults faults = ExportCsv(data.path(), csv.path());
    // Stops the test here when the list is empty, since the next line reads its first entry.
    ASSERT_FALSE(faults.empty()) << c.kind;
    EXPECT_EQ(FaultKindName(faults[0].kind), c.kind);
    // A refusal leaves nothing in the target folder, not even a temporary file.
    EXPECT_TRUE(std::filesystem::is_empty(csv.path())) << c.kind;
  }
}

// rounds.csv and prizes.csv as the run's own reader walks Toto.dat in
// `folder`: what export must write, whatever the check says of the file.
std::pair<std::string, std::string> AsTheReaderReads(const std::filesystem::path& folder) {
  // Takes the expected text from the reader itself, so the export is compared with what a run
  // would see and not with a second set of hand-written rows.
  std::vector<std::string> rounds = {"round,match,home,away,result"};
  std::vector<std::string> prizes = {"round,first,second,third"};
  RoundCardReader reader(folder / "Toto.dat");
  RoundCard card;
  // Looks for the rounds in order from 32 and ends at the first one not found, so rounds after a
  // gap are left out.
  for (int n = 32; reader.FindRound(n); ++n) {
    reader.ReadRound(&card);
    for (size_t k = 0; k < 13; ++k) {
      // The card holds 99 for a match without a result, which the CSV writes as "-".
      const std::string result = card.result[k] == 99 ? "-" : std::to_string(card.result[k]);
      rounds.push_back(std::to_string(n) + "," + std::to_string(k + 1) + "," +
                       CsvTextField(SjisToUtf8(TeamNameText(card.home[k]))) + "," +
                       CsvTextField(SjisToUtf8(TeamNameText(card.away[k]))) + "," + result);
    }
    prizes.push_back(std::to_string(n) + "," + std::to_string(card.first_prize) + "," +
                     std::to_string(card.second_prize) + "," + std::to_string(card.third_prize));
  }
  return {Csv(rounds), Csv(prizes)};
}

TEST(CsvTransferTest, ExportWritesTheRoundsAsTheRunReadsThem) {
  const std::string round32 = RoundLines(32, {{"鹿島", "柏", '1'}, {"浦和", "G大阪", '0'}});
  const std::string round33 = RoundLines(33, {{"柏", "鹿島", '2'}}, 5, 6, 7);
  // Built by hand because RoundLines puts the prize lines in their usual order, and some cases
  // need them moved or missing.
  std::string prizes_apart = HeaderLine(33);
  for (int k = 0; k < 13; ++k) prizes_apart += MatchLine({"柏", "FC東京", '-'});
  // This copy must be taken before the prize lines are appended, as two of the cases add prize
  // lines of their own to the bare matches.
  const std::string matches33 = prizes_apart;
  // The prize lines are out of order with a 17-byte note between them, and the first prize is in
  // hex, so "0x10" must come out as 16.
  prizes_apart +=
      PrizeLine(2, "20") + "a note line....\r\n" + PrizeLine(1, "  0x10") + PrizeLine(3, "-3");
  const struct {
    std::string name;
    std::string rounds;
  } cases[] = {
      {"plain", round32 + round33},
      {"rounds before 32 and lines between", RoundLines(31, {{"鹿島", "柏", '1'}}) +
                                                 "between rounds.\r\n" + round32 +
                                                 "and again......\r\n" + round33},
      {"a gap", round32 + RoundLines(34, {{"鹿島", "柏", '1'}})},
      {"out of order", round33 + round32 + RoundLines(33, {{"鹿島", "浦和", '0'}})},
      {"prizes apart, out of order, in hex", round32 + prizes_apart},
      {"no 3等: the next header is read as a prize line",
       round32 + matches33 + PrizeLine(1, "9") + round33.substr(0, 17 * 14)},
      {"unknown and repeated teams, a short tail",
       round32 + RoundLines(33, {{"謎", "謎", '1'}}) + "ab"},
      {"prizes cut by the file's end", round32 + matches33 + PrizeLine(1, "8")},
  };
  for (const auto& c : cases) {
    ScratchDir data, csv;
    // Only two teams have ratings, although some cases use others. The empty fault list asserted
    // below shows that an unknown team does not make the export refuse.
    data.Write("Kanaboshi.dat", RatingLine("鹿島", "30", "05") + RatingLine("柏", "-3", "00"));
    data.Write("Toto.dat", c.rounds);
    const DataFaults faults = ExportCsv(data.path(), csv.path());
    ASSERT_TRUE(faults.empty()) << c.name;
    const auto [rounds, prizes] = AsTheReaderReads(data.path());
    EXPECT_EQ(csv.Read("rounds.csv"), rounds) << c.name;
    EXPECT_EQ(csv.Read("prizes.csv"), prizes) << c.name;
  }
}

// Names that a spreadsheet would take for formulas go out behind a "'" and
// come back as they were; numbers, negative ones too, stay numbers.
TEST(CsvTransferTest, NamesLikeFormulasGoOutMarkedAndComeBackAsTheyWere) {
  // Each pair is the name in the data file and the field expected in the CSV. A name that already
  // starts with "'" gets a second one, because import takes one off: "'abc" goes out as "''abc"
  // and comes back as "'abc".
  const std::pair<std::string, std::string> cases[] = {
      {"=1+1", "'=1+1"}, {"@A1", "'@A1"}, {"-2+3", "'-2+3"}, {"+1", "'+1"},
      {"'abc", "''abc"}, {"''x", "'''x"}, {"a=1", "a=1"},    {"柏'", "柏'"},
  };
  ScratchDir data, csv, back;
  std::string ratings;
  std::vector<test_support::TestMatch> matches;
  for (const auto& [name, field] : cases) {
    // Both numbers are negative to show that the mark is for names: the rows must hold -9 and -1
    // without it.
    ratings += RatingLine(name, "-9", "-1");
    matches.push_back({name, "柏", '1'});
  }
  data.Write("Kanaboshi.dat", ratings + RatingLine("柏", "10", "00"));
  data.Write("Toto.dat", RoundLines(32, matches, 1, 2, 3));
  ASSERT_TRUE(ExportCsv(data.path(), csv.path()).empty());
  const std::string exported = csv.Read("ratings.csv");
  for (const auto& [name, field] : cases) {
    EXPECT_NE(exported.find("\r\n" + field + ",-9,-1\r\n"), std::string::npos) << name;
  }
  ImportCsv(csv.path(), back.path());
  EXPECT_EQ(back.Read("Kanaboshi.dat"), data.Read("Kanaboshi.dat"));
  EXPECT_EQ(back.Read("Toto.dat"), data.Read("Toto.dat"));
}

// The three files go in place as a set: when one cannot be written, every
// old file stays, and the error names what failed.
TEST(CsvTransferTest, ExportReplacesTheThreeFilesTogetherOrNotAtAll) {
  // No old prizes.csv is written, so each part of the test can decide what stands under that name.
  const auto write_old_set = [](const ScratchDir& csv) {
    csv.Write("ratings.csv", "old ratings");
    csv.Write("rounds.csv", "old rounds");
  };
  const auto expect_old_set = [](const ScratchDir& csv) {
    EXPECT_EQ(csv.Read("ratings.csv"), "old ratings");
    EXPECT_EQ(csv.Read("rounds.csv"), "old rounds");
  };
  ScratchDir csv;
  write_old_set(csv);
  // A folder under the name of the third file makes that one fail, after the other two could have
  // been written.
  std::filesystem::create_directory(csv.path() / "prizes.csv");
  try {
    ExportCsv(KANABOSHI_SAMPLE_DIR, csv.path());
    // Unlike FAIL, this does not leave the test, so the old files are still checked below.
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(SjisToUtf8(e.message()), "prizes.csv：不正なファイル名です");
  }
  expect_old_set(csv);

  // rounds.csv outgrows the disk; ratings.csv, first of the set, fits.
  ScratchDir full;
  write_old_set(full);
  // The size limit is set in a child process so that it does not bind this one. The child hands
  // its outcome back as text, and "exported" would show up as a mismatch with the expected
  // message.
  const std::string message = test_support::RunInChild([&] {
    test_support::LimitFileSize(4096);
    try {
      ExportCsv(KANABOSHI_SAMPLE_DIR, full.path());
      return std::string("exported");
    } catch (const Error& e) {
      return SjisToUtf8(e.message());
    }
  });
  EXPECT_EQ(message, "rounds.csv：ディスクがいっぱいです");
  expect_old_set(full);
  // There was no prizes.csv before the export, so a failed one must not leave one behind.
  EXPECT_FALSE(full.Exists("prizes.csv"));
}

// A file the run would misread is refused with its faults even where the
// CSV files could not be written at all; a sound one gets the error.
TEST(CsvTransferTest, ExportRefusesBeforeItsWriteErrors) {
  ScratchDir data;
  data.Write("Kanaboshi.dat", RatingLine("鹿島", "30", "05"));
  // Two levels are missing, so nothing can be written here unless the export creates folders, and
  // the last check shows that it does not.
  const std::filesystem::path nowhere = data.path() / "missing" / "folder";
  data.Write("Toto.dat", RoundLines(32, {{"鹿島", "柏", '?'}}));
  const DataFaults faults = ExportCsv(data.path(), nowhere);
  // One fault for each of the 13 matches, since the single match given to RoundLines fills the
  // round.
  ASSERT_EQ(faults.size(), 13u);
  EXPECT_EQ(FaultKindName(faults[0].kind), std::string("bad_result"));
  data.Write("Toto.dat", RoundLines(32, {{"鹿島", "柏", '1'}}));
  EXPECT_THROW(ExportCsv(data.path(), nowhere), Error);
  EXPECT_FALSE(std::filesystem::exists(nowhere));
}

TEST(CsvTransferTest, ImportRefusesRowsAndChangesNothing) {
  struct Case {
    std::function<void(CsvFiles*)> change;
    std::string message;
  };
  // Each change spoils one thing in valid files, so the message is exact; entry i of a vector is
  // row i + 1. At the column limit, rounds has 4 commas: 11 more make 16 columns, which are still
  // counted, while the prizes header with 3 + 13 commas has 17 and is refused for passing the
  // limit. Resizing ratings to 30 gives 29 teams, and the repeated name is not what gets refused.
  const Case cases[] = {
      {[](CsvFiles* f) { f->ratings[1] = "鹿島アントラーズ,30,5"; },
       "ratings.csv の 2 行目、1 列目（team）：チーム名が Shift-JIS で 6 バイトに収まりません。"},
      {[](CsvFiles* f) { f->ratings[1] = "\xE2\x98\x83,30,5"; },
       "ratings.csv の 2 行目、1 列目（team）：Shift-JIS にない文字があります。"},
      {[](CsvFiles* f) { f->ratings[2] = "\" 柏\",1,1"; },
       "ratings.csv の 3 行目、1 列目（team）：チーム名が半角空白で始まっています。その行は読み飛ば"
       "されます。"},
      {[](CsvFiles* f) { f->ratings[2] = ",1,1"; },
       "ratings.csv の 3 行目、1 列目（team）：チーム名が空です。"},
      {[](CsvFiles* f) { f->ratings[1] = "鹿島,100,5"; },
       "ratings.csv の 2 行目、2 列目（base）：基本点とホーム加点は -9 から 99 までの整数です。"},
      {[](CsvFiles* f) { f->ratings[1] = "鹿島,30,-10"; },
       "ratings.csv の 2 行目、3 列目（home_bonus）：基本点とホーム加点は -9 から 99 "
       "までの整数です。"},
      {[](CsvFiles* f) { f->ratings[1] = "鹿島,3.5,1"; },
       "ratings.csv の 2 行目、2 列目（base）：基本点とホーム加点は -9 から 99 までの整数です。"},
      {[](CsvFiles* f) { f->ratings.resize(30, "柏,1,1"); },
       "ratings.csv の 30 行目：チームは 28 までです。"},
      {[](CsvFiles* f) { f->ratings[0] = "team,home_bonus,base"; },
       "ratings.csv の 1 行目：見出しの行が「team,base,home_bonus」ではありません。"},
      {[](CsvFiles* f) { f->ratings[1] = "鹿島,30"; },
       "ratings.csv の 2 行目：列が 3 ではなく 2 あります。"},
      {[](CsvFiles* f) { f->rounds[1] = "31,1,鹿島,柏,1"; },
       "rounds.csv の 2 行目、1 列目（round）：回は 32 から 999 までの整数です。"},
      {[](CsvFiles* f) {
         // Turns the 33 at the start of each row of the second round into 34, so the first wrong
         // row is 15.
         for (int k = 14; k <= 26; ++k) f->rounds[k].replace(0, 2, "34");
       },
       "rounds.csv の 15 行目、1 列目（round）：第33回のはずです。回は第32回から順に並べます。"},
      {[](CsvFiles* f) { f->rounds.erase(f->rounds.begin() + 13); },
       "rounds.csv の 14 行目：第32回の試合が 13 ではなく 12 です。"},
      {[](CsvFiles* f) { f->rounds.pop_back(); },
       "rounds.csv の 26 行目：第33回の試合が 13 ではなく 12 です。"},
      {[](CsvFiles* f) { f->rounds[3] = "32,4,鹿島,柏,1"; },
       "rounds.csv の 4 行目、2 列目（match）：試合の番号は 3 のはずです。"},
      {[](CsvFiles* f) { f->rounds[5] = "32,5,鹿島,柏,3"; },
       "rounds.csv の 6 行目、5 列目（result）：結果は 1、0、2、- のどれかです。"},
      {[](CsvFiles* f) { f->rounds[5] = "32,5,鹿島,\"柏\"x,1"; },
       "rounds.csv の 6 行目：CSV として読めません（引用符の使い方が正しくありません）。"},
      {[](CsvFiles* f) { f->prizes.pop_back(); }, "prizes.csv に第33回の行がありません。"},
      {[](CsvFiles* f) { f->prizes.push_back("34,0,0,0"); },
       "prizes.csv の 4 行目：rounds.csv にない回の行です。"},
      {[](CsvFiles* f) { f->prizes[1] = "33,1000,20,3"; },
       "prizes.csv の 2 行目、1 列目（round）：第32回のはずです。回は第32回から順に並べます。"},
      {[](CsvFiles* f) { f->prizes[1] = "32,1000000000,20,3"; },
       "prizes.csv の 2 行目、2 列目（first）：払戻金は 0 から 999999999 までの整数です。"},
      {[](CsvFiles* f) { f->prizes[1] = "32,1000,,3"; },
       "prizes.csv の 2 行目、3 列目（second）：払戻金は 0 から 999999999 までの整数です。"},
      // Fields and rows are bounded: the longest field allowed is read and
      // judged, one byte more is refused where the limit is passed, before a
      // quote behind it could be seen.
      {[](CsvFiles* f) { f->rounds[2] = "32,2," + std::string(4096, 'a') + ",柏,1"; },
       "rounds.csv の 3 行目、3 列目（home）：チーム名が Shift-JIS で 6 バイトに収まりません。"},
      {[](CsvFiles* f) { f->rounds[2] = "32,2,鹿島," + std::string(4097, 'a') + "\"x,1"; },
       "rounds.csv の 3 行目、4 列目（away）：長さが 4096 バイトを超えています。"},
      {[](CsvFiles* f) {
         // The quote is never closed and the line ends inside it count towards the field: 3000 +
         // 2000 bytes pass 4096. The message names row 3, where the field began.
         f->rounds[2] = "32,2,\"" + std::string(3000, '\n') + std::string(2000, 'a');
       },
       "rounds.csv の 3 行目、3 列目（home）：長さが 4096 バイトを超えています。"},
      {[](CsvFiles* f) { f->rounds[2] += "," + std::string(5000, 'x'); },
       "rounds.csv の 3 行目：6 列目の長さが 4096 バイトを超えています。"},
      {[](CsvFiles* f) { f->ratings[0] = std::string(5000, 't'); },
       "ratings.csv の 1 行目：1 列目の長さが 4096 バイトを超えています。"},
      {[](CsvFiles* f) { f->rounds[2] += std::string(11, ','); },
       "rounds.csv の 3 行目：列が 5 ではなく 16 あります。"},
      {[](CsvFiles* f) { f->rounds[2] += std::string(100000, ','); },
       "rounds.csv の 3 行目：列が 16 を超えています。"},
      {[](CsvFiles* f) { f->prizes[0] += std::string(13, ','); },
       "prizes.csv の 1 行目：列が 16 を超えています。"},
  };
  for (const Case& c : cases) {
    ScratchDir csv, data;
    data.Write("Kanaboshi.dat", "old ratings");
    data.Write("Toto.dat", "old rounds");
    CsvFiles files;
    c.change(&files);
    files.Write(csv);
    try {
      ImportCsv(csv.path(), data.path());
      ADD_FAILURE() << "no refusal: " << c.message;
    } catch (const Error& e) {
      EXPECT_EQ(SjisToUtf8(e.message()), c.message);
    }
    // This must hold for faults in prizes.csv too, even when the ratings themselves are sound.
    EXPECT_EQ(data.Read("Kanaboshi.dat"), "old ratings");
    EXPECT_EQ(data.Read("Toto.dat"), "old rounds");
    // The two data files and the writers' lock file, nothing else.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.path()), {}), 3);
    EXPECT_TRUE(data.Exists("Kanaboshi.lock"));
  }
}

TEST(CsvFieldTest, QuotesOnlyWhatNeedsQuotes) {
  // A comma, a quote, a line end or a leading space calls for quotes, and an empty field stays
  // bare.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"鹿島", "鹿島"},         {"a,b", "\"a,b\""}, {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"a\r\nb", "\"a\r\nb\""}, {" a", "\" a\""},   {"", ""},
  };
  for (const auto& [text, field] : cases) EXPECT_EQ(CsvField(text), field) << text;
}

// Each first character a spreadsheet reads as the start of a formula gets the
// mark, and only in first place; quoting still follows the marked text.
TEST(CsvFieldTest, TextFieldMarksEachFormulaStart) {
  // The mark goes inside the quotes, as "=a,b" shows. A tab gets the mark but no quotes, while a
  // carriage return needs both.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"=A1", "'=A1"},   {"+A1", "'+A1"},       {"-A1", "'-A1"}, {"@A1", "'@A1"},
      {"\tA1", "'\tA1"}, {"\rA1", "\"'\rA1\""}, {"'A1", "''A1"}, {"A=1", "A=1"},
      {"A1-", "A1-"},    {"=a,b", "\"'=a,b\""}, {"", ""},
  };
  for (const auto& [text, field] : cases) EXPECT_EQ(CsvTextField(text), field) << text;
}

// The text of a table for standard output or a save dialog: the byte order
// mark, then the rows as the file writer ends them, quoted fields kept whole.
TEST(CsvTextTest, StartsWithTheMarkAndEndsEachRowWithCrLf) {
  CsvText csv;
  csv.Row({"a", CsvField("b,c"), DecimalField(-7)});
  const std::string quoted = CsvField("say \"hi\"");
  // The views point into other strings, so the quoted field is kept in a variable that lives until
  // Row has read it.
  const std::string_view fields[] = {quoted, ""};
  csv.Row(fields);
  // Take is called on an rvalue and csv is not used again. The empty second field leaves a comma
  // just before the line end.
  EXPECT_EQ(std::move(csv).Take(),
            "\xEF\xBB\xBF"
            "a,\"b,c\",-7\r\n\"say \"\"hi\"\"\",\r\n");
  // A table without rows is still the byte order mark.
  EXPECT_EQ(CsvText().Take(), kByteOrderMark);
}

TEST(CsvFieldTest, TextValueTakesOffOneMark) {
  // Undoes CsvTextField: exactly one mark comes off the front, so "''a" keeps its second one, and
  // a "'" at the end stays.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"'=1", "=1"}, {"''a", "'a"}, {"a'", "a'"}, {"'", ""}, {"", ""},
  };
  for (const auto& [field, value] : cases) EXPECT_EQ(CsvTextValue(field), value) << field;
}

// Rows of every length, quoted fields with line ends and blank rows between,
// across the reader's fixed buffer: each comes back whole, with its number.
TEST(CsvReaderTest, ReadsRowsWholeAcrossItsBuffer) {
  std::vector<std::vector<std::string>> rows;
  std::string text = "\xEF\xBB\xBF";
  size_t line = 0;
  std::vector<size_t> numbers;
  for (size_t i = 0; i < 3000; ++i) {
    // The middle field runs from 0 to 1499 bytes, so row ends fall at many different places in the
    // buffer. Every fifth row also has a field with a comma, quotes and a line end.
    std::vector<std::string> fields = {std::to_string(i), std::string(i * 7 % 1500, 'a' + i % 26),
                                       i % 5 == 0 ? "鹿島,\"柏\"\r\n浦和" : ""};
    for (size_t f = 0; f < fields.size(); ++f) text += (f > 0 ? "," : "") + CsvField(fields[f]);
    text += i % 2 == 0 ? "\r\n" : "\n";
    // The number counts rows, not lines of text: a line end inside quotes adds nothing, but a
    // blank row does. Row 0 is number 1 and the blank row after it is 2, so row 1 is number 3.
    numbers.push_back(++line);
    if (i % 7 == 0) {
      text += "\r\n";
      ++line;
    }
    rows.push_back(std::move(fields));
  }
  ScratchDir dir;
  CsvReader reader(dir.Write("rows.csv", text), "rows.csv");
  CsvRow row;
  for (size_t i = 0; i < rows.size(); ++i) {
    // One lost row would make all the later ones differ, so the test stops at the first.
    ASSERT_TRUE(reader.Next(&row)) << i;
    EXPECT_EQ(row.number, numbers[i]);
    ASSERT_EQ(row.fields, rows[i]) << i;
  }
  EXPECT_FALSE(reader.Next(&row));
}

// A refusal that stops the parse waits until the rows before it are read, so
// that the first fault in the file is the one reported.
TEST(CsvReaderTest, RowsBeforeARefusalAreReadFirst) {
  // A field over 4096 bytes, 21 columns where 16 are allowed, and text after a closing quote.
  const std::string refusals[] = {std::string(5000, 'a'), std::string(20, ','), "\"a\"b"};
  for (const std::string& refused : refusals) {
    ScratchDir dir;
    // The blank row is number 3, which makes the refused one number 4. The good row behind it must
    // not be reached.
    CsvReader reader(dir.Write("rows.csv", "a,b\n1,2\n\n" + refused + "\n3,4\n"), "rows.csv");
    CsvRow row;
    ASSERT_TRUE(reader.Next(&row));
    ASSERT_TRUE(reader.Next(&row));
    EXPECT_EQ(row.number, 2u);
    try {
      reader.Next(&row);
      ADD_FAILURE() << "no refusal: " << refused.substr(0, 20);
    } catch (const Error& e) {
      // The two escaped bytes are の in Shift-JIS, so the raw message is compared without
      // converting it first.
      EXPECT_TRUE(e.message().starts_with("rows.csv \x82\xCC 4 ")) << SjisToUtf8(e.message());
    }
  }
}

TEST(CsvReaderTest, ErrorsOfTheFileNameIt) {
  ScratchDir dir;
  std::filesystem::create_directory(dir.path() / "ratings.csv");
  // The second path ends in missing.csv, but its message still says ratings.csv: the name shown is
  // the one given to the reader, not taken from the path.
  const struct {
    std::filesystem::path path;
    std::string message;
  } cases[] = {
      {dir.path() / "ratings.csv", "ratings.csv：不正なファイル名です"},
      {dir.path() / "missing.csv", "ratings.csv：ファイルが見つかりません"},
  };
  for (const auto& c : cases) {
    try {
      // Both errors must come from the constructor, before any row is asked for.
      CsvReader reader(c.path, "ratings.csv");
      ADD_FAILURE() << "no refusal: " << c.message;
    } catch (const Error& e) {
      EXPECT_EQ(SjisToUtf8(e.message()), c.message);
    }
  }
}

}  // namespace
}  // namespace kanaboshi
