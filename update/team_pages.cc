/*
 * Builds the address of a team page from the host and a fixed name table.
 */
#include "update/team_pages.h"

namespace kanaboshi {

// Position matters: moving "kyoto" from index 16 to 15 would make the scan expect a tenth cell
// there.
const std::array<std::string_view, kTeamPageCount> kTeamPageTable = {
    "kashima", "yokohama_m", "kashiwa",  "iwata",     "c_osaka",  "g_osaka", "fc_tokyo",
    "shimizu", "nagoya",     "tokyo_69", "hiroshima", "fukuoka",  "kobe",    "ichihara",
    "sapporo", "urawa",      "kyoto",    "kawasaki",  "oita",     "omiya",   "sendai",
    "tosu",    "nigata",     "syonan",   "mito",      "yamagata", "kofu",    "yokohama_fc",
};

// Host "h//" with index 3 gives "h/data/teambetu/iwata.html"; an index outside the table throws
// std::out_of_range.
std::string TeamPageAddress(std::string_view host, int page_index) {
  while (!host.empty() && host.back() == '/') host.remove_suffix(1);
  std::string address(host);
  address += "/data/teambetu/";
  address += kTeamPageTable.at(page_index);
  address += ".html";
  return address;
}

}  // namespace kanaboshi
