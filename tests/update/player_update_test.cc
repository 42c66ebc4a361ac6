/*
 * Runs the whole player update against a test HTTP server and a temporary directory, and checks
 * what reaches "Sensyu.dat", "temp.html", the page reports and the printed output. A run opens a
 * probe connection, then asks for the 28 pages in index order and files the rows of a page before
 * it goes on to the next. Tests set the replies and files first, start the run, and then read back
 * the state held by the fixture. Some call the command in this process; others start the built
 * program through a shell, where a second process or its environment matters.
 */
#include "update/player_update.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "cli/update_command.h"
#include "data/io/error.h"
#include "data/text/shift_jis.h"
#include "gtest/gtest.h"
#include "tests/support/team_page_server.h"
#include "tests/support/update_fixtures.h"
#include "update/player_file.h"
#include "update/team_pages.h"

namespace kanaboshi {
namespace {

using update_testing::DirListing;
using update_testing::GzipOfRepeatedByte;
using update_testing::NumberedRows;
using update_testing::PageReply;
using update_testing::QuickSettings;
using update_testing::RefusedPort;
using update_testing::TeamPageHtml;
using update_testing::TeamPageServer;
using update_testing::UpdateDir;
using Fault = PageReply::Fault;

// Closes the player file behind its last record. Records are 40 bytes long, so a file of n players
// has 40 * n + 1 bytes.
constexpr char kEnd = '\x1A';

std::string PagePath(int page_index) {
  return "/data/teambetu/" + std::string(kTeamPageTable[page_index]) + ".html";
}

PageReply Reply(std::string body, Fault fault = Fault::kNone) {
  PageReply reply;
  reply.body = std::move(body);
  reply.fault = fault;
  return reply;
}

// The records of `rows` on page `page_index`, end byte not included.
std::string Records(int page_index, const std::vector<PlayerRow>& rows) {
  std::string records;
  for (const PlayerRow& row : rows) records += BuildPlayerRecord(page_index, row);
  return records;
}

struct CommandLineEnd {
  int status;
  std::string output;  // standard output and error
};

// Runs kanaboshi-cli with `arguments`, after `environment` (NAME=value ...).
CommandLineEnd RunCommandLine(const std::string& arguments, const std::string& environment = "") {
  // The shell applies the leading NAME=value words to this one child only. It also splits
  // `arguments` at blanks, so a path in them must not contain any. Standard error joins the pipe
  // so that a test sees both streams in one string.
  const std::string command = environment + " " + KANABOSHI_CLI_PATH + " " + arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string output;
  char buffer[4096];
  // Reads until end of file before pclose(), since a child that still writes could otherwise block
  // on a full pipe or be ended by a closed one.
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  const int status = ::pclose(pipe);
  // A child ended by a signal has no exit status and is reported as -1, which matches none of the
  // expected values.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

std::string LastLine(const std::string& out) {
  // The search starts one byte ahead of the closing line end, which would otherwise be the match.
  // For "a\nb\n" it starts at 2, finds the line end at 1 and returns "b\n". The output must
  // therefore end with a line end.
  const size_t start = out.rfind('\n', out.size() - 2);
  return out.substr(start == std::string::npos ? 0 : start + 1);
}

class UpdateCommandTest : public ::testing::Test {
 protected:
  // The empty player file is needed because an update does not create one: it ends with an error
  // when the file is missing.
  UpdateCommandTest() : settings_(QuickSettings(server_.host(), dir_.path())) {
    dir_.Write("Sensyu.dat", "");
  }

  // Pages that no test sets get the server's default reply, a "Not Found" page. That counts as
  // fetched, with no rows.
  void ServePage(int page_index, const std::vector<PlayerRow>& rows) {
    server_.SetReply(PagePath(page_index), {.body = TeamPageHtml(rows, page_index)});
  }

  UpdateEnd Run(const ProcessEvents& process_events = nullptr) {
    // Reports of an earlier run must go first, because the tests use the page index as index into
    // `reports_`.
    reports_.clear();
    return RunPlayerDataUpdate(settings_, process_events,
                               [this](const PageReport& report) { reports_.push_back(report); });
  }

  // Members are built in this order, and `settings_` takes the server's host and the directory's
  // path, so both must stay ahead of it.
  TeamPageServer server_;
  UpdateDir dir_;
  UpdateJob settings_;
  std::vector<PageReport> reports_;
};

TEST_F(UpdateCommandTest, NoConnectionTouchesNoFile) {
  settings_.team_page_host = "http://127.0.0.1:" + std::to_string(RefusedPort());
  dir_.Write("Sensyu.dat", std::string(1, kEnd));
  EXPECT_EQ(Run(), UpdateEnd::kNoConnection);
  // The probe fails before page 0, so there is no report, not even one of a failed page.
  EXPECT_TRUE(reports_.empty());
  EXPECT_FALSE(dir_.Exists("temp.html"));
  EXPECT_EQ(dir_.Read("Sensyu.dat"), std::string(1, kEnd));
}

TEST_F(UpdateCommandTest, FetchesEveryPageOnceAndFilesItsRows) {
  const std::vector<PlayerRow> first = NumberedRows(2, "Kashima");
  // Both names turn up on two pages. "Kashima2" of page 0 is replaced by page 6, and "Sendai" of
  // page 6 by page 20. Each keeps the place of its first record, which leaves three records in the
  // order Kashima1, Kashima2, Sendai.
  const std::vector<PlayerRow> later = {{"5", "Kashima2", "9", "9"}, {"6", "Sendai", "8", ""}};
  ServePage(0, first);
  server_.SetReply(PagePath(5), {.body = "", .fault = PageReply::Fault::kNoReply});
  ServePage(6, later);
  ServePage(20, {{"3", "Sendai", "7", ""}});

  ASSERT_EQ(Run(), UpdateEnd::kDone);
  const std::string expected = BuildPlayerRecord(0, first[0]) + BuildPlayerRecord(6, later[0]) +
                               BuildPlayerRecord(20, {"3", "Sendai", "7", ""}) + kEnd;
  EXPECT_EQ(dir_.Read("Sensyu.dat"), expected);
  // "temp.html" keeps the last page whose address opened.
  EXPECT_EQ(dir_.Read("temp.html"), "<HTML><BODY>Not Found</BODY></HTML>\n");

  ASSERT_EQ(reports_.size(), 28u);
  EXPECT_FALSE(reports_[5].fetched);
  EXPECT_EQ(reports_[0].rows_stored, 2);
  EXPECT_EQ(reports_[4].rows_stored, 0);
  // Counts a replaced record as well as an added one: "Kashima2" was there already, "Sendai" is
  // new.
  EXPECT_EQ(reports_[6].rows_stored, 2);
  const std::vector<std::string> requests = server_.requests();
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
  // The missing file is noticed only when page 0 has been fetched and its rows are to be filed.
  // The error then ends the run before page 1 is asked for.
  EXPECT_EQ(server_.requests().size(), 1u);
  EXPECT_FALSE(dir_.Exists("Sensyu.dat"));
  // The command can run again once the file is there.
  dir_.Write("Sensyu.dat", "");
  EXPECT_EQ(Run(), UpdateEnd::kDone);
  EXPECT_EQ(dir_.Read("Sensyu.dat").size(), 41u);
}

TEST_F(UpdateCommandTest, SecondStartWhileRunningIsRefused) {
  ServePage(0, NumberedRows(3));
  std::vector<UpdateEnd> nested;
  // The nested starts come from the event callback of the outer run, so they happen while that run
  // is under way in the same thread.
  const UpdateEnd end =
      Run([&] { nested.push_back(RunPlayerDataUpdate(settings_, nullptr, nullptr)); });
  EXPECT_EQ(end, UpdateEnd::kDone);
  ASSERT_FALSE(nested.empty());
  for (UpdateEnd nested_end : nested) EXPECT_EQ(nested_end, UpdateEnd::kAlreadyRunning);
  EXPECT_EQ(dir_.Read("Sensyu.dat").size(), 3 * 40 + 1u);
  // One probe and 28 pages, all of the outer run: a refused start does not even open the probe
  // connection.
  EXPECT_EQ(server_.connections(), 29);
}

TEST_F(UpdateCommandTest, HostilePageEndsWithinItsBoundAndTheUpdateGoesOn) {
  const std::string kept = Records(9, NumberedRows(3, "Kept"));
  const std::vector<PlayerRow> next_page = NumberedRows(2, "Next");
  // Inflates to 16 MiB from a small transfer, so a limit on the received bytes alone would not
  // stop it.
  PageReply gzip_bomb = Reply(GzipOfRepeatedByte('z', 16 << 20));
  gzip_bomb.headers = "Transfer-Encoding: gzip\r\n";
  // `fetched` tells two outcomes apart. A body that is too long is cut and still counts as a page,
  // whereas one that comes too slowly, or whose header never completes, counts as failed. Neither
  // kind yields rows here, so the kept records stay and page 1 follows them.
  const struct {
    const char* name;
    PageReply reply;
    bool fetched;
  } cases[] = {
      {"endless body", Reply("<TR><TD>", Fault::kEndless), true},
      {"gzip bomb", gzip_bomb, true},
      {"slow drip", Reply(std::string(500, 'd'), Fault::kDrip), false},
      {"header cut off", Reply("<HTML>", Fault::kHeaderCut), false},
      {"silent server", Reply("<HTML>", Fault::kSilent), false},
  };
  for (const auto& c : cases) {
    TeamPageServer server;
    server.SetReply(PagePath(0), c.reply);
    server.SetReply(PagePath(1), Reply(TeamPageHtml(next_page, 1)));
    settings_.team_page_host = server.host();
    dir_.Write("Sensyu.dat", kept + kEnd);
    ASSERT_EQ(Run(), UpdateEnd::kDone) << c.name;
    EXPECT_EQ(reports_[0].fetched, c.fetched) << c.name;
    // The bound is 1 MiB, a sixteenth of what the gzip body inflates to.
    EXPECT_LE(reports_[0].bytes, 1u << 20) << c.name;
    EXPECT_EQ(reports_[1].rows_stored, 2) << c.name;
    EXPECT_EQ(dir_.Read("Sensyu.dat"), kept + Records(1, next_page) + kEnd) << c.name;
    EXPECT_EQ(DirListing(dir_.path()),
              (std::vector<std::string>{"Sensyu.dat", "temp.html (regular)"}))
        << c.name;
  }
}

TEST_F(UpdateCommandTest, LinkOrFifoAtTempHtmlLeavesThePlayerFileWhole) {
  const std::string kept = Records(9, NumberedRows(140, "Kept"));
  const std::vector<PlayerRow> rows = NumberedRows(2, "New");
  ServePage(0, rows);
  // Writing through the link would put the page's HTML into the player file, and opening a FIFO
  // for writing blocks while nobody reads it. The update must replace either one by a regular
  // file, which the directory listing confirms.
  const struct {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
  } cases[] = {
      {"link to the player file",
       [](const std::filesystem::path& temp_html) {
         std::filesystem::create_symlink("Sensyu.dat", temp_html);
       }},
      {"FIFO", [](const std::filesystem::path& temp_html) { ::mkfifo(temp_html.c_str(), 0600); }},
  };
  for (const auto& c : cases) {
    dir_.Write("Sensyu.dat", kept + kEnd);
    // The case before leaves a regular "temp.html", and neither a link nor a FIFO can be made
    // under a name in use. On the first pass there is nothing to remove, which is no error.
    std::filesystem::remove(dir_.path() / "temp.html");
    c.make(dir_.path() / "temp.html");
    ASSERT_EQ(Run(), UpdateEnd::kDone) << c.name;
    EXPECT_EQ(dir_.Read("Sensyu.dat"), kept + Records(0, rows) + kEnd) << c.name;
    EXPECT_EQ(DirListing(dir_.path()),
              (std::vector<std::string>{"Sensyu.dat", "temp.html (regular)"}))
        << c.name;
  }
}

TEST_F(UpdateCommandTest, HeldPlayerFileRefusesTheUpdate) {
  ServePage(0, NumberedRows(2));
  dir_.Write("Sensyu.dat", std::string(1, kEnd));
  // A flock() lock belongs to the open file description. This separate open() therefore conflicts
  // with the update's own lock just as another process would, although both are in one process.
  const int held = ::open((dir_.path() / "Sensyu.dat").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  EXPECT_EQ(Run(), UpdateEnd::kAlreadyRunning);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(cli::RunUpdateCommand(settings_), 1);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("another update is using"),
            std::string::npos);
  // The lock is tried ahead of the probe, so a refused update reaches neither the network nor
  // "temp.html".
  EXPECT_EQ(server_.connections(), 0);
  EXPECT_EQ(dir_.Read("Sensyu.dat"), std::string(1, kEnd));
  EXPECT_FALSE(dir_.Exists("temp.html"));

  ::close(held);
  // Closing the only descriptor has released the lock, and the same settings now work.
  EXPECT_EQ(Run(), UpdateEnd::kDone);
  EXPECT_EQ(dir_.Read("Sensyu.dat").size(), 2 * 40 + 1u);
}

TEST_F(UpdateCommandTest, SecondProcessIsRefusedWhileAnUpdateRuns) {
  const std::vector<PlayerRow> rows = NumberedRows(3);
  server_.SetReply(PagePath(0), Reply(TeamPageHtml(rows, 0), Fault::kHold));
  // Time-outs far beyond the hold, so that the page comes whatever the load.
  settings_.receive_timeout_ms = 30000;
  settings_.page_timeout_ms = 30000;
  UpdateEnd first_end = UpdateEnd::kNoConnection;
  std::thread first([&] { first_end = RunPlayerDataUpdate(settings_, nullptr, nullptr); });
  // Only from here on is the first update sure to hold the player file. A second process started
  // earlier could win the lock itself.
  ASSERT_TRUE(server_.WaitForRequests(1));  // the first update is at page 0

  const CommandLineEnd second =
      RunCommandLine("update --dir " + dir_.path().string() + " --host " + server_.host());
  // The held reply must be let go before join(), which would otherwise wait for the page time-out.
  // join() in turn must come before `first_end` is read.
  server_.Release();
  first.join();

  EXPECT_EQ(second.status, 1) << second.output;
  EXPECT_NE(second.output.find("another update is using"), std::string::npos) << second.output;
  EXPECT_EQ(first_end, UpdateEnd::kDone);
  // All 28 requests belong to the first update; the refused process added none.
  EXPECT_EQ(server_.requests().size(), 28u);
  EXPECT_EQ(dir_.Read("Sensyu.dat"), Records(0, rows) + kEnd);
}

TEST_F(UpdateCommandTest, CommandLineNamesAnOldLibcurlInsteadOfTheConnection) {
  ServePage(0, NumberedRows(2));
  const CommandLineEnd end =
      RunCommandLine("update --dir " + dir_.path().string() + " --host " + server_.host(),
                     "LD_LIBRARY_PATH=" KANABOSHI_OLD_LIBCURL_DIR);
  EXPECT_EQ(end.status, 1);
  EXPECT_EQ(end.output,
            "libcurl cannot be used: libcurl 7.74.0 is older than 7.85.0\n"
            "fetched 0 of 28 pages\n");
  // The library's version is checked before the probe, so the message names the real cause and not
  // a failed connection.
  EXPECT_EQ(server_.connections(), 0);
  EXPECT_EQ(dir_.Read("Sensyu.dat"), "");
}

TEST_F(UpdateCommandTest, CommandLineTakesTheHostOfTheSettingsFile) {
  ServePage(0, NumberedRows(2));
  const std::string config = "XDG_CONFIG_HOME=" + dir_.path().string();
  std::filesystem::create_directory(dir_.path() / "Kanaboshi");
  dir_.Write("Kanaboshi/kanaboshi.ini", "[General]\nTeamPageHost=" + server_.host() + "\n");
  const CommandLineEnd taken = RunCommandLine("update --dir " + dir_.path().string(), config);
  EXPECT_EQ(taken.status, 0) << taken.output;
  EXPECT_EQ(server_.connections(), 29);

  // --host wins over the file; a file value that is no web address is
  // ignored with a warning, and the built-in host is used.
  dir_.Write("Kanaboshi/kanaboshi.ini", "[General]\nTeamPageHost=ftp://elsewhere\n");
  const CommandLineEnd given =
      RunCommandLine("update --dir " + dir_.path().string() + " --host " + server_.host(), config);
  EXPECT_EQ(given.status, 0) << given.output;
  EXPECT_EQ(given.output.find("ftp://elsewhere"), std::string::npos);
  const CommandLineEnd ignored = RunCommandLine("update --dir " + dir_.path().string(), config);
  EXPECT_NE(ignored.output.find("TeamPageHost 'ftp://elsewhere' is not an http or https address"),
            std::string::npos)
      << ignored.output;
  // Two runs of 29 connections each. The third run goes to the built-in host, outside this test,
  // so its exit status is not checked.
  EXPECT_EQ(server_.connections(), 29 + 29);
}

TEST_F(UpdateCommandTest, CommandLinePrintsPagesAndMessages) {
  ServePage(1, NumberedRows(4));
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(cli::RunUpdateCommand(settings_), 0);
  const std::string out = ::testing::internal::GetCapturedStdout();
  // One line for each of the 28 pages and the closing summary.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 29);
  EXPECT_NE(out.find(" 1 yokohama_m   fetched"), std::string::npos) << out;
  EXPECT_NE(out.find("4 rows stored"), std::string::npos) << out;
  EXPECT_EQ(LastLine(out), "fetched 28 of 28 pages\n");

  // Works on a copy, because the last part of the test needs the reachable host in `settings_`
  // again.
  UpdateJob refused = settings_;
  refused.team_page_host = "http://127.0.0.1:" + std::to_string(RefusedPort());
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(cli::RunUpdateCommand(refused), 1);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "fetched 0 of 28 pages\n");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), SjisToUtf8(kNoConnectionMessage) + "\n");

