// The ticket of the highest expected net in the pools for the sample's open
// round (Elo ratings) within 10,000 and 100,000 yen, against the Elo forecast
// of that round, which walks every earlier round. Prints each search's
// steps, whether it proved its ticket and its bound, then the ratios of the
// two sides run alternately pair by pair.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/paired_ratios.h"
#include "data/csv/pools_edit.h"
#include "data/format/round_card_format.h"
#include "forecast/prize_pools.h"
#include "forecast/value_ticket.h"
#include "forecast/walk_forward.h"

namespace {

namespace k = kanaboshi;

const std::filesystem::path kSample = KANABOSHI_SAMPLE_DIR;

k::WalkForward EloWalk() { return k::WalkForwardOnFile(kSample, {k::RatingsInForce::kElo, 0}); }

// The open round's chances against its Pools.csv row, as `ticket` reads them.
k::PoolsRoundInput OpenRoundInput() {
  const k::WalkForward walk = EloWalk();
  if (walk.forecasts.empty()) std::abort();
  const bool open = walk.rounds.back().result[0] == k::round_card_format::kUndecidedResult;
  const std::vector<k::PoolsRound> rows = k::LoadPoolsRounds(kSample);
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

}  // namespace

int main() {
  using k::bench::Clock;
  const k::PoolsRoundInput input = OpenRoundInput();
  constexpr int kPairs = 5;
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
    k::bench::PrintRatio(
        "net ticket within " + std::to_string(budget) + " yen / Elo forecast of one round",
        k::bench::PairedRatios(
            Clock::kThreadCpu, kPairs, [&] { NetTicket(input, budget); }, [] { EloWalk(); }),
        "");
  }
  return 0;
}
