// Cuts the player rows out of a downloaded team page. The scan knows no HTML
// beyond a few exact byte markers: it walks the table behind the anchor text
// "選手情報は" with bounded windows of plain text search.
#ifndef KANABOSHI_UPDATE_PLAYER_TABLE_SCAN_H_
#define KANABOSHI_UPDATE_PLAYER_TABLE_SCAN_H_

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "update/player_row.h"
#include "update/update_job.h"

namespace kanaboshi {

inline constexpr size_t kPageTextMaxBytes = 38000;

// The part of a page that is scanned: its bytes up to the first ^Z or NUL,
// at most kPageTextMaxBytes. CR and LF bytes are kept, so a page with CR LF
// line ends is scanned whole.
std::string_view PageTextOf(std::string_view page_bytes);

// Reads the PageText of the file at `path` ("temp.html"), which is opened and
// closed here. Throws the input/output error when it cannot be read.
std::string ReadPageText(const std::filesystem::path& path);

// The player rows of page `page_index` (0 to 27), in page order; none when
// the text lacks "</HTML". Lets the window handle its messages before the
// walk and at every pass of the row loop. Every pass moves on by at least
// two bytes, so the walk ends on any text.
std::vector<PlayerRow> ScanPlayerTable(std::string_view page_text, int page_index,
                                       const ProcessEvents& process_events);

}  // namespace kanaboshi

#endif  // KANABOSHI_UPDATE_PLAYER_TABLE_SCAN_H_