  std::filesystem::remove(dir_.path() / "Sensyu.dat");
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(cli::RunUpdateCommand(settings_), 1);
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            SjisToUtf8(ErrorBoxText(IoErrorMessage(kFileNotFound))) + "\n");
}

TEST_F(UpdateCommandTest, CommandLineSucceedsOnlyWhenEveryPageCame) {
  // The exit status follows the number of fetched pages, not the end of the run: one silent page
  // among 28 already makes it 1. A page without rows, such as the bare "<HTML>", still counts as
  // fetched.
  const struct {
    const char* name;
    std::function<void(TeamPageServer&)> serve;
    int status;
    std::string last_line;
  } cases[] = {
      {"every page", [](TeamPageServer&) {}, 0, "fetched 28 of 28 pages\n"},
      {"header cut off on every page",
       [](TeamPageServer& server) { server.SetDefaultReply(Reply("", Fault::kHeaderCut)); }, 1,
       "fetched 0 of 28 pages\n"},
      {"server gone after the first page",
       [](TeamPageServer& server) {
         server.SetReply(PagePath(0), Reply("<HTML>"));
         server.SetDefaultReply(Reply("", Fault::kNoReply));
       },
       1, "fetched 1 of 28 pages\n"},
      {"one silent page",
       [](TeamPageServer& server) { server.SetReply(PagePath(3), Reply("", Fault::kSilent)); }, 1,
       "fetched 27 of 28 pages\n"},
  };
  for (const auto& c : cases) {
    // A new server for each case, so that a default reply set by one case does not carry over to
    // the next.
    TeamPageServer server;
    c.serve(server);
    settings_.team_page_host = server.host();
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(cli::RunUpdateCommand(settings_), c.status) << c.name;
    EXPECT_EQ(LastLine(::testing::internal::GetCapturedStdout()), c.last_line) << c.name;
  }
}

}  // namespace
}  // namespace kanaboshi
