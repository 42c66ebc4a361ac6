// The teams that a team box's drop-down list offers.
#ifndef KANABOSHI_SCREENS_TEAM_PICK_LIST_H_
#define KANABOSHI_SCREENS_TEAM_PICK_LIST_H_

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/text/messages.h"

namespace kanaboshi {

// The 28 TeamNames in the order the lists offer them (Shift-JIS, filled up
// with full-width spaces to 6 bytes).
inline constexpr std::array<std::string_view, 28> kPickListTeams = {
    messages::kTeamKashima,   messages::kTeamYokohamaM, messages::kTeamKashiwa,
    messages::kTeamIwata,     messages::kTeamGOsaka,    messages::kTeamFTokyo,
    messages::kTeamShimizu,   messages::kTeamNagoya,    messages::kTeamTokyoV,
    messages::kTeamHiroshima, messages::kTeamKobe,      messages::kTeamIchihara,
    messages::kTeamSapporo,   messages::kTeamUrawa,     messages::kTeamKyoto,
    messages::kTeamSendai,    messages::kTeamFukuoka,   messages::kTeamCOsaka,
    messages::kTeamKawasaki,  messages::kTeamOita,      messages::kTeamOmiya,
    messages::kTeamTosu,      messages::kTeamNiigata,   messages::kTeamShonan,
    messages::kTeamMito,      messages::kTeamYamagata,  messages::kTeamKofu,
    messages::kTeamYokohamaC,
};

// The text of the box being rebuilt, which equals no team, so the box never
// excludes its own former team.
using messages::kBoxBeingRebuilt;

// The names of kPickListTeams that none of `other_box_texts` equals byte for
// byte, in table order.
std::vector<std::string> FillTeamList(std::span<const std::string> other_box_texts);

}  // namespace kanaboshi

#endif  // KANABOSHI_SCREENS_TEAM_PICK_LIST_H_
