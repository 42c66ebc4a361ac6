#include "predict/backtest.h"

#include "data/error.h"
#include "data/str_to_int.h"

namespace kanaboshi {
namespace {

// "第" + number text + "回組み合わせ"
std::string Heading(const std::string& number_text) {
  return std::string(round_card_format::kDai) + number_text +
         "\x89\xF1\x91\x67\x82\xDD\x8D\x87\x82\xED\x82\xB9";
}

TeamBoxTexts BoxTexts(const RoundCard& card) {
  TeamBoxTexts texts;
  for (size_t k = 0; k < round_card_format::kMatches; ++k) {
    texts[k] = card.matches[k].home;
    texts[round_card_format::kMatches + k] = card.matches[k].away;
  }
  return texts;
}

// Reads the names back as the boxes hold them, home then away.
void SplitBoxTexts(const TeamBoxTexts& texts, MatchNames* home, MatchNames* away) {
  for (size_t k = 0; k < round_card_format::kMatches; ++k) {
    (*home)[k] = texts[k];
    (*away)[k] = texts[round_card_format::kMatches + k];
  }
}

bool IsRoundToShow(const RoundCard& card, std::string_view round_text, int32_t round_counter) {
  if (card.matches[0].result == round_card_format::kUndecidedResult) return true;
  return StrToInt(round_text) == round_counter;
}

// The body of the run; throws on the first error, leaving `out` as it stood.
void Run(const RatingTable& ratings, const std::filesystem::path& round_file,
         std::string_view round_text, int level_index, RunOutcome* out) {
  RoundCardReader reader(round_file);
  const int32_t margin = RatingMargin(level_index);
  while (auto number_text = reader.FindRound(out->round_counter)) {
    out->heading = Heading(*number_text);
    const RoundCard card = reader.ReadRound();
    out->names = BoxTexts(card);
    MatchNames home, away;
    SplitBoxTexts(*out->names, &home, &away);
    out->picks = PredictRound(LookUpRatings(ratings, home, away), margin);
    out->input_hidden = true;
    if (IsRoundToShow(card, round_text, out->round_counter)) {
      out->end = RunEnd::kRoundFound;
      return;
    }
    ScoreRound(card, out->picks, &out->totals);
    ++out->round_counter;
  }
  out->end = RunEnd::kFileEnd;
  out->input_hidden = true;
}

}  // namespace

void ScoreRound(const RoundCard& card, const Picks& picks, BacktestTotals* totals) {
  int64_t combinations = 1;
  int hits = 0;
  for (size_t k = 0; k < picks.size(); ++k) {
    if (picks[k] == kAllThree) combinations *= 3;
    if (picks[k] == kAllThree || picks[k] == card.matches[k].result) ++hits;
  }
  totals->stake += kCombinationPrice * combinations;
  totals->matches += static_cast<int64_t>(picks.size());
  totals->hits += hits;
  if (hits == 13) totals->payout += card.first_prize;
  if (hits == 12) totals->payout += card.second_prize;
  if (hits == 11) totals->payout += card.third_prize;
}

RunOutcome RunBacktest(const RatingTable& ratings, const std::filesystem::path& round_file,
                       std::string_view round_text, int level_index) {
  RunOutcome out;
  try {
    Run(ratings, round_file, round_text, level_index, &out);
  } catch (const Error& e) {
    out.end = RunEnd::kError;
    out.error_message = e.message();
  }
  return out;
}

}  // namespace kanaboshi
