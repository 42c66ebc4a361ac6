/*
 * Drives the player update from the first connection to the finished player file, with a test HTTP
 * server as the source and a temporary directory as the target. A test prepares replies and files,
 * calls Run(), and compares the returned end, the collected page reports, the server's request log
 * and the bytes on disk. The last test calls the command-line function in this process instead and
 * captures its two output streams.
 */
#include "update/update_command.h"

#include <algorithm>
#include <string>
#include <vector>

#include "cli/update_command.h"
#include "data/error.h"
#include "data/shift_jis.h"
#include "gtest/gtest.h"
#include "tests/team_page_server.h"
#include "tests/update_fixtures.h"
#include "update/player_file.h"
#include "update/team_pages.h"

namespace kanaboshi {
namespace {

using update_testing::NumberedRows;
using update_testing::PageReply;
using update_testing::QuickSettings;
using update_testing::RefusedPort;
using update_testing::TeamPageHtml;
using update_testing::TeamPageServer;
using update_testing::UpdateDir;

constexpr char kEnd = '\x1A';

std::string PagePath(int page_index) {
  return "/data/teambetu/" + std::string(kTeamPageTable[page_index]) + ".html";
}

class UpdateCommandTest : public ::testing::Test {
 protected:
  // Starts with an empty player file, since the update fills an existing file but does not make a
  // new one.
  UpdateCommandTest() : settings_(QuickSettings(server_.host(), dir_.path())) {
    dir_.Write("Sensyu.dat", "");
  }

  void ServePage(int page_index, const std::vector<PlayerRow>& rows) {
    server_.SetReply(PagePath(page_index), {.body = TeamPageHtml(rows, page_index)});
  }

  UpdateEnd Run(const ProcessEvents& process_events = nullptr) {
    reports_.clear();
    return RunPlayerDataUpdate(settings_, process_events,
                               [this](const PageReport& report) { reports_.push_back(report); });
  }

