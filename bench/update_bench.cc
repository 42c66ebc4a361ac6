// The player data update against a loopback server, beside the same 28
// addresses fetched by the curl command, and the ratio of the two run
// alternately pair by pair; and the cost of one StorePlayerRecord as the
// player file grows.
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/paired_ratios.h"
#include "benchmark/benchmark.h"
#include "tests/support/team_page_server.h"
#include "tests/support/update_fixtures.h"
#include "update/page_download.h"
#include "update/player_file.h"
#include "update/player_update.h"
#include "update/team_pages.h"

extern char** environ;

namespace kanaboshi {
namespace {

using update_testing::GzipOfRepeatedByte;
using update_testing::NumberedRows;
using update_testing::PageReply;
using update_testing::TeamPageHtml;
using update_testing::TeamPageServer;
using update_testing::UpdateDir;

// Seconds per iteration of each benchmark, for the ratios printed at the end.
std::map<std::string, double> seconds_per_iteration;

// Runs `body` once per iteration and keeps its mean time under `name`.
template <typename Body>
void TimeIterations(benchmark::State& state, const std::string& name, Body body) {
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    body();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  seconds_per_iteration[name] = seconds / static_cast<double>(state.iterations());
}

// 28 pages of 30 players each, about 30 KB apiece like the data site's.
TeamPageServer& Server() {
  static TeamPageServer* server = [] {
    auto* started = new TeamPageServer;
    for (int page = 0; page < kTeamPageCount; ++page) {
      std::string prefix = std::to_string(page);
      prefix += '-';
      started->SetReply(TeamPageAddress("", page),
                        {.body = TeamPageHtml(NumberedRows(30, prefix), page)});
    }
    return started;
  }();
  return *server;
}

// The update of all 28 pages into the player file in `dir`.
void UpdateOf28Pages(const UpdateDir& dir) {
  UpdateJob settings;
  settings.team_page_host = Server().host();
  settings.dir = dir.path();
  if (RunPlayerDataUpdate(
          settings, [] {}, nullptr) != UpdateEnd::kDone)
    std::abort();
}

void BM_UpdateOf28Pages(benchmark::State& state) {
  UpdateDir dir;
  dir.Write("Sensyu.dat", "");
  TimeIterations(state, "update", [&] { UpdateOf28Pages(dir); });
}
BENCHMARK(BM_UpdateOf28Pages)->Unit(benchmark::kMillisecond)->UseRealTime();

// One page whose body never ends (0) or unpacks from 64 KB into 64 MiB (1):
// the download stops at kPageBodyMaxBytes.
void BM_DownloadOfOversizedPage(benchmark::State& state) {
  static TeamPageServer server;
  PageReply reply;
  if (state.range(0) == 0) {
    reply.body = "<TR><TD>";
    reply.fault = PageReply::Fault::kEndless;
  } else {
    reply.body = GzipOfRepeatedByte('z', 64 << 20);
    reply.headers = "Transfer-Encoding: gzip\r\n";
  }
  server.SetReply("/page.html", reply);
  UpdateDir dir;
  UpdateJob settings;
  settings.dir = dir.path();
  size_t kept = 0;
  for (auto _ : state) {
    kept =
        DownloadTeamPage(settings, server.host() + "/page.html", dir.path() / "temp.html", nullptr)
            .bytes;
  }
  state.counters["kept_bytes"] = static_cast<double>(kept);
}
BENCHMARK(BM_DownloadOfOversizedPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Runs the curl command on `addresses`, each body written to `out`.
bool RunCurl(const std::vector<std::string>& addresses, const std::string& out) {
  std::vector<const char*> argv = {"curl", "-s"};
  for (const std::string& address : addresses) {
    argv.insert(argv.end(), {"-o", out.c_str(), address.c_str()});
  }
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, "curl", nullptr, nullptr, const_cast<char**>(argv.data()), environ) != 0) {
    return false;
  }
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::string> TeamPageAddresses() {
  std::vector<std::string> addresses;
  for (int page = 0; page < kTeamPageCount; ++page) {
    addresses.push_back(TeamPageAddress(Server().host(), page));
  }
  return addresses;
}

void BM_CurlCommandOf28Pages(benchmark::State& state) {
  UpdateDir dir;
  const std::string out = (dir.path() / "curl.html").string();
  TimeIterations(state, "curl", [&] {
    for (const std::string& address : TeamPageAddresses()) {
      if (!RunCurl({address}, out)) state.SkipWithError("curl failed");
    }
  });
}
BENCHMARK(BM_CurlCommandOf28Pages)->Unit(benchmark::kMillisecond)->UseRealTime();

// One curl process for all 28 addresses: the fetches without 28 process starts.
void OneCurlCommandFor28Pages(const UpdateDir& dir) {
  if (!RunCurl(TeamPageAddresses(), (dir.path() / "curl.html").string())) std::abort();
}

void BM_OneCurlCommandFor28Pages(benchmark::State& state) {
  UpdateDir dir;
  TimeIterations(state, "one curl", [&] { OneCurlCommandFor28Pages(dir); });
}
BENCHMARK(BM_OneCurlCommandFor28Pages)->Unit(benchmark::kMillisecond)->UseRealTime();

// Replaces the last record, so every call reads the whole file.
void BM_StorePlayerRecord(benchmark::State& state) {
  const int records = static_cast<int>(state.range(0));
  UpdateDir dir;
  std::string file;
  const std::vector<PlayerRow> rows = NumberedRows(records);
  for (const PlayerRow& row : rows) file += BuildPlayerRecord(0, row);
  dir.Write("Sensyu.dat", file + '\x1A');
  const std::filesystem::path path = dir.path() / "Sensyu.dat";
  TimeIterations(state, "store" + std::to_string(records),
                 [&] { StorePlayerRecord(path, 1, rows.back()); });
}
BENCHMARK(BM_StorePlayerRecord)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The update against one curl process fetching the same 28 addresses, the
// two run alternately; wall time, as curl is another process.
void PrintUpdateRatio() {
  UpdateDir dir;
  dir.Write("Sensyu.dat", "");
  bench::PrintRatio("update of 28 pages / one curl command for the 28 addresses",
                    bench::PairedRatios(
                        bench::Clock::kWall, 41, [&] { UpdateOf28Pages(dir); },
                        [&] { OneCurlCommandFor28Pages(dir); }),
                    "at most 1.2");
}

void PrintStoreRatios() {
  const double base = seconds_per_iteration["store100"];
  for (const char* size : {"1000", "10000"}) {
    const double time = seconds_per_iteration[std::string("store") + size];
    if (base > 0 && time > 0) {
      std::printf("StorePlayerRecord into %s records: %.1f us, %.1f times the 100-record file\n",
                  size, time * 1e6, time / base);
    }
  }
}

}  // namespace
}  // namespace kanaboshi

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  kanaboshi::PrintUpdateRatio();
  kanaboshi::PrintStoreRatios();
  return 0;
}
