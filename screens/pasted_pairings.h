// Pairings pasted into the card editor, as copied from a spreadsheet or a
// web page: one match a line, its home and away sides apart.
#ifndef KANABOSHI_SCREENS_PASTED_PAIRINGS_H_
#define KANABOSHI_SCREENS_PASTED_PAIRINGS_H_

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kanaboshi {

struct PastedPairing {
  std::string home, away;  // Shift-JIS, without spaces at either end
};

// The pairings of the lines of `sjis`, "home<TAB>away" or "home,away": a
// line with a tab is cut at its tabs, any other at its commas, read as CSV
// (quotes may hold a comma). Spaces around a name, separators at the end of
// a line, CR LF, LF or CR line ends and blank lines at the end are let
// pass. Returns the reason instead (Shift-JIS) when a line does not hold
// two names, or the text holds more lines than a round has matches, or
// none. Throws OutOfMemoryError.
std::variant<std::vector<PastedPairing>, std::string> ParsePastedPairings(std::string_view sjis);

// The name of `sjis` when it is meant for one box rather than as pairings:
// one line (blank lines at the end aside) without a tab or a comma, taken
// without its spaces. Nothing otherwise.
std::optional<std::string> PastedName(std::string_view sjis);

}  // namespace kanaboshi

#endif  // KANABOSHI_SCREENS_PASTED_PAIRINGS_H_
