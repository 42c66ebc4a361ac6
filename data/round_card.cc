/*
 * Reads the round card file forward, either in one pass that keeps the last header's number or
 * round by round. FindRound and ReadRound share one file position, so ReadRound has to follow a
 * successful FindRound, and rounds must be asked for in file order: a search that misses runs on
 * to the end.
 */
#include "data/round_card.h"

#include "data/error.h"
#include "data/str_to_int.h"

namespace kanaboshi {
namespace f = round_card_format;
namespace {

void ReadMatchLine(std::string_view line, size_t k, RoundCard* card) {
  const f::MatchFields fields = f::ParseMatchLine(line);
  card->home[k].assign(fields.home);
  card->away[k].assign(fields.away);
  const std::optional<int32_t> result = f::ResultValue(fields.result);
  // Both names are already stored in the card when this throws.
  if (!result) throw ConversionError(line.substr(f::kResultOffset, 1));
  card->result[k] = *result;
}

// Stores the prize of a "1等", "2等" or "3等" line; returns true for "3等",
// which ends the prize lines.
bool ReadPrizeLine(std::string_view line, RoundCard* card) {
  const std::optional<f::PrizeFields> fields = f::ParsePrizeLine(line);
  if (!fields) return false;
  // ParsePrizeLine lets only classes 1 to 3 through, which keeps the index between 0 and 2.
  int32_t* const prizes[] = {&card->first_prize, &card->second_prize, &card->third_prize};
  *prizes[fields->prize_class - 1] = StrToInt(fields->amount);
  return fields->prize_class == 3;
}

}  // namespace

std::optional<std::string> ScanLastRound(const std::filesystem::path& path) {
  BlockReader reader(path, f::kLineBytes);
  std::optional<std::string> last;
  std::string_view line;
  while (reader.Next(&line)) {
    if (auto number_text = f::ParseHeaderLine(line)) last = *number_text;
  }
  return last;
}

RoundCardReader::RoundCardReader(const std::filesystem::path& path)
    : reader_(path, f::kLineBytes) {}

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

void RoundCard::Clear() {
  round = 0;
  for (std::string& name : home) name.clear();
  for (std::string& name : away) name.clear();
  result.fill(f::kUndecidedResult);
  first_prize = second_prize = third_prize = 0;
}

void RoundCardReader::ReadRound(RoundCard* card) {
  card->Clear();
  card->round = found_round_;
  std::string_view line;
  for (size_t k = 0; k < f::kMatches; ++k) {
    if (!reader_.Next(&line)) return;
    ReadMatchLine(line, k, card);
  }
  // A line that is no prize line still uses up one of the four. Stopping at "3等" leaves the next
  // header unread for FindRound.
  for (size_t i = 0; i < f::kPrizeLinesMax && reader_.Next(&line); ++i) {
    if (ReadPrizeLine(line, card)) break;
  }
}

}  // namespace kanaboshi
