// The ticket of the highest expected net in the pools for the sample's open
// round (Elo ratings) within 10,000 and 100,000 yen, against the Elo forecast
// of that round, which walks every earlier round. Prints each search's
// steps, whether it proved its ticket and its bound, then the ratios of the
// two sides run alternately pair by pair. Where Python has numpy, the same
// search written plainly in numpy (bench/value_ticket_python.py) runs once
// for each budget: its seconds over the program's, and whether the two
// found the same ticket.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "bench/paired_ratios.h"
#include "bench/sample_copy.h"
#include "data/csv/pools_edit.h"
#include "data/format/round_card_format.h"
#include "forecast/prize_pools.h"
#include "forecast/value_ticket.h"
#include "forecast/walk_forward.h"
#include "tests/support/cli_run.h"
#include "tests/support/test_files.h"

namespace {

namespace k = kanaboshi;

k::WalkForward EloWalk() {
  return k::WalkForwardOnFile(k::bench::SampleCopy(), {k::RatingsInForce::kElo, 0});
}

// The open round's chances against its Pools.csv row, as `ticket` reads them.
k::PoolsRoundInput OpenRoundInput() {
  const k::WalkForward walk = EloWalk();
  if (walk.forecasts.empty()) std::abort();
  const bool open = walk.rounds.back().result[0] == k::round_card_format::kUndecidedResult;
  const std::vector<k::PoolsRound> rows = k::LoadPoolsRounds(k::bench::SampleCopy());
  const k::RoundPools pools = k::PoolsForRound(rows, walk.forecasts.back().round, open);
  k::RoundProbabilities p;
  for (size_t i = 0; i < p.size(); ++i) p[i] = walk.forecasts.back().matches[i].p;
  return k::PoolsRoundInputOf(p, pools.row);
}

k::ValueTicket NetTicket(const k::PoolsRoundInput& input, int64_t budget) {
  const auto ticket = k::BestValueTicket(input, budget, k::Objective::kNet);
  if (!ticket) std::abort();
  return *ticket;
}

constexpr double kAgreement = 1e-9;  // relative, on the expected return

const std::string kPython = KANABOSHI_BENCH_PYTHON;

bool PythonHasNumpy() {
  return k::test_support::RunShell(kPython + " -c 'import numpy' 2>/dev/null").status == 0;
}

// The numpy search's answer for `input` within `budget`, or nothing when
// it fails.
std::optional<nlohmann::json> NumpyTicket(const k::PoolsRoundInput& input, int64_t budget) {
  const k::test_support::ScratchDir dir;
  const nlohmann::json round = {{"p", input.p},
                                {"s", input.s},
                                {"sales", input.sales},
                                {"carryover", input.carryover},
                                {"cap", input.cap ? nlohmann::json(*input.cap) : nlohmann::json()},
                                {"budget", budget},
                                {"objective", "net"}};
  const auto file = dir.Write("round.json", round.dump());
  const auto run = k::test_support::RunShell(kPython + " " + KANABOSHI_VALUE_TICKET_PYTHON + " " +
                                             file.string());
  if (run.status != 0) return std::nullopt;
  return nlohmann::json::parse(run.out);
}

double RelativeDifference(double value, double reference) {
  return std::abs(value - reference) / std::abs(reference);
}

std::string Joined(const std::vector<std::string>& marks) {
  std::string text;
  for (const std::string& m : marks) text += (text.empty() ? "" : " ") + m;
  return text;
}

// Prints the numpy search's time over the program's and whether the two
// found the same ticket and return; when the tickets differ, the program's
// return of numpy's ticket tells a different search from a different
// scoring.
void CompareWithNumpy(const k::PoolsRoundInput& input, int64_t budget, const k::ValueTicket& t,
                      double seconds) {
  const std::optional<nlohmann::json> numpy = NumpyTicket(input, budget);
  if (!numpy) {
    std::printf("  the numpy search failed\n");
    return;
  }
  const double table = (*numpy)["seconds_table"], search = (*numpy)["seconds_search"];
  std::printf("  numpy search %.2f s (line table %.2f s, search %.2f s) / program %.2f s: %.2f\n",
              table + search, table, search, seconds, (table + search) / seconds);
  const std::vector<std::string> marks = (*numpy)["marks"];
  const double numpy_return = (*numpy)["expected_return"];
  std::printf("  numpy's ticket   %s: %lld lines, return %.6f yen, net %.6f yen\n",
              Joined(marks).c_str(), static_cast<long long>((*numpy)["lines"]), numpy_return,
              static_cast<double>((*numpy)["expected_net"]));
  const k::TicketMarks program_marks = k::TicketOfMarks(input.p, t.marks).marks;
  const std::vector<std::string> ours(program_marks.begin(), program_marks.end());
  const double apart = RelativeDifference(t.expected_return, numpy_return);
  std::printf("  program's ticket %s: return %.6f yen, %.1e apart: %s\n", Joined(ours).c_str(),
              t.expected_return, apart,
              marks == ours && apart <= kAgreement ? "the two agree" : "the two differ");
  if (marks == ours) return;
  k::TicketMarkSets sets{};
  for (size_t i = 0; i < sets.size(); ++i) sets[i] = *k::MarkSetOf(marks[i]);
  const double scored = k::TicketReturn(input, sets);
  std::printf("  the program's return of numpy's ticket %.6f yen, %.1e apart\n", scored,
              RelativeDifference(scored, numpy_return));
}

}  // namespace

int main() {
  using k::bench::Clock;
  const k::PoolsRoundInput input = OpenRoundInput();
  constexpr int kPairs = 5;
  const bool numpy = PythonHasNumpy();
  if (!numpy) std::printf("%s has no numpy: the numpy search is not run\n", kPython.c_str());
  for (const int64_t budget : {10'000, 100'000}) {
    k::ValueTicket t;
    const double seconds =
        k::bench::SecondsOf(Clock::kThreadCpu, [&] { t = NetTicket(input, budget); });
    std::printf(
        "net ticket within %lld yen: %lld lines, return %.1f yen, net %.1f yen, %lld steps, "
        "%s, bound %.1f yen, %.2f s\n",
        static_cast<long long>(budget), static_cast<long long>(t.lines), t.expected_return,
        t.expected_net, static_cast<long long>(t.nodes), t.proved ? "proved" : "not proved",
        t.bound, seconds);
    if (numpy) CompareWithNumpy(input, budget, t, seconds);
    k::bench::PrintRatio(
        "net ticket within " + std::to_string(budget) + " yen / Elo forecast of one round",
        k::bench::PairedRatios(
            Clock::kThreadCpu, kPairs, [&] { NetTicket(input, budget); }, [] { EloWalk(); }),
        "");
  }
  return 0;
}
