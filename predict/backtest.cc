#include "predict/backtest.h"

#include "data/format/str_to_int.h"
#include "data/io/error.h"
#include "data/text/messages.h"

namespace kanaboshi {
namespace {

namespace f = round_card_format;

// The round box's number, converted once; a text that does not convert
// fails the run at the first decided round, as each round would convert it.
class RoundToShow {
 public:
  explicit RoundToShow(std::string_view round_text)
      : text_(round_text), number_(ParseInt32(round_text)) {}

  bool Is(const RoundFigures& round, int32_t round_counter) const {
    if (round.result[0] == f::kUndecidedResult) return true;
    if (!number_) throw ConversionError(text_);
    return *number_ == round_counter;
  }

 private:
  std::string_view text_;
  std::optional<int32_t> number_;
};

// One run over the file. Two cards take turns, so that a round whose reading
// fails leaves the boxes with the names of the round read before it.
class BacktestRun {
 public:
  BacktestRun(const RatingTable& ratings, std::string_view round_text, int level_index,
              RoundObserver* observer)
      : index_(ratings),
        round_to_show_(round_text),
        margin_(RatingMargin(level_index)),
        observer_(observer) {}

  // Runs to the round to show or the file end; throws on the first error,
  // leaving `out` as the run had set it.
  void Execute(const LineSource& round_file, RunOutcome* out) {
    RoundCardReader reader(round_file);
    while (auto number_text = reader.FindRound(out->round_counter)) {
      SetHeading(*number_text, out);
      RoundCard& card = cards_[shown_ == &cards_[0] ? 1 : 0];
      reader.ReadRound(&card);
      shown_ = &card;
      out->picks = PredictRound(index_.LookUpRatings(card.home, card.away), margin_);
      out->input_hidden = true;
      if (round_to_show_.Is(card, out->round_counter)) {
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
    heading.assign(f::kDai).append(number_text).append(messages::kRoundHeadingEnd);
  }

  const RatingIndex index_;
  const RoundToShow round_to_show_;
  const int32_t margin_;
  RoundObserver* const observer_;
  RoundCard cards_[2];
  const RoundCard* shown_ = nullptr;  // the card whose names the boxes show
};

}  // namespace

RoundScore ScoreRound(const RoundFigures& card, const Picks& picks) {
  const TicketScore ticket = ScoreMarks(card, MarksOfPicks(picks));
  RoundScore score;
  score.round = card.round;
  score.picks = picks;
  score.combinations = ticket.combinations;
  score.stake = ticket.stake;
  score.hits = ticket.hits;
  score.prize_class = ticket.prize_class;
  score.payout = ticket.payout;
  return score;
}

void BacktestTotals::Add(const RoundScore& score) {
  stake += score.stake;
  payout += score.payout;
  matches += round_card_format::kMatches;
  hits += score.hits;
}

RunOutcome RunBacktest(const RatingTable& ratings, const LineSource& round_file,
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
