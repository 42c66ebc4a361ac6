/*
 * Checks the list of messages, the parser that reads it and the generator that makes Shift-JIS
 * constants of it. The constants are compared with the list by decoding them, and a few with bytes
 * spelled out by hand, so that a mistake made alike in both directions of the conversion would
 * still show. The parser is then tried on good and bad lists, and the generator is run as a
 * program of its own on a list with a bad line.
 */
#include "data/text/messages.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/text/message_list.h"
#include "data/text/message_table.h"
#include "data/text/shift_jis.h"
#include "tests/support/shift_jis_cases.h"
#include "tests/support/test_files.h"

namespace kanaboshi {
namespace {

// The path comes from the build as a macro. Binary mode keeps the line ends as they are on file.
std::string MessagesFileText() {
  std::ifstream in(KANABOSHI_MESSAGES_FILE, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each entry as "line name |text| bytes", one a line.
std::string Dump(const std::vector<MessageEntry>& entries) {
  std::string dump;
  for (const MessageEntry& e : entries) {
    // HexBytes puts a space after each byte, the last included, which is why the expected dumps
    // have one before the line break.
    dump += std::to_string(e.line) + " " + e.name + " |" + e.text + "| " +
            test_support::HexBytes(e.sjis) + "\n";
  }
  return dump;
}

// The list of messages against the constants the build made of it: the same
// names, and each constant decodes to its text. A stale or mistaken
// generated header fails here.
TEST(MessagesTest, EveryConstantDecodesToItsTextInTheList) {
  const std::vector<MessageEntry> entries = ParseMessageList(MessagesFileText());
  std::vector<std::string_view> listed;
  for (const MessageEntry& entry : entries) listed.push_back(entry.name);
  std::vector<std::string_view> generated;
  std::map<std::string_view, std::string_view> sjis_of;
  for (const messages::NamedMessage& message : messages::kAllMessages) {
    generated.push_back(message.name);
    sjis_of[message.name] = message.sjis;
  }
  // Order counts as well as the names. ASSERT stops the test on a difference, so the lookups below
  // find each name; operator[] would otherwise add an empty entry for a missing one.
  ASSERT_EQ(listed, generated);
  for (const MessageEntry& entry : entries) {
    EXPECT_EQ(SjisToUtf8(sjis_of[entry.name]), entry.text) << entry.name << ", line " << entry.line;
  }
}

// Bytes that the tests of the data files and the front ends rely on, among
// them the system's own error texts.
TEST(MessagesTest, ConstantsHoldTheirShiftJisBytes) {
  // The format marks %d and %s must come through unchanged. Team names are filled up to six bytes
  // with full-width spaces, 81 40 each: 柏 is two bytes and takes two of them.
  struct Case {
    std::string_view constant;
    std::string_view sjis;
  } cases[] = {
      {messages::kIoFileNotFound,
       "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xAA\x8C\xA9\x82\xC2\x82\xA9\x82\xE8\x82\xDC\x82\xB9"
       "\x82\xF1"},
      {messages::kIoOtherError, "I/O \x83\x47\x83\x89\x81\x5B (%d)"},
      {messages::kRestoreSuffix,
       " \x82\xCC\x95\xCF\x8D\x58\x82\xCC\x91\x4F\x82\xC9\x96\xDF\x82\xB7"},
      {messages::kScoreLevel, "\x8D\x69\x8D\x9E\x82\xDD\x83\x8C\x83\x78\x83\x8B %s : "},
      {messages::kRoundEditNoPrizeLine,
       "\x91\xE6%d\x89\xF1\x82\xCC%"
       "d\x93\x99\x82\xCC\x8D\x73\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9"
       "\x82\xF1\x81\x42"},
      {messages::kRatingCheckTooMany,
       "29 \x83\x60\x81\x5B\x83\x80\x96\xDA\x82\xCC\x8D\x73\x82\xC5\x82\xB7\x81\x42\x83\x8C\x81\x5B"
       "\x83\x65\x83\x42\x83\x93\x83\x4F\x82\xCD 28 "
       "\x83\x60\x81\x5B\x83\x80\x82\xDC\x82\xC5\x82\xB5"
       "\x82\xA9\x93\xC7\x82\xDC\x82\xEA\x82\xC8\x82\xA2\x82\xBD\x82\xDF\x81\x41\x82\xB1\x82\xCC"
       "\x8D"
       "\x73\x82\xA9\x82\xE7\x8C\xE3\x82\xCD\x93\xC7\x82\xDC\x82\xEA\x82\xDC\x82\xB9\x82\xF1\x81"
       "\x42"},
      {messages::kTeamKashiwa, "\x94\x90\x81\x40\x81\x40"},
      {messages::kTeamYokohamaM, "\x89\xA1\x95\x6C\x82\x6C"},
  };
  for (const Case& c : cases) {
    // Compared as hex, since raw Shift-JIS would be hard to read in a failure report; the text is
    // decoded only to name the case.
    EXPECT_EQ(test_support::HexBytes(c.constant), test_support::HexBytes(c.sjis))
        << SjisToUtf8(c.sjis);
  }
}

TEST(MessageListTest, ReadsEntriesBetweenCommentsAndBlankLines) {
  const std::vector<MessageEntry> entries = ParseMessageList(
      "# kComment \"not an entry\"\n"
      "\n"
      "kFirst \"%d 行\"\n"
      "   \n"
      "kSecond    \" 柏　\"\r\n"
      "kEmpty \"\"\n"
      "kQuoted \"\"第\" と \"回\"\"");
  EXPECT_EQ(Dump(entries),
            "3 kFirst |%d 行| 25 64 20 8D 73 \n"
            "5 kSecond | 柏　| 20 94 90 81 40 \n"
            "6 kEmpty || \n"
            "7 kQuoted |\"第\" と \"回\"| 22 91 E6 22 20 82 C6 20 22 89 F1 22 \n");
}

TEST(MessageListTest, RefusesTheFirstLineThatMakesNoEntry) {
  struct Case {
    std::string_view list;
    size_t line;
    std::string_view what;
  } errors[] = {
      {"kA \"x\"\n\nkA \"y\"\n", 3, "kA is named twice, first on line 1"},
      {"kA \"x\"\nkA x\n", 2, "not an entry: kName \"text\""},
      {"kA \"x\n", 1, "not an entry: kName \"text\""},
      {"kA \"\n", 1, "not an entry: kName \"text\""},
      {"kA \"x\" # why\n", 1, "not an entry: kName \"text\""},
      {"kA\"x\"\n", 1, "not an entry: kName \"text\""},
      {"kA_b \"x\"\n", 1, "not an entry: kName \"text\""},
      {"ka \"x\"\n", 1, "not an entry: kName \"text\""},
      {" kA \"x\"\n", 1, "not an entry: kName \"text\""},
      {"kA\t\"x\"\n", 1, "not an entry: kName \"text\""},
      {"kA \"ファイルð\"\n", 1, "\"ð\" has no Shift-JIS form"},
      {"kA \"😀\"\n", 1, "\"😀\" has no Shift-JIS form"},
      {"kA \"10〜20\"\n", 1, "\"〜\" comes back from Shift-JIS as \"～\": write that instead"},
      {"kA \"a\tb\"\n", 1, "control character in the text"},
      {"kA \"\xFF\"\n", 1, "malformed UTF-8 in the text"},
      {"kA \"\xE3\x81\"\n", 1, "malformed UTF-8 in the text"},
      {"kA \"\xE3\x81x\"\n", 1, "malformed UTF-8 in the text"},
  };
  for (const Case& c : errors) {
    try {
      ParseMessageList(c.list);
      ADD_FAILURE() << "no error: " << c.list;
    } catch (const MessageListError& e) {
      // The line is kept apart from the text of the error; the generator puts the two together in
      // its own report.
      EXPECT_EQ(e.line(), c.line) << c.list;
      EXPECT_EQ(std::string(e.what()), c.what) << c.list;
    }
  }
}

// The build step stops at a bad line, names it as the compilers do, and
// writes no header.
TEST(MessageListTest, GeneratorFailsNamingTheLine) {
  test_support::ScratchDir dir;
  const std::filesystem::path list =
      dir.Write("messages.txt", "# list\nkA \"ファイル\"\nkB \"10〜20\"\n");
  // popen reads only standard output, so 2>&1 brings the error text into the same pipe.
  const std::string command = std::string(KANABOSHI_MESSAGES_GENERATOR) + " " + list.string() +
                              " " + (dir.path() / "out").string() + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  while (const size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  // pclose gives a wait status, not the exit code, so it has to be taken apart: the generator must
  // have ended by itself, with code 1.
  const int status = ::pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  EXPECT_EQ(output,
            list.string() +
                ":3: error: \"〜\" comes back from Shift-JIS as \"～\": write that instead\n");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "out" / "messages.h"));
}

}  // namespace
}  // namespace kanaboshi
