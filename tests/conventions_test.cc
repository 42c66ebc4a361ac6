/*
 * Pins down the text, error and file rules the data code rests on: number parsing, error messages,
 * Shift-JIS conversion and reading in fixed-size blocks. Messages come out in Shift-JIS, so the
 * tests pass them through SjisToUtf8 before comparing them with the UTF-8 literals here. The tests
 * share no state, and those that need files make their own ScratchDir.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "data/block_reader.h"
#include "data/error.h"
#include "data/shift_jis.h"
#include "data/str_to_int.h"
#include "tests/test_files.h"

namespace kanaboshi {
namespace {

TEST(StrToIntTest, ConvertsByTheOneRule) {
  // A sign goes before the hex prefix, so "-$10" is -16, and "0XaB" is 10 * 16 + 11 = 171. The
  // smallest value is written as -2147483647 - 1 because 2147483648 does not fit an int.
  struct Case {
    std::string_view text;
    int32_t value;
  } cases[] = {
      {"07", 7},
      {" 7", 7},
      {"-5", -5},
      {"+12", 12},
      {"   42", 42},
      {"$1F", 31},
      {"x10", 16},
      {"X10", 16},
      {"0x7fffffff", 2147483647},
      {"0XaB", 171},
      {"-$10", -16},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"0", 0},
      {"000000000", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseInt32(c.text), c.value) << "'" << c.text << "'";
  }
}

TEST(StrToIntTest, RejectsEverythingElse) {
  // Spaces are skipped in front but not behind, a tab is not skipped at all, and a sign or prefix
  // needs a digit after it. 2147483648 and -2147483649 are each one past the int32_t range.
  const std::string_view errors[] = {"",
                                     " ",
                                     "  ",
                                     "7 ",
                                     "1 2",
                                     "a",
                                     "+",
                                     "-",
                                     "$",
                                     "0x",
                                     "1e3",
                                     "--1",
                                     "+-1",
                                     "2147483648",
                                     "-2147483649",
                                     "$G",
                                     "\t7",
                                     "１",
                                     "99999999999999999999"};
  for (std::string_view text : errors) {
    EXPECT_FALSE(ParseInt32(text).has_value()) << "'" << text << "'";
  }
}

TEST(StrToIntTest, ConversionErrorNamesTheText) {
  try {
    StrToInt("7 ");
    // Reached only if StrToInt returned instead of throwing.
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(SjisToUtf8(e.message()), "'7 ' は数値ではありません");
  }
  try {
    StrToInt("");
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(SjisToUtf8(e.message()), "'' は数値ではありません");
  }
}

TEST(IoErrorTest, MessagesFollowTheErrorTable) {
  // EACCES and EROFS share one text, while a code without a text of its own is shown as a number.
  struct Case {
    int errno_value;
    std::string_view message;
  } cases[] = {
      {ENOENT, "ファイルが見つかりません"},
      {ENOTDIR, "不正なファイル名です"},
      {EMFILE, "オープンしたファイルが多すぎます"},
      {EACCES, "ファイルへのアクセスが拒否されました"},
      {EROFS, "ファイルへのアクセスが拒否されました"},
      {ENOSPC, "ディスクがいっぱいです"},
      {EIO, "I/O エラー (1117)"},  // not the access-denied 5
      {EBADF, "I/O エラー (9)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SjisToUtf8(IoError(c.errno_value).message()), c.message) << c.errno_value;
  }
  // IoErrorMessage takes the code as it stands, whereas IoError above starts from an errno value.
  EXPECT_EQ(SjisToUtf8(IoErrorMessage(kReadPastEnd)), "ファイルの末尾以降を読み込みました");
  EXPECT_EQ(SjisToUtf8(IoErrorMessage(kInvalidNumericInput)), "入力値が数値ではありません");
  EXPECT_EQ(SjisToUtf8(IoErrorMessage(123)), "I/O エラー (123)");
}

TEST(ErrorBoxTextTest, AddsAFullStopAfterCharactersThatSortAfterIt) {
  EXPECT_EQ(ErrorBoxText(Utf8ToSjis("ファイルが見つかりません")),
            Utf8ToSjis("ファイルが見つかりません."));
  EXPECT_EQ(ErrorBoxText("I/O (5)"), "I/O (5)");  // ")" sorts before "."
  // The last character equals the full stop and does not sort after it, so no second one is added.
  EXPECT_EQ(ErrorBoxText("done."), "done.");
  EXPECT_EQ(ErrorBoxText("abc"), "abc.");
  EXPECT_EQ(ErrorBoxText(""), "");
}

TEST(ShiftJisTest, RoundTripsTeamNamesAndReplacesBadBytes) {
  EXPECT_EQ(Utf8ToSjis("柏　　"), "\x94\x90\x81\x40\x81\x40");
  EXPECT_EQ(SjisToUtf8("\x89\xA1\x95\x6C\x82\x6C"), "横浜Ｍ");
  EXPECT_EQ(SjisToUtf8("a\x81"), "a\xEF\xBF\xBD");  // a lead byte cut off at the end
  // The literal is split because "b" is a hex digit and would otherwise be read as part of the
  // \xFF escape.
  EXPECT_EQ(SjisToUtf8("\xFF"
                       "b"),
            "\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(Utf8ToSjis("\xF0\x9F\x98\x80x"), "?x");  // no Shift-JIS form
}

TEST(BlockReaderTest, ReadsWholeBlocksAndDropsTheShortPieceAtTheEnd) {
  testing::ScratchDir dir;
  // Big enough to cross the reader's buffer several times at an odd block size.
  std::string bytes;
  // 16 letters and a line end make 17 bytes, the block size, so block i holds line i.
  for (int i = 0; i < 20000; ++i) bytes += std::string(16, static_cast<char>('a' + i % 26)) + "\n";
  bytes += "short";
  BlockReader reader(dir.Write("f", bytes), 17);
  std::string_view block;
  int count = 0;
  while (reader.Next(&block)) {
    ASSERT_EQ(block, bytes.substr(17 * count, 17)) << count;
    ++count;
  }
  EXPECT_EQ(count, 20000);
  // Asking again after the end must still give false.
  EXPECT_FALSE(reader.Next(&block));
}

TEST(BlockReaderTest, OpensWriteProtectedFilesForReading) {
  testing::ScratchDir dir;
  const auto file = dir.Write("ro", std::string(24, 'x'));
  // With the write bits gone, an open that also asked for writing would fail for an ordinary user.
  std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  std::string_view block;
  EXPECT_TRUE(BlockReader(file, 12).Next(&block));
  // Root may write a file without write bits; nobody may write this one.
  const std::filesystem::path kernel_notes = "/sys/kernel/notes";
  if (!std::filesystem::exists(kernel_notes)) GTEST_SKIP() << "no " << kernel_notes;
  EXPECT_NO_THROW(BlockReader(kernel_notes, 12));
}

TEST(BlockReaderTest, ReportsMissingFiles) {
  testing::ScratchDir dir;
  try {
    // The error is expected from the constructor, before any Next.
    BlockReader missing(dir.path() / "none", 12);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(SjisToUtf8(e.message()), "ファイルが見つかりません");
  }
}

}  // namespace
}  // namespace kanaboshi
