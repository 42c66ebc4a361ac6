/*
 * Makes inputs and printable results for update tests: settings with short time-outs, numbered
 * players, team pages in HTML and a text dump of rows. One vector of rows can go through both
 * TeamPageHtml, which calls PlayerRowHtml for each row, and DumpRows, so rows read back from a
 * page can be compared as text with those put in.
 */
#include "tests/update_fixtures.h"

#include "update/team_pages.h"

namespace kanaboshi::update_testing {

UpdateSettings QuickSettings(const std::string& host, const std::filesystem::path& dir) {
  UpdateSettings settings;
  settings.team_page_host = host;
  settings.dir = dir;
  settings.connect_timeout_ms = 300;
  settings.receive_timeout_ms = 300;
  return settings;
}

namespace {

// The text goes in unescaped, so a "<" in it becomes markup.
std::string Cell(std::string_view text) {
  return "<TD align=\"center\"><FONT size=\"2\">" + std::string(text) + "</FONT></TD>";
}

}  // namespace

std::string PlayerRowHtml(const PlayerRow& row, int page_index) {
  // Cells stand in fixed places: lead 1, key 3, ninth 9. From page kPagesWithTenthCell on, the
  // tenth cell is left out and "end" moves up into place 10.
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
  for (const char* heading : {"No.", "Pos", "Name"}) {
    html += "<TR><TD class=\"h\"><B>" + std::string(heading) + "</B></TD></TR>" + nl;
  }
  for (const PlayerRow& row : rows) html += PlayerRowHtml(row, page_index) + nl;
  html += "<TR><TD class=\"f\"><B>total</B></TD></TR>" + nl;
  return html + "</TABLE>" + nl + "</BODY>" + nl + "</HTML>" + nl;
}

std::vector<PlayerRow> NumberedRows(int count, std::string_view prefix) {
  std::vector<PlayerRow> rows;
  // With prefix "P", i = 3 gives "3", "P3", "13" and "73"; a count of 0 gives no rows.
  for (int i = 1; i <= count; ++i) {
    const std::string number = std::to_string(i);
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

}  // namespace kanaboshi::update_testing
