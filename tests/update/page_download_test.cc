/*
 * Runs page downloads against a loopback server and checks what ends up in temp.html, since that
 * file is what a download leaves behind. The fixture owns the server, a scratch folder and the
 * settings that tie them together; a test sets a reply, downloads it and compares the file, the
 * counts in PageDownload and the folder's listing. Separate tests cover the rewriting of chunks
 * with NUL bytes and the probe of the host.
 */
#include "update/page_download.h"

#include <filesystem>
#include <string>
#include <vector>

#include "data/io/error.h"
#include "gtest/gtest.h"
#include "tests/support/team_page_server.h"
#include "tests/support/update_fixtures.h"

namespace kanaboshi {
namespace {

using update_testing::DirListing;
using update_testing::GzipOfRepeatedByte;
using update_testing::PageReply;
using update_testing::QuickSettings;
using update_testing::RefusedPort;
using update_testing::TeamPageServer;
using update_testing::UpdateDir;
using Fault = PageReply::Fault;

constexpr char kPath[] = "/data/teambetu/kashima.html";

// Built field by field: g++ 12 at -O3 takes designated initializers of a
// string member here for uninitialised.
PageReply Reply(int status, std::string body, Fault fault = Fault::kNone, size_t fault_at = 0) {
  PageReply reply;
  reply.status = status;
  reply.body = std::move(body);
  reply.fault = fault;
  reply.fault_at = fault_at;
  return reply;
}

// The length stays the same: in "ab", NUL, "cd" the 3 bytes from the NUL on are dropped and 3
// spaces go in front of "ab". Such strings need an explicit length, as a plain literal would end
// at its first NUL.
TEST(ChunkAsWrittenTest, BytesFromTheFirstNulBecomeLeadingSpaces) {
  const struct {
    std::string chunk;
    std::string written;
  } cases[] = {
      {"<HTML>", "<HTML>"},
      {std::string("ab\0cd", 5), "   ab"},
      {std::string("\0x", 2), "  "},
      {std::string("abc\0", 4), " abc"},
  };
  for (const auto& c : cases) EXPECT_EQ(ChunkAsWritten(c.chunk), c.written);
}

// Each test starts with an earlier page in temp.html, so that a file left alone can be told from
// one that was emptied.
class DownloadTeamPageTest : public ::testing::Test {
 protected:
  DownloadTeamPageTest() : settings_(QuickSettings(server_.host(), dir_.path())) {
    dir_.Write("temp.html", "earlier page");
  }

  PageDownload Download(PageReply reply) {
    server_.SetReply(kPath, std::move(reply));
    return DownloadTeamPage(settings_, server_.host() + kPath, dir_.path() / "temp.html",
                            [this] { ++events_; });
  }

