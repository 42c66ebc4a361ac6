/*
 * Reads three percentages a line from pasted text into hundredths of a percent, one line a match.
 * Both entry points share one reader and differ only in whether a line's sum is checked; the
 * number format, the line count and the size bound hold for both.
 */
#include "data/csv/pasted_shares.h"

#include <string>
#include <vector>

#include "data/io/error.h"
#include "data/text/messages.h"
#include "data/text/shift_jis.h"
#include "data/text/shift_jis_format.h"

namespace kanaboshi {
namespace {

constexpr std::string_view kSeparators = "\t, ";

Error LineError(size_t line, std::string_view reason) {
  return Error(SjisFormat(messages::kSharesAt, line).append(reason));
}

// The words of `line` between runs of separators.
std::vector<std::string_view> Words(std::string_view line) {
  // A run of separators counts as one, so "45, 30" is two words and an omitted value between two
  // commas leaves no empty word: the line then comes up short and is refused. The words are views
  // into the caller's text.
  std::vector<std::string_view> words;
  while (true) {
    const size_t begin = line.find_first_not_of(kSeparators);
    if (begin == std::string_view::npos) return words;
    line.remove_prefix(begin);
    const size_t end = std::min(line.find_first_of(kSeparators), line.size());
    words.push_back(line.substr(0, end));
    line.remove_prefix(end);
  }
}

MatchShares LineShares(std::string_view line, size_t number, bool check_sum) {
  const std::vector<std::string_view> words = Words(line);
  if (words.size() != 3) throw LineError(number, messages::kSharesNotThree);
  MatchShares shares{};
  for (size_t k = 0; k < 3; ++k) {
    std::string_view word = words[k];
    // One sign directly behind the number is dropped: "45.5%" is read as 4550. In "45 %" the sign
    // is a word of its own, and the count of three refuses the line.
    if (word.ends_with('%')) word.remove_suffix(1);
    const std::optional<int32_t> share = ParseShare(word);
    if (!share) {
      // The word as pasted, in the message's own bytes and with nothing that
      // could move a terminal's cursor.
      const std::string shown = EscapeControls(Utf8ToSjis(words[k]));
      throw LineError(number, SjisFormat(messages::kSharesBadNumber, shown.c_str()));
    }
    shares[k] = *share;
  }
  if (check_sum && !SharesAddUp(shares)) {
    const std::string sum = ShareText(shares[0] + shares[1] + shares[2]);
    throw LineError(number, SjisFormat(messages::kSharesSum, sum.c_str()));
  }
  return shares;
}

PastedShares ReadShareLines(std::string_view text, bool check_sums) {
  if (text.size() > kPastedSharesBytesMax)
    throw Error(SjisFormat(messages::kSharesTooLong, kPastedSharesBytesMax));
  PastedShares shares{};
  size_t matches = 0;
  size_t number = 0;
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    ++number;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.find_first_not_of(kSeparators) == std::string_view::npos) continue;
    // Lines past the last match are counted without being read, so a faulty extra line leads to
    // the message about the count, which gives the full number of lines that were not blank.
    if (matches >= shares.size()) {
      ++matches;
      continue;  // counted, for the message
    }
    shares[matches++] = LineShares(line, number, check_sums);
  }
  // Too few lines and too many both end here, so a partly filled array is not returned.
  if (matches != shares.size()) throw Error(SjisFormat(messages::kSharesLineCount, matches));
  return shares;
}

}  // namespace

PastedShares ParsePastedShares(std::string_view text) { return ReadShareLines(text, true); }

PastedShares ReadPastedShares(std::string_view text) { return ReadShareLines(text, false); }

}  // namespace kanaboshi
