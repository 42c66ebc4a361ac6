/*
 * Downloads a page from a test server into temp.html of a scratch directory and checks the file,
 * the chunk and byte counts, the request sent and the errors thrown. The fixture first puts
 * "earlier page" into temp.html, so a download that left the file alone can be told from one that
 * emptied it. Download sets the server's reply, fault included, before it asks for the page, and
 * the callback counts its calls in events_.
 */
#include "update/page_download.h"

#include <filesystem>
#include <string>

#include "data/error.h"
#include "gtest/gtest.h"
#include "tests/team_page_server.h"
#include "tests/update_fixtures.h"

namespace kanaboshi {
namespace {

using update_testing::PageReply;
using update_testing::QuickSettings;
using update_testing::RefusedPort;
using update_testing::TeamPageServer;
using update_testing::UpdateDir;
using Fault = PageReply::Fault;

constexpr char kPath[] = "/data/teambetu/kashima.html";

// The length is kept: "ab\0cd" has 5 bytes, 2 of them before the NUL, so 3 spaces come first and
// then "ab". The lengths are passed explicitly because a string made from the bare literal would
// end at its first NUL.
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

  // Members are initialized in this order, and the constructor reads server_ and dir_ to build
  // settings_, so those two must stay above it.
  TeamPageServer server_;
  UpdateDir dir_;
  UpdateSettings settings_;
  int events_ = 0;
};

TEST_F(DownloadTeamPageTest, WritesTheBodyAndBypassesCaches) {
  const std::string body = "<HTML>" + std::string(100000, 'p') + "</HTML>\n";
  const PageDownload download = Download({.status = 200, .body = body});
  EXPECT_EQ(dir_.Read("temp.html"), body);
  EXPECT_GE(download.chunks, 1);
  EXPECT_EQ(download.bytes, body.size());
  ASSERT_EQ(server_.requests().size(), 1u);
  const std::string head = server_.requests()[0];
  EXPECT_EQ(head.rfind(std::string("GET ") + kPath + " HTTP/1.1\r\n", 0), 0u) << head;
  // The literal is split because E is a hexadecimal digit and would otherwise be read as part of
  // the \x40 escape.
  EXPECT_NE(head.find("\r\nUser-Agent: Microsoft Internet\x81\x40"
                      "Explorer\r\n"),
            std::string::npos);
  EXPECT_NE(head.find("\r\nCache-Control: no-cache\r\n"), std::string::npos);
  EXPECT_NE(head.find("\r\nPragma: no-cache\r\n"), std::string::npos);
  EXPECT_GE(events_, 1);
}

TEST_F(DownloadTeamPageTest, KeepsWhatArrivedBeforeAFault) {
  const std::string body = "<HTML>" + std::string(500, 'q') + "</HTML>";
  // Built field by field: g++ 12 at -O3 takes designated initializers of a
  // string member here for uninitialised.
  auto reply = [](int status, std::string page, Fault fault, size_t fault_at) {
    PageReply r;
    r.status = status;
    r.body = std::move(page);
    r.fault = fault;
    r.fault_at = fault_at;
    return r;
  };
  // An empty body empties temp.html and a missing answer leaves it alone, both with 0 chunks, so
  // the file is checked as well as the count.
  const struct {
    const char* name;
    PageReply reply;
    std::string temp_html;
    int chunks;
  } cases[] = {
      {"error page", reply(404, "gone", Fault::kNone, 0), "gone", 1},
      {"NUL in the body", reply(200, std::string("ab\0cd", 5), Fault::kNone, 0), "   ab", 1},
      {"empty body", reply(200, "", Fault::kNone, 0), "", 0},
      {"no answer", reply(200, body, Fault::kNoReply, 0), "earlier page", 0},
      {"silent server", reply(200, body, Fault::kSilent, 0), "earlier page", 0},
      {"stall in the body", reply(200, body, Fault::kStall, 100), body.substr(0, 100), 1},
      {"reset in the body", reply(200, body, Fault::kReset, 100), body.substr(0, 100), 1},
  };
  for (const auto& c : cases) {
    dir_.Write("temp.html", "earlier page");
    EXPECT_EQ(Download(c.reply).chunks, c.chunks) << c.name;
    EXPECT_EQ(dir_.Read("temp.html"), c.temp_html) << c.name;
  }
}

TEST_F(DownloadTeamPageTest, StallLetsTheWindowHandleMessagesWhileWaiting) {
  Download({.body = "<HTML>", .fault = Fault::kStall, .fault_at = 3});
  EXPECT_GE(events_, 5);  // 300 ms of waiting in steps of at most 20 ms
}

TEST_F(DownloadTeamPageTest, RefusedConnectionLeavesTempHtml) {
  const std::string address = "http://127.0.0.1:" + std::to_string(RefusedPort()) + kPath;
  EXPECT_EQ(DownloadTeamPage(settings_, address, dir_.path() / "temp.html", nullptr).chunks, 0);
  EXPECT_EQ(dir_.Read("temp.html"), "earlier page");
}

TEST_F(DownloadTeamPageTest, TempHtmlThatCannotBeWrittenThrows) {
  std::filesystem::remove(dir_.path() / "temp.html");
  // A directory under this name makes opening the file fail. The fixture's file has to go first,
  // since it holds the name.
  std::filesystem::create_directory(dir_.path() / "temp.html");
  try {
    Download({.body = "<HTML>"});
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_EQ(error.message(), IoErrorMessage(kInvalidFileName));
  }
  std::filesystem::remove(dir_.path() / "temp.html");
  // On Linux /dev/full can be opened, but writes to it fail for lack of space, so this error comes
  // from writing and not from opening.
  std::filesystem::create_symlink("/dev/full", dir_.path() / "temp.html");
  try {
    Download({.body = "<HTML>"});
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_EQ(error.message(), IoErrorMessage(kDiskFull));
  }
}

TEST(ProbeTeamPageHostTest, FailsOnlyWhereNothingListens) {
  TeamPageServer server;
  UpdateSettings settings = QuickSettings(server.host(), "");
  EXPECT_TRUE(ProbeTeamPageHost(settings, nullptr));
  settings.team_page_host = "http://127.0.0.1:" + std::to_string(RefusedPort());
  EXPECT_FALSE(ProbeTeamPageHost(settings, nullptr));
  // An existing path is not enough: /etc is there on Linux, yet the probe returns false for a file
  // address.
  settings.team_page_host = "file:///etc";
  EXPECT_FALSE(ProbeTeamPageHost(settings, nullptr));
}

}  // namespace
}  // namespace kanaboshi
