#include "data/round_card.h"

#include "data/error.h"
#include "data/str_to_int.h"

namespace kanaboshi {
namespace f = round_card_format;
namespace {

// "第%3d回" for round n.
std::string HeaderText(int32_t n) {
  std::string number = std::to_string(n);
  if (number.size() < f::kNumberBytes) number.insert(0, f::kNumberBytes - number.size(), ' ');
  return std::string(f::kDai) + number + std::string(f::kKai);
}

void ReadMatchLine(std::string_view line, size_t k, RoundCard* card) {
  card->home[k].assign(line.substr(f::kHomeOffset, f::kNameBytes));
  card->away[k].assign(line.substr(f::kAwayOffset, f::kNameBytes));
  const char result = line[f::kResultOffset];
  if (result == f::kUndecided) {
    card->result[k] = f::kUndecidedResult;
  } else if (result >= '0' && result <= '9') {
    card->result[k] = result - '0';  // what the conversion gives one digit, without its cost
  } else {
    throw ConversionError(line.substr(f::kResultOffset, 1));
  }
}

// Stores the prize of a "1等", "2等" or "3等" line; returns true for "3等",
// which ends the prize lines.
bool ReadPrizeLine(std::string_view line, RoundCard* card) {
  const std::string_view cls = line.substr(0, f::kClassBytes);
  if (cls.substr(1) != f::kTou) return false;
  int32_t* prize = nullptr;
  if (cls[0] == '1') prize = &card->first_prize;
  if (cls[0] == '2') prize = &card->second_prize;
  if (cls[0] == '3') prize = &card->third_prize;
  if (prize == nullptr) return false;
  *prize = StrToInt(line.substr(f::kPrizeOffset, f::kPrizeBytes));
  return cls[0] == '3';
}

}  // namespace

std::optional<std::string> ScanLastRound(const std::filesystem::path& path) {
  BlockReader reader(path, f::kLineBytes);
  std::optional<std::string> last;
  std::string_view line;
  while (reader.Next(&line)) {
    if (line.starts_with(f::kDai)) last = line.substr(f::kNumberOffset, f::kNumberBytes);
  }
  return last;
}

RoundCardReader::RoundCardReader(const std::filesystem::path& path)
    : reader_(path, f::kLineBytes) {}

std::optional<std::string> RoundCardReader::FindRound(int32_t n) {
  const std::string header = HeaderText(n);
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
  for (size_t i = 0; i < f::kPrizeLinesMax && reader_.Next(&line); ++i) {
    if (ReadPrizeLine(line, card)) break;
  }
}

}  // namespace kanaboshi
