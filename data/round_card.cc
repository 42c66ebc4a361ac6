#include "data/round_card.h"

#include <cstdio>

#include "data/str_to_int.h"

namespace kanaboshi {
namespace f = round_card_format;
namespace {

std::string HeaderText(int32_t n) {
  char number[16];
  std::snprintf(number, sizeof number, "%3d", n);
  return std::string(f::kDai) + number + std::string(f::kKai);
}

void ReadMatchLine(std::string_view line, MatchCard* match) {
  match->home = line.substr(f::kHomeOffset, f::kNameBytes);
  match->away = line.substr(f::kAwayOffset, f::kNameBytes);
  const std::string_view result = line.substr(f::kResultOffset, 1);
  match->result = result[0] == f::kUndecided ? f::kUndecidedResult : StrToInt(result);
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
      return std::string(line.substr(f::kNumberOffset, f::kNumberBytes));
    }
  }
  return std::nullopt;
}

RoundCard RoundCardReader::ReadRound() {
  RoundCard card;
  std::string_view line;
  for (MatchCard& match : card.matches) {
    if (!reader_.Next(&line)) return card;
    ReadMatchLine(line, &match);
  }
  for (size_t i = 0; i < f::kPrizeLinesMax && reader_.Next(&line); ++i) {
    if (ReadPrizeLine(line, &card)) break;
  }
  return card;
}

}  // namespace kanaboshi