  // Must stay ahead of settings_, like dir_: members are initialised in the order of their
  // declaration, and settings_ reads the server's host and the folder's path.
  TeamPageServer server_;
  UpdateDir dir_;
  UpdateJob settings_;
  // Counts the calls of the callback that DownloadTeamPage gets for handling window messages.
  int events_ = 0;
};

TEST_F(DownloadTeamPageTest, WritesTheBodyAndBypassesCaches) {
  const std::string body = "<HTML>" + std::string(100000, 'p') + "</HTML>\n";
  const PageDownload download = Download(Reply(200, body));
  EXPECT_EQ(dir_.Read("temp.html"), body);
  // How many chunks a body arrives in depends on the network, so only the lower bound is fixed.
  EXPECT_GE(download.chunks, 1);
  EXPECT_EQ(download.bytes, body.size());
  ASSERT_EQ(server_.requests().size(), 1u);
  const std::string head = server_.requests()[0];
  EXPECT_EQ(head.rfind(std::string("GET ") + kPath + " HTTP/1.1\r\n", 0), 0u) << head;
  // The literal is split because a hex escape takes in every hex digit that follows: "\x40E" would
  // be read as one character.
  EXPECT_NE(head.find("\r\nUser-Agent: Microsoft Internet\x81\x40"
                      "Explorer\r\n"),
            std::string::npos);
  EXPECT_NE(head.find("\r\nCache-Control: no-cache\r\n"), std::string::npos);
  EXPECT_NE(head.find("\r\nPragma: no-cache\r\n"), std::string::npos);
  EXPECT_GE(events_, 1);
}

// The file changes only when an answer gets as far as its body. An empty body with status 200
// empties it and still counts 0 chunks, while no answer at all leaves the earlier page; a stall or
// reset keeps the 100 bytes that came.
TEST_F(DownloadTeamPageTest, EachFaultLeavesTempHtmlWithWhatCounts) {
  const std::string body = "<HTML>" + std::string(500, 'q') + "</HTML>";
  const struct {
    const char* name;
    PageReply reply;
    std::string temp_html;
    int chunks;
  } cases[] = {
      {"error page", Reply(404, "gone"), "gone", 1},
      {"NUL in the body", Reply(200, std::string("ab\0cd", 5)), "   ab", 1},
      {"empty body", Reply(200, ""), "", 0},
      {"no answer", Reply(200, body, Fault::kNoReply), "earlier page", 0},
      {"header cut off", Reply(200, body, Fault::kHeaderCut), "earlier page", 0},
      {"silent server", Reply(200, body, Fault::kSilent), "earlier page", 0},
      {"stall in the body", Reply(200, body, Fault::kStall, 100), body.substr(0, 100), 1},
      {"reset in the body", Reply(200, body, Fault::kReset, 100), body.substr(0, 100), 1},
      // A byte every 50 ms never stalls, but the page bound of 2 s ends it
      // long before the 500th byte.
      {"slow drip", Reply(200, body, Fault::kDrip), "earlier page", 0},
  };
  for (const auto& c : cases) {
    // The cases share one folder, so each has to put the earlier page back.
    dir_.Write("temp.html", "earlier page");
    EXPECT_EQ(Download(c.reply).chunks, c.chunks) << c.name;
    EXPECT_EQ(dir_.Read("temp.html"), c.temp_html) << c.name;
    // The whole listing is compared, so a helper file left beside temp.html would fail the case
    // too.
    EXPECT_EQ(DirListing(dir_.path()), std::vector<std::string>{"temp.html (regular)"}) << c.name;
  }
}

TEST_F(DownloadTeamPageTest, BodyStopsAtOneMebibyteAfterDecoding) {
  const size_t max = kPageBodyMaxBytes;
  // Small on the wire but 16 times the limit once decoded, so a limit on the received bytes alone
  // would not stop it.
  PageReply gzip_bomb = Reply(200, GzipOfRepeatedByte('z', 16 * max));
  gzip_bomb.headers = "Transfer-Encoding: gzip\r\n";
  // The limit need not fall between two tags: 1,048,576 bytes are 174,762 times "<HTML>" and 4
  // bytes more, so the expected file ends in "<HTM".
  std::string endless;
  while (endless.size() < max) endless += "<HTML>";
  const struct {
    const char* name;
    PageReply reply;
    std::string temp_html;
  } cases[] = {
      {"exactly the limit", Reply(200, std::string(max, 'e')), std::string(max, 'e')},
      {"one byte over", Reply(200, std::string(max + 1, 'o')), std::string(max, 'o')},
      {"endless body", Reply(200, "<HTML>", Fault::kEndless), endless.substr(0, max)},
      {"gzip bomb", gzip_bomb, std::string(max, 'z')},
  };
  for (const auto& c : cases) {
    const PageDownload download = Download(c.reply);
    EXPECT_GE(download.chunks, 1) << c.name;
    EXPECT_EQ(download.bytes, max) << c.name;
    // EXPECT_TRUE keeps a failure from printing two bodies of a mebibyte each.
    EXPECT_TRUE(dir_.Read("temp.html") == c.temp_html) << c.name;
  }
}

TEST_F(DownloadTeamPageTest, StallLetsTheWindowHandleMessagesWhileWaiting) {
  Download(Reply(200, "<HTML>", Fault::kStall, 3));
  // Fifteen steps of 20 ms would fit, so 5 leaves room for a slow machine.
  EXPECT_GE(events_, 5);  // 300 ms of waiting in steps of at most 20 ms
}

TEST_F(DownloadTeamPageTest, RefusedConnectionLeavesTempHtml) {
  const std::string address = "http://127.0.0.1:" + std::to_string(RefusedPort()) + kPath;
  // Calls the function directly because the address is not the server's; it also shows that a null
  // callback is accepted.
  EXPECT_EQ(DownloadTeamPage(settings_, address, dir_.path() / "temp.html", nullptr).chunks, 0);
  EXPECT_EQ(dir_.Read("temp.html"), "earlier page");
}

TEST_F(DownloadTeamPageTest, DirectoryAtTempHtmlThrowsAndLeavesNothingBehind) {
  std::filesystem::remove(dir_.path() / "temp.html");
  std::filesystem::create_directory(dir_.path() / "temp.html");
  try {
    Download(Reply(200, "<HTML>"));
    // Without this line the test would pass when nothing is thrown.
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_EQ(error.message(), IoErrorMessage(kInvalidFileName));
  }
  // The name appears without "(regular)", so the directory is still there, and nothing else is.
  EXPECT_EQ(DirListing(dir_.path()), std::vector<std::string>{"temp.html"});
}

// The server has no reply set, so a connection alone must be enough for the probe. The last host
// is no HTTP address and has to fail as well.
TEST(ProbeTeamPageHostTest, FailsOnlyWhereNothingListens) {
  TeamPageServer server;
  UpdateJob settings = QuickSettings(server.host(), "");
  EXPECT_TRUE(ProbeTeamPageHost(settings, nullptr));
  settings.team_page_host = "http://127.0.0.1:" + std::to_string(RefusedPort());
  EXPECT_FALSE(ProbeTeamPageHost(settings, nullptr));
  settings.team_page_host = "file:///etc";
  EXPECT_FALSE(ProbeTeamPageHost(settings, nullptr));
}

}  // namespace
}  // namespace kanaboshi
