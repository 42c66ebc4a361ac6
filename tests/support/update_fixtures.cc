/*
 * Builds the inputs and the comparison strings for the update's tests: settings with short
 * time-outs, team pages in HTML, gzip data and folder listings. A page is put together from the
 * inside out: Cell wraps a text, PlayerRowHtml joins the cells of one player, and TeamPageHtml
 * sets the rows between a heading table and a footer. NumberedRows supplies rows for such pages,
 * and DumpRows turns rows into one string to compare.
 */
#include "tests/support/update_fixtures.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>

#include "update/team_pages.h"

namespace kanaboshi::update_testing {

UpdateJob QuickSettings(const std::string& host, const std::filesystem::path& dir) {
  UpdateJob settings;
  settings.team_page_host = host;
  settings.dir = dir;
  settings.connect_timeout_ms = 300;
  settings.receive_timeout_ms = 300;
  settings.page_timeout_ms = 2000;
  return settings;
}

namespace {

std::string Cell(std::string_view text) {
  return "<TD align=\"center\"><FONT size=\"2\">" + std::string(text) + "</FONT></TD>";
}

}  // namespace

std::string PlayerRowHtml(const PlayerRow& row, int page_index) {
  // Without the tenth cell the closing "end" cell moves up into tenth place, so a reader that
  // expects the wide layout on a narrow page would take "end" for a value.
  const bool wide = page_index < kPagesWithTenthCell;
  std::string html = "<TR bgcolor=\"#FFFFFF\">";
  html += Cell(row.lead_cell);
  html += Cell("GK");
  html += Cell(row.key_cell);
  // Five filler cells "c4" to "c8".
  for (char cell = '4'; cell <= '8'; ++cell) html += Cell(std::string{'c', cell});
  html += Cell(row.ninth_cell);
  if (wide) html += Cell(row.tenth_cell);
  html += Cell("end");
  return html + "</TR>";
}

std::string TeamPageHtml(const std::vector<PlayerRow>& rows, int page_index,
                         std::string_view line_end) {
  const std::string nl(line_end);
  std::string html = "<HTML>" + nl + "<HEAD><TITLE>team</TITLE></HEAD>" + nl + "<BODY>" + nl;
  html += "<P>" + std::string(kAnchor) + "</P>" + nl + "<TABLE>" + nl;
  // Heading and footer rows have a single cell with B instead of FONT, so they differ in shape
  // from the player rows.
  for (const char* heading : {"No.", "Pos", "Name"}) {
    html += "<TR><TD class=\"h\"><B>" + std::string(heading) + "</B></TD></TR>" + nl;
  }
  for (const PlayerRow& row : rows) html += PlayerRowHtml(row, page_index) + nl;
  html += "<TR><TD class=\"f\"><B>total</B></TD></TR>" + nl;
  return html + "</TABLE>" + nl + "</BODY>" + nl + "</HTML>" + nl;
}

std::vector<PlayerRow> NumberedRows(int count, std::string_view prefix) {
  std::vector<PlayerRow> rows;
  for (int i = 1; i <= count; ++i) {
    const std::string number = std::to_string(i);
    // Number 3 gives lead "3", key "Player3" with the default prefix, ninth "13" and tenth "73",
    // so swapped cells or rows show up in a comparison.
    rows.push_back({number, std::string(prefix) + number, "1" + number, "7" + number});
  }
  return rows;
}

std::string DumpRows(const std::vector<PlayerRow>& rows) {
  std::string dump;
  for (const PlayerRow& row : rows) {
    dump += row.lead_cell + "|" + row.key_cell + "|" + row.ninth_cell + "|" + row.tenth_cell + "\n";
  }
  return dump;
}

// Feeds the same block of at most 1 MiB to deflate again and again, so that the input never exists
// in full. A count of 2.5 MiB is passed as 1, 1 and 0.5 MiB.
std::string GzipOfRepeatedByte(char byte, size_t count) {
  z_stream stream{};
  // Window bits 15 + 16: a gzip header and trailer around the deflate data.
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) !=
      Z_OK) {
    throw std::runtime_error("deflateInit2 failed");
  }
  std::string input(std::min<size_t>(count, 1 << 20), byte);
  std::string output;
  char buffer[1 << 16];
  for (size_t left = count;;) {
    const size_t part = std::min(left, input.size());
    stream.next_in = reinterpret_cast<Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(part);
    left -= part;
    // left is already reduced by this part, so the last part carries Z_FINISH. A count of 0
    // finishes in the first pass and gives a valid gzip stream of no bytes.
    const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    int result;
    // A full output buffer may mean that deflate holds more, so it is called again until some room
    // is left; by then it has also taken all of this part's input.
    do {
      stream.next_out = reinterpret_cast<Bytef*>(buffer);
      stream.avail_out = sizeof buffer;
      result = deflate(&stream, flush);
      output.append(buffer, sizeof buffer - stream.avail_out);
    } while (stream.avail_out == 0);
    if (flush == Z_FINISH) {
      // Frees zlib's state before the check, so that the throw does not leak it.
      deflateEnd(&stream);
      if (result != Z_STREAM_END) throw std::runtime_error("deflate did not finish");
      return output;
    }
  }
}

std::vector<std::string> DirListing(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    // is_regular_file follows links, so a link to a regular file would pass without the second
    // test.
    if (name == "temp.html" && entry.is_regular_file() && !entry.is_symlink()) {
      name += " (regular)";
    }
    names.push_back(name);
  }
  // A directory iterator has no fixed order; sorting makes the list comparable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace kanaboshi::update_testing
