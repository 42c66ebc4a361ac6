#include "data/format/round_card.h"

#include "data/format/str_to_int.h"
#include "data/io/error.h"

namespace kanaboshi {
namespace f = round_card_format;
namespace {

int32_t ResultOf(char mark) {
  const std::optional<int32_t> result = f::ResultValue(mark);
  if (!result) throw ConversionError(std::string_view(&mark, 1));
  return *result;
}

// Stores the prize of a "1等", "2等" or "3等" line; returns true for "3等",
// which ends the prize lines.
bool ReadPrizeLine(std::string_view line, RoundFigures* card) {
  const std::optional<f::PrizeFields> fields = f::ParsePrizeLine(line);
  if (!fields) return false;
  int32_t* const prizes[] = {&card->first_prize, &card->second_prize, &card->third_prize};
  *prizes[fields->prize_class - 1] = StrToInt(fields->amount);
  return fields->prize_class == 3;
}

}  // namespace

std::optional<std::string> ScanLastRound(const LineSource& source) {
  BlockReader reader(source, f::kLineBytes);
  std::optional<std::string> last;
  std::string_view line;
  while (reader.Next(&line)) {
    if (auto number_text = f::ParseHeaderLine(line)) last = *number_text;
  }
  return last;
}

RoundCardReader::RoundCardReader(const LineSource& source) : reader_(source, f::kLineBytes) {}

std::optional<std::string> RoundCardReader::FindRound(int32_t n) {
  const std::string header = f::HeaderText(n);
  std::string_view line;
  while (reader_.Next(&line)) {
    // Rounds past 999 print wider than the field and so are never found.
    if (line.substr(0, f::kHeaderBytes) == header) {
      found_round_ = n;
      return std::string(line.substr(f::kNumberOffset, f::kNumberBytes));
    }
  }
  return std::nullopt;
}

void RoundFigures::Clear() {
  round = 0;
  result.fill(f::kUndecidedResult);
  first_prize = second_prize = third_prize = 0;
}

void RoundCard::Clear() {
  RoundFigures::Clear();
  home.fill(TeamName());
  away.fill(TeamName());
}

void RoundCardReader::ReadRound(RoundCard* card) {
  card->Clear();
  card->round = found_round_;
  std::string_view line;
  for (size_t k = 0; k < f::kMatches; ++k) {
    if (!reader_.Next(&line)) return;
    const f::MatchFields match = f::ParseMatchLine(line);
    card->result[k] = ResultOf(match.result);
    card->home[k] = TeamName(match.home);
    card->away[k] = TeamName(match.away);
  }
  for (size_t i = 0; i < f::kPrizeLinesMax && reader_.Next(&line); ++i) {
    if (ReadPrizeLine(line, card)) break;
  }
}

}  // namespace kanaboshi