  // `settings_` is set up from the host and path of the two members above it, so it must be
  // declared after them.
  TeamPageServer server_;
  UpdateDir dir_;
  UpdateSettings settings_;
  std::vector<PageReport> reports_;
};

TEST_F(UpdateCommandTest, NoConnectionTouchesNoFile) {
  settings_.team_page_host = "http://127.0.0.1:" + std::to_string(RefusedPort());
  dir_.Write("Sensyu.dat", std::string(1, kEnd));
  EXPECT_EQ(Run(), UpdateEnd::kNoConnection);
  EXPECT_TRUE(reports_.empty());
  // The page file is written only once a page is being fetched, and a failed probe ends the run
  // before that.
  EXPECT_FALSE(dir_.Exists("temp.html"));
  EXPECT_EQ(dir_.Read("Sensyu.dat"), std::string(1, kEnd));
}

TEST_F(UpdateCommandTest, FetchesEveryPageOnceAndFilesItsRows) {
  const std::vector<PlayerRow> first = NumberedRows(2, "Kashima");
  const std::vector<PlayerRow> later = {{"5", "Kashima2", "9", "9"}, {"6", "Sendai", "8", ""}};
  ServePage(0, first);
  // This page's connection gets no answer. The run must note the failure in its report and carry
  // on with page 6.
  server_.SetReply(PagePath(5), {.body = "", .fault = PageReply::Fault::kNoReply});
  ServePage(6, later);
  ServePage(20, {{"3", "Sendai", "7", ""}});

  ASSERT_EQ(Run(), UpdateEnd::kDone);
  // Four names would give four records if pages were only appended. Instead the later page wins:
  // page 6 overwrites "Kashima2" of page 0, and page 20 overwrites "Sendai" of page 6, each in its
  // old place.
  const std::string expected = BuildPlayerRecord(0, first[0]) + BuildPlayerRecord(6, later[0]) +
                               BuildPlayerRecord(20, {"3", "Sendai", "7", ""}) + kEnd;
  EXPECT_EQ(dir_.Read("Sensyu.dat"), expected);
  // "temp.html" keeps the last page whose address opened.
  EXPECT_EQ(dir_.Read("temp.html"), "<HTML><BODY>Not Found</BODY></HTML>\n");

  ASSERT_EQ(reports_.size(), 28u);
  EXPECT_FALSE(reports_[5].fetched);
  EXPECT_EQ(reports_[0].rows_stored, 2);
  EXPECT_EQ(reports_[4].rows_stored, 0);
  EXPECT_EQ(reports_[6].rows_stored, 2);
  const std::vector<std::string> requests = server_.requests();
  // The failed page 5 is among the 28, as its request was sent and logged once, with no second
  // try.
  ASSERT_EQ(requests.size(), 28u);
  for (int page_index = 0; page_index < 28; ++page_index) {
    EXPECT_EQ(requests[page_index].rfind("GET " + PagePath(page_index) + " ", 0), 0u);
  }
  EXPECT_EQ(server_.connections(), 29);  // the probe and one per page

  ASSERT_EQ(Run(), UpdateEnd::kDone);  // a second run replaces in place
  EXPECT_EQ(dir_.Read("Sensyu.dat"), expected);
}

TEST_F(UpdateCommandTest, MissingPlayerFileEndsTheCommand) {
  std::filesystem::remove(dir_.path() / "Sensyu.dat");
  ServePage(0, NumberedRows(1));
  try {
    Run();
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_EQ(error.message(), IoErrorMessage(kFileNotFound));
  }
  // Page 0 was already fetched when the player file turned out to be missing; the error keeps the
  // other 27 pages from being requested.
  EXPECT_EQ(server_.requests().size(), 1u);
  EXPECT_FALSE(dir_.Exists("Sensyu.dat"));
  // The command can run again once the file is there.
  dir_.Write("Sensyu.dat", "");
  EXPECT_EQ(Run(), UpdateEnd::kDone);
  // One record of 40 bytes and the end byte. Getting here also shows that the error did not leave
  // the update marked as running.
  EXPECT_EQ(dir_.Read("Sensyu.dat").size(), 41u);
}

TEST_F(UpdateCommandTest, SecondStartWhileRunningIsRefused) {
  ServePage(0, NumberedRows(3));
  std::vector<UpdateEnd> nested;
  const UpdateEnd end =
      Run([&] { nested.push_back(RunPlayerDataUpdate(settings_, nullptr, nullptr)); });
  EXPECT_EQ(end, UpdateEnd::kDone);
  ASSERT_FALSE(nested.empty());
  for (UpdateEnd nested_end : nested) EXPECT_EQ(nested_end, UpdateEnd::kAlreadyRunning);
  EXPECT_EQ(dir_.Read("Sensyu.dat").size(), 3 * 40 + 1u);
  EXPECT_EQ(server_.connections(), 29);
}

TEST_F(UpdateCommandTest, CommandLinePrintsPagesAndMessages) {
  ServePage(1, NumberedRows(4));
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(RunUpdateCommand(dir_.path(), server_.host()), 0);
  const std::string out = ::testing::internal::GetCapturedStdout();
  // One line per page and nothing else, whether or not the page had rows.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 28);
  EXPECT_NE(out.find(" 1 yokohama_m   fetched"), std::string::npos) << out;
  EXPECT_NE(out.find("4 rows stored"), std::string::npos) << out;

  ::testing::internal::CaptureStderr();
  // The refused port makes the probe fail. The message is held as Shift JIS and printed as UTF-8,
  // so the expected text goes through the same conversion.
  EXPECT_EQ(RunUpdateCommand(dir_.path(), "http://127.0.0.1:" + std::to_string(RefusedPort())), 1);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), SjisToUtf8(kNoConnectionMessage) + "\n");

  std::filesystem::remove(dir_.path() / "Sensyu.dat");
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  // The host answers again here, so the removed player file is the sole cause of the failure. The
  // captured standard output is fetched only to end its capture.
  EXPECT_EQ(RunUpdateCommand(dir_.path(), server_.host()), 1);
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            SjisToUtf8(ErrorBoxText(IoErrorMessage(kFileNotFound))) + "\n");
}

}  // namespace
}  // namespace kanaboshi
