#include "predict/ledger.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "data/csv/csv_writer.h"
#include "data/format/round_card_format.h"
#include "predict/ticket_score.h"

namespace kanaboshi {
namespace {

// A prize of 0 (or a nonsensical negative one) counts as no payout.
bool Paid(const RoundScore& score) { return score.payout > 0; }

void CountPrizeClass(int32_t prize_class, RoundsWon* won) {
  if (prize_class == 1) ++won->first;
  if (prize_class == 2) ++won->second;
  if (prize_class == 3) ++won->third;
}

// Each pick's marks as the ticket writes them: "1", "0", "2" or "102".
std::array<std::string, round_card_format::kMatches> PickTexts(const Picks& picks) {
  std::array<std::string, round_card_format::kMatches> texts;
  for (size_t k = 0; k < picks.size(); ++k) texts[k] = MatchMarks(picks[k]).Text();
  return texts;
}

}  // namespace

void LedgerRecorder::RoundScored(const RoundScore& score) {
  balance_ += score.payout - score.stake;
  rows_.push_back({score, balance_});
}

std::vector<LedgerRow> LedgerRecorder::TakeRows() {
  rows_.shrink_to_fit();
  balance_ = 0;
  return std::move(rows_);
}

Ledger RunLedger(const RatingTable& ratings, const LineSource& round_file,
                 std::string_view round_text, int level_index) {
  Ledger ledger;
  ledger.level_index = level_index;
  LedgerRecorder recorder;
  ledger.outcome = RunBacktest(ratings, round_file, round_text, level_index, &recorder);
  ledger.rows = recorder.TakeRows();
  return ledger;
}

LedgerSummary SummarizeLedger(std::span<const LedgerRow> rows) {
  LedgerSummary summary;
  DrawdownSpan fall;  // from the current high down to this row
  int64_t dry_spell = 0;
  for (const LedgerRow& row : rows) {
    ++summary.rounds;
    summary.totals.Add(row.score);
    if (row.balance > fall.high) fall = {row.score.round, row.score.round, row.balance};
    fall.to_round = row.score.round;
    // Strictly larger, so that of equal falls the first stays.
    if (fall.high - row.balance > summary.max_drawdown) {
      summary.max_drawdown = fall.high - row.balance;
      summary.max_drawdown_span = fall;
    }
    dry_spell = Paid(row.score) ? 0 : dry_spell + 1;
    summary.longest_dry_spell = std::max(summary.longest_dry_spell, dry_spell);
    CountPrizeClass(row.score.prize_class, &summary.rounds_won);
    // Strictly larger, so that of equal payouts the first round stays.
    const int64_t best = summary.best_round ? summary.best_round->payout : 0;
    if (Paid(row.score) && row.score.payout > best) {
      summary.best_round = BestRound{row.score.round, row.score.payout};
    }
  }
  return summary;
}

std::string PicksText(const Picks& picks) {
  std::string text;
  for (const Pick pick : picks) {
    text += pick == kAllThree ? '*' : static_cast<char>('0' + pick);
  }
  return text;
}

std::string LedgerCsv(std::span<const LedgerRow> rows) {
  CsvText csv;
  std::vector<std::string> header = {"round"};
  for (size_t match = 1; match <= round_card_format::kMatches; ++match)
    header.push_back("m" + std::to_string(match));
  for (const char* column : {"combinations", "stake", "hits", "class", "payout", "balance"})
    header.push_back(column);
  csv.Row(std::vector<std::string_view>(header.begin(), header.end()));
  for (const LedgerRow& row : rows) {
    const RoundScore& s = row.score;
    const DecimalField round(s.round), combinations(s.combinations), stake(s.stake), hits(s.hits),
        prize_class(s.prize_class), payout(s.payout), balance(row.balance);
    // All three marks as the ticket writes them: each match has a column of
    // its own, so a spreadsheet never reads the picks as one number.
    const auto marks = PickTexts(s.picks);
    std::array<std::string_view, 1 + round_card_format::kMatches + 6> fields = {round};
    std::copy(marks.begin(), marks.end(), fields.begin() + 1);
    const std::string_view figures[] = {combinations, stake, hits, prize_class, payout, balance};
    std::copy(std::begin(figures), std::end(figures), fields.end() - std::size(figures));
    csv.Row(fields);
  }
  return std::move(csv).Take();
}

}  // namespace kanaboshi
