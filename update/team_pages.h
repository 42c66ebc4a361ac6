// The 28 team pages of the update, in the order in which they are fetched.
// A page's place in this list is its PageIndex.
#ifndef KANABOSHI_UPDATE_TEAM_PAGES_H_
#define KANABOSHI_UPDATE_TEAM_PAGES_H_

#include <array>
#include <string>
#include <string_view>

namespace kanaboshi {

inline constexpr int kTeamPageCount = 28;

// Pages 0 to 15 carry one more cell per player row than pages 16 to 27.
inline constexpr int kPagesWithTenthCell = 16;

extern const std::array<std::string_view, kTeamPageCount> kTeamPageTable;

// `host` (scheme, host and optional port) followed by
// "/data/teambetu/<page name>.html".
std::string TeamPageAddress(std::string_view host, int page_index);

}  // namespace kanaboshi

#endif  // KANABOSHI_UPDATE_TEAM_PAGES_H_
