#include "predict/backtest.h"

#include "data/error.h"
#include "data/str_to_int.h"

namespace kanaboshi {
namespace {

namespace f = round_card_format;

// "回組み合わせ", the heading's end after the round's number text.
constexpr std::string_view kHeadingEnd = "\x89\xF1\x91\x67\x82\xDD\x8D\x87\x82\xED\x82\xB9";

bool IsRoundToShow(const RoundCard& card, std::string_view round_text, int32_t round_counter) {
  if (card.result[0] == f::kUndecidedResult) return true;
  return StrToInt(round_text) == round_counter;
}

// One run over the file. Two cards take turns, so that a round whose reading
// fails leaves the boxes with the names of the round read before it.
class BacktestRun {
 public:
  BacktestRun(const RatingTable& ratings, std::string_view round_text, int level_index,
              RoundObserver* observer)
      : index_(ratings),
        round_text_(round_text),
        margin_(RatingMargin(level_index)),
        observer_(observer) {}

  // Runs to the round to show or the file end; throws on the first error,
  // leaving `out` as the run had set it.
  void Execute(const std::filesystem::path& round_file, RunOutcome* out) {
    RoundCardReader reader(round_file);
    while (auto number_text = reader.FindRound(out->round_counter)) {
      SetHeading(*number_text, out);
      RoundCard& card = cards_[shown_ == &cards_[0] ? 1 : 0];
      reader.ReadRound(&card);
      shown_ = &card;
      out->picks = PredictRound(index_.LookUpRatings(card.home, card.away), margin_);
      out->input_hidden = true;
      if (IsRoundToShow(card, round_text_, out->round_counter)) {
        out->end = RunEnd::kRoundFound;
        return;
      }
      const RoundScore score = ScoreRound(card, out->picks);
      out->totals.Add(score);
      if (observer_ != nullptr) observer_->RoundScored(score);
      ++out->round_counter;
    }
    out->end = RunEnd::kFileEnd;
    out->input_hidden = true;
  }

  // The 26 box texts of the last round read, if any.
  void SetNames(RunOutcome* out) const {
    if (shown_ == nullptr) return;
    TeamBoxTexts& names = out->names.emplace();
    std::copy(shown_->home.begin(), shown_->home.end(), names.begin());
    std::copy(shown_->away.begin(), shown_->away.end(), names.begin() + f::kMatches);
  }

 private:
  // "第" + number text + "回組み合わせ", reusing the text's storage.
  static void SetHeading(std::string_view number_text, RunOutcome* out) {
    std::string& heading = out->heading ? *out->heading : out->heading.emplace();
    heading.assign(f::kDai).append(number_text).append(kHeadingEnd);
  }

  const RatingIndex index_;
  const std::string_view round_text_;
  const int32_t margin_;
  RoundObserver* const observer_;
  RoundCard cards_[2];
  const RoundCard* shown_ = nullptr;  // the card whose names the boxes show
};

}  // namespace

RoundScore ScoreRound(const RoundCard& card, const Picks& picks) {
  RoundScore score;
  score.round = card.round;
  score.picks = picks;
  score.combinations = 1;
  for (size_t k = 0; k < picks.size(); ++k) {
    if (picks[k] == kAllThree) score.combinations *= 3;
    if (picks[k] == kAllThree || picks[k] == card.result[k]) ++score.hits;
  }
  score.stake = kCombinationPrice * score.combinations;
  // One prize a round: the lower classes that other combinations reach add nothing.
  const int32_t prizes[] = {card.first_prize, card.second_prize, card.third_prize};
  const int32_t misses = static_cast<int32_t>(picks.size()) - score.hits;
  if (misses < 3) {
    score.prize_class = misses + 1;
    score.payout = prizes[misses];
  }
  return score;
}

void BacktestTotals::Add(const RoundScore& score) {
  stake += score.stake;
  payout += score.payout;
  matches += round_card_format::kMatches;
  hits += score.hits;
}

RunOutcome RunBacktest(const RatingTable& ratings, const std::filesystem::path& round_file,
                       std::string_view round_text, int level_index, RoundObserver* observer) {
  RunOutcome out;
  BacktestRun run(ratings, round_text, level_index, observer);
  try {
    run.Execute(round_file, &out);
  } catch (const Error& e) {
    out.end = RunEnd::kError;
    out.error_message = e.message();
  }
  run.SetNames(&out);
  return out;
}

}  // namespace kanaboshi
