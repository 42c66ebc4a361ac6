// The teams that a team box's drop-down list offers.
#ifndef KANABOSHI_PREDICT_TEAM_PICK_LIST_H_
#define KANABOSHI_PREDICT_TEAM_PICK_LIST_H_

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kanaboshi {

// The 28 TeamNames in the order the lists offer them (Shift-JIS, filled up
// with full-width spaces to 6 bytes).
inline constexpr std::array<std::string_view, 28> kPickListTeams = {
    "\x8E\xAD\x93\x87\x81\x40",  // 鹿島　
    "\x89\xA1\x95\x6C\x82\x6C",  // 横浜Ｍ
    "\x94\x90\x81\x40\x81\x40",  // 柏　　
    "\x94\xD6\x93\x63\x81\x40",  // 磐田　
    "\x82\x66\x91\xE5\x8D\xE3",  // Ｇ大阪
    "\x82\x65\x93\x8C\x8B\x9E",  // Ｆ東京
    "\x90\xB4\x90\x85\x81\x40",  // 清水　
    "\x96\xBC\x8C\xC3\x89\xAE",  // 名古屋
    "\x93\x8C\x8B\x9E\x82\x75",  // 東京Ｖ
    "\x8D\x4C\x93\x87\x81\x40",  // 広島　
    "\x90\x5F\x8C\xCB\x81\x40",  // 神戸　
    "\x8E\x73\x8C\xB4\x81\x40",  // 市原　
    "\x8E\x44\x96\x79\x81\x40",  // 札幌　
    "\x89\x59\x98\x61\x81\x40",  // 浦和　
    "\x8B\x9E\x93\x73\x81\x40",  // 京都　
    "\x90\xE5\x91\xE4\x81\x40",  // 仙台　
    "\x95\x9F\x89\xAA\x81\x40",  // 福岡　
    "\x82\x62\x91\xE5\x8D\xE3",  // Ｃ大阪
    "\x90\xEC\x8D\xE8\x81\x40",  // 川崎　
    "\x91\xE5\x95\xAA\x81\x40",  // 大分　
    "\x91\xE5\x8B\x7B\x81\x40",  // 大宮　
    "\x92\xB9\x90\xB2\x81\x40",  // 鳥栖　
    "\x90\x56\x8A\x83\x81\x40",  // 新潟　
    "\x8F\xC3\x93\xEC\x81\x40",  // 湘南　
    "\x90\x85\x8C\xCB\x81\x40",  // 水戸　
    "\x8E\x52\x8C\x60\x81\x40",  // 山形　
    "\x8D\x62\x95\x7B\x81\x40",  // 甲府　
    "\x89\xA1\x95\x6C\x82\x62",  // 横浜Ｃ
};

// "選択中": the text of the box being rebuilt, which equals no team, so the
// box never excludes its own former team.
inline constexpr std::string_view kBoxBeingRebuilt = "\x91\x49\x91\xF0\x92\x86";

// The names of kPickListTeams that none of `other_box_texts` equals byte for
// byte, in table order.
std::vector<std::string> FillTeamList(std::span<const std::string> other_box_texts);

}  // namespace kanaboshi

#endif  // KANABOSHI_PREDICT_TEAM_PICK_LIST_H_
