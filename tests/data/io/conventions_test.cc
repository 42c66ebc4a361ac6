/*
 * Pins down the conventions the data code shares: how text becomes a 32-bit number, which message
 * an error code gives, how Shift_JIS and UTF-8 turn into each other, and what BlockReader opens
 * and returns. The conversion tests walk tables of inputs with EXPECT, so one wrong row does not
 * hide the others. Error messages are Shift_JIS and pass through SjisToUtf8 before they are
 * compared, so a broken decoder fails those tests too. The reader tests work on files in a
 * ScratchDir of their own.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>

#include "data/format/str_to_int.h"
#include "data/io/block_reader.h"
#include "data/io/error.h"
#include "data/text/shift_jis.h"
#include "tests/support/shift_jis_cases.h"
#include "tests/support/test_files.h"

namespace kanaboshi {
namespace {

// Leading spaces, one sign, then decimal digits or a prefix of $, x, X, 0x or 0X with hex digits
// of either case: "-$10" is minus 16, "0XaB" is 10 * 16 + 11 = 171.
TEST(StrToIntTest, ConvertsByTheOneRule) {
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

// Spaces may stand only in front, a tab is not a space, and a prefix or sign needs a digit after
// it. One past either end of the range is refused instead of wrapping round.
TEST(StrToIntTest, RejectsEverythingElse) {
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

// IoError takes an errno value, IoErrorMessage a code of the message table, and the two numberings
// differ: EIO is 5 on Linux but shows as 1117. A code without a text of its own, such as 123,
// shows its number.
TEST(IoErrorTest, MessagesFollowTheErrorTable) {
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
  EXPECT_EQ(SjisToUtf8(IoErrorMessage(kReadPastEnd)), "ファイルの末尾以降を読み込みました");
  EXPECT_EQ(SjisToUtf8(IoErrorMessage(kInvalidNumericInput)), "入力値が数値ではありません");
  EXPECT_EQ(SjisToUtf8(IoErrorMessage(123)), "I/O エラー (123)");
}

// The last character decides: "c" (0x63) sorts after "." (0x2E) and gets a stop, ")" (0x29) does
// not, and "." is not doubled. Empty text has no last character and stays empty.
TEST(ErrorBoxTextTest, AddsAFullStopAfterCharactersThatSortAfterIt) {
  EXPECT_EQ(ErrorBoxText(Utf8ToSjis("ファイルが見つかりません")),
            Utf8ToSjis("ファイルが見つかりません."));
  EXPECT_EQ(ErrorBoxText("I/O (5)"), "I/O (5)");  // ")" sorts before "."
  EXPECT_EQ(ErrorBoxText("done."), "done.");
  EXPECT_EQ(ErrorBoxText("abc"), "abc.");
  EXPECT_EQ(ErrorBoxText(""), "");
}

TEST(ShiftJisTest, DecodesEveryByteSequence) {
  for (const auto& c : test_support::kSjisDecodeCases) {
    EXPECT_EQ(SjisToUtf8(c.sjis), c.utf8) << test_support::HexBytes(c.sjis);
  }
}

// Both forms must agree on the bytes when `exact` is set; otherwise the strict one gives nullopt
// while the other still returns its substitute text.
TEST(ShiftJisTest, EncodesAndSaysWhetherEveryCharacterHadAForm) {
  for (const auto& c : test_support::kSjisEncodeCases) {
    EXPECT_EQ(Utf8ToSjis(c.utf8), c.sjis) << c.utf8;
    EXPECT_EQ(Utf8ToSjisStrict(c.utf8), c.exact ? std::optional<std::string>(c.sjis) : std::nullopt)
        << c.utf8;
  }
}

// One "?" stands for a whole malformed sequence, not for each byte: E3 81 lacks its third byte and
// gives one mark, as do the three bytes ED A0 80, which would decode to U+D800.
TEST(ShiftJisTest, ReplacesEachMalformedUtf8SequenceOnce) {
  // Only the command line meets these: the window's text is always whole.
  struct Case {
    std::string_view utf8, sjis;
  } cases[] = {
      {"a\xE3\x81", "a?"},  // cut off by the end
      {"\x80\x80z", "?z"},  // continuation bytes without a lead
      {"\xFFz", "?z"},
      {"\xED\xA0\x80", "?"},  // a surrogate
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToSjis(c.utf8), c.sjis) << test_support::HexBytes(c.utf8);
    EXPECT_EQ(Utf8ToSjisStrict(c.utf8), std::nullopt) << test_support::HexBytes(c.utf8);
  }
}

TEST(BlockReaderTest, ReadsWholeBlocksAndDropsTheShortPieceAtTheEnd) {
  test_support::ScratchDir dir;
  // Big enough to cross the reader's buffer several times at an odd block size.
  std::string bytes;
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
  // The five bytes of "short" are not handed out by a further call either.
  EXPECT_FALSE(reader.Next(&block));
}

TEST(BlockReaderTest, OpensWriteProtectedFilesForReading) {
  test_support::ScratchDir dir;
  const auto file = dir.Write("ro", std::string(24, 'x'));
  std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  std::string_view block;
  // Only the result counts here: the reader is a temporary, gone at the end of the statement, so
  // `block` must not be read afterwards.
  EXPECT_TRUE(BlockReader(file, 12).Next(&block));
  // Root may write a file without write bits; nobody may write this one.
  const std::filesystem::path kernel_notes = "/sys/kernel/notes";
  if (!std::filesystem::exists(kernel_notes)) GTEST_SKIP() << "no " << kernel_notes;
  EXPECT_NO_THROW(BlockReader(kernel_notes, 12));
}

TEST(BlockReaderTest, ReportsMissingFiles) {
  test_support::ScratchDir dir;
  try {
    BlockReader missing(dir.path() / "none", 12);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(SjisToUtf8(e.message()), "ファイルが見つかりません");
  }
}

// Opens `path` as a block file on another thread and returns the error's
// message, or "" when it opened. An open still waiting after a few seconds is
// a failure: it is released by opening the pipe's writing end.
std::string OpenError(const std::filesystem::path& path) {
  // The path is captured by value. The future's destructor waits for the thread, so returning
  // while the open still hangs would hang the test as well.
  auto opening = std::async(std::launch::async, [path] {
    try {
      std::string_view block;
      BlockReader(path, 12).Next(&block);
      return std::string();
    } catch (const Error& e) {
      return SjisToUtf8(e.message());
    }
  });
  if (opening.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return opening.get();
  // With O_NONBLOCK this open fails at once if nobody has the pipe open for reading, instead of
  // waiting in its turn.
  const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
  opening.wait();
  if (writer >= 0) ::close(writer);
  return "blocked in open";
}

// Opening a pipe for reading normally waits for a writer, and the two devices never come to an
// end, so the kind of file has to be settled before any block is read. Links are judged by their
// target.
TEST(BlockReaderTest, RefusesWhatIsNotARegularFileWithoutWaiting) {
  test_support::ScratchDir dir;
  ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir.path() / "zero");
  std::filesystem::create_symlink("/dev/urandom", dir.path() / "urandom");
  std::filesystem::create_directory(dir.path() / "folder");
  for (const char* name : {"pipe", "zero", "urandom", "folder"}) {
    EXPECT_EQ(OpenError(dir.path() / name), "不正なファイル名です") << name;
  }
  // A link to a regular file is read like the file.
  std::filesystem::create_symlink(dir.Write("file", std::string(12, 'x')), dir.path() / "link");
  EXPECT_EQ(OpenError(dir.path() / "link"), "");
}

// 100000 / 12 gives 8333 blocks with 4 bytes over. Those 4 must be dropped, not filled up with the
// appended "b"s; the grown file would hold 25000 blocks.
TEST(BlockReaderTest, ReadsNoFurtherThanTheLengthAtOpening) {
  test_support::ScratchDir dir;
  // Longer than the reader's buffer, so that it reads again after the growth.
  const std::string bytes(100000, 'a');
  const auto file = dir.Write("growing", bytes);
  BlockReader reader(file, 12);
  std::string_view block;
  ASSERT_TRUE(reader.Next(&block));
  // The temporary stream is flushed and closed at the end of this statement, so the file has grown
  // before the next read.
  std::ofstream(file, std::ios::binary | std::ios::app) << std::string(200000, 'b');
  size_t count = 1;
  while (reader.Next(&block)) {
    ASSERT_EQ(block, std::string(12, 'a')) << count;
    ++count;
  }
  EXPECT_EQ(count, bytes.size() / 12);
}

}  // namespace
}  // namespace kanaboshi
