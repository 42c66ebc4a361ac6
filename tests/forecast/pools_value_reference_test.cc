// The pools' value against tools/pools_value_reference.py, which follows the
// rules outcome by outcome and sums each Poisson expectation term by term.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "forecast/pools_value.h"
#include "tests/support/test_files.h"

namespace kanaboshi {
namespace {

constexpr double kTolerance = 1e-9;

struct ReferenceRound {
  PoolsRoundInput input;
  std::vector<RoundOutcome> lines;
  std::vector<std::array<std::string, kPoolsMatches>> tickets;
};

// Chances and public shares are drawn independently of each other. Weights from 0.2 to 1 keep each
// of them between about 0.09 (0.2 / 2.2) and 0.71 (1 / 1.4), so none is zero.
PoolsRoundInput DrawnRound(uint32_t seed, double sales, double carryover,
                           std::optional<double> cap) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> weight(0.2, 1.0);
  PoolsRoundInput input;
  for (int i = 0; i < kPoolsMatches; ++i) {
    for (auto* chances : {&input.p[i], &input.s[i]}) {
      double sum = 0;
      for (double& x : *chances) sum += x = weight(random);
      for (double& x : *chances) x /= sum;
    }
  }
  input.sales = sales;
  input.carryover = carryover;
  input.cap = cap;
  return input;
}

nlohmann::json JsonOf(const ReferenceRound& round) {
  nlohmann::json j;
  j["p"] = round.input.p;
  j["s"] = round.input.s;
  j["sales"] = round.input.sales;
  j["carryover"] = round.input.carryover;
  // A round without a cap sends JSON null, which keeps it apart from a cap of 0.
  j["cap"] = round.input.cap ? nlohmann::json(*round.input.cap) : nlohmann::json();
  j["lines"] = round.lines;
  j["tickets"] = round.tickets;
  return j;
}

nlohmann::json RunReference(const std::vector<ReferenceRound>& rounds) {
  test_support::ScratchDir dir;
  const auto input = dir.path() / "input.json";
  nlohmann::json all;
  for (const ReferenceRound& round : rounds) all["rounds"].push_back(JsonOf(round));
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the command opens it.
  std::ofstream(input) << all.dump();
  const std::string command = std::string(KANABOSHI_REFERENCE_PYTHON) + " " +
                              KANABOSHI_POOLS_REFERENCE + " " + input.string();
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  // The output is read to its end before pclose waits for the command, which could otherwise block
  // on a full pipe.
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
  // value.
  EXPECT_EQ(pclose(pipe), 0) << command;
  return nlohmann::json::parse(out);
}

// The bound is relative: a reference of 250 allows 2.5e-7, and a reference of 0 only an exact 0.
void ExpectClose(double value, double reference, const std::string& what) {
  EXPECT_NEAR(value, reference, kTolerance * std::abs(reference)) << what;
}

TEST(PoolsValueReferenceTest, LinesTicketsAndWinnersAgreeWithTheReference) {
  // The marks multiply to 1, 12 (2 * 3 * 2) and 8 (2 * 2 * 2) lines, so a ticket of one line is
  // covered as well as tickets of several.
  const std::vector<std::array<std::string, kPoolsMatches>> tickets = {
      {"1", "0", "2", "1", "1", "0", "2", "2", "1", "0", "1", "1", "2"},
      {"10", "1", "1", "2", "1", "102", "02", "1", "1", "0", "1", "1", "1"},
      {"1", "12", "1", "1", "0", "1", "1", "1", "2", "1", "02", "10", "1"},
  };
  // These digits are outcome indices, as in p and s, not the mark text of the tickets;
  // RoundOutcome{} is index 0 in every match.
  const std::vector<RoundOutcome> lines = {RoundOutcome{}, {2, 0, 1, 1, 2, 0, 2, 2, 1, 0, 0, 1, 2}};
  // Few other lines, many, a carry-over that a cap holds back, and one with
  // more other winners expected than the cap binds for.
  const std::vector<ReferenceRound> rounds = {
      {DrawnRound(21, 2e6, 0, std::nullopt), lines, tickets},
      {DrawnRound(22, 1.5e9, 0, std::nullopt), lines, tickets},
      {DrawnRound(23, 6e7, 3e9, 2e8), lines, tickets},
      {DrawnRound(24, 2e9, 1e9, 3e8), lines, tickets},
  };
  // One run serves all rounds. Results are paired by position, so the reference has to keep the
  // order of rounds, lines and tickets.
  const nlohmann::json reference = RunReference(rounds);
  ASSERT_EQ(reference["rounds"].size(), rounds.size());
  for (size_t r = 0; r < rounds.size(); ++r) {
    const nlohmann::json& expected = reference["rounds"][r];
    const PoolsRoundInput& input = rounds[r].input;
    const std::string name = "round " + std::to_string(r);
    const auto winners = ExpectedOtherWinners(input);
    for (int c = 0; c < kPrizeClasses; ++c) {
      ExpectClose(winners[c], expected["winners"][c], name + " winners");
    }
    for (size_t k = 0; k < lines.size(); ++k) {
      ExpectClose(LineValue(input, lines[k]), expected["line_values"][k], name + " line");
    }
    for (size_t k = 0; k < tickets.size(); ++k) {
      TicketMarkSets ticket{};
      for (int i = 0; i < kPoolsMatches; ++i) ticket[i] = *MarkSetOf(tickets[k][i]);
      ExpectClose(TicketReturn(input, ticket), expected["ticket_returns"][k],
                  name + " ticket " + std::to_string(k));
    }
  }
}

}  // namespace
}  // namespace kanaboshi
