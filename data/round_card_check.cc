/*
 * Walks the round card file through a three-phase machine that consumes lines as FindRound and
 * ReadRound do, and reports what they would skip, misread or stop at. WalkLineFile's callback
 * hands each line to Line(), which routes it by phase: seeking a header, reading matches, reading
 * prize lines, then seeking the next round number. FileEnd() settles what only the end of the file
 * can decide. Some faults name a line met earlier, so the list is sorted after the walk. A
 * visitor, when given, is told of rounds, matches and prizes as they pass.
 */
#include "data/round_card_check.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/line_file_walk.h"
#include "data/round_card_format.h"
#include "data/sjis_format.h"
#include "data/str_to_int.h"
#include "data/team_index.h"
#include "data/team_name.h"

namespace kanaboshi {
namespace {

namespace f = round_card_format;

// 行が 17 バイトではありません（CR LF
// で終わっていません）。ここから後の行はすべてずれて読まれ、後の回は見つからないか、正しく読まれません。
constexpr char kShifted[] =
    "\x8D\x73\x82\xAA 17 "
    "\x83\x6F\x83\x43\x83\x67\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81\x69"
    "CR LF "
    "\x82\xC5\x8F\x49\x82\xED\x82\xC1\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1\x81\x6A\x81\x42\x82"
    "\xB1\x82\xB1\x82\xA9\x82\xE7\x8C\xE3\x82\xCC\x8D\x73\x82\xCD\x82\xB7\x82\xD7\x82\xC4\x82\xB8"
    "\x82\xEA\x82\xC4\x93\xC7\x82\xDC\x82\xEA\x81\x41\x8C\xE3\x82\xCC\x89\xF1\x82\xCD\x8C\xA9\x82"
    "\xC2\x82\xA9\x82\xE7\x82\xC8\x82\xA2\x82\xA9\x81\x41\x90\xB3\x82\xB5\x82\xAD\x93\xC7\x82\xDC"
    "\x82\xEA\x82\xDC\x82\xB9\x82\xF1\x81\x42";
// ファイルの終わりの %zu バイトは 17 バイトに満たないため、読まれません。
constexpr char kTail[] =
    "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xCC\x8F\x49\x82\xED\x82\xE8\x82\xCC %zu "
    "\x83\x6F\x83\x43\x83\x67\x82\xCD 17 "
    "\x83\x6F\x83\x43\x83\x67\x82\xC9\x96\x9E\x82\xBD\x82\xC8\x82\xA2\x82\xBD\x82\xDF\x81\x41\x93"
    "\xC7\x82\xDC\x82\xEA\x82\xDC\x82\xB9\x82\xF1\x81\x42";
// 見出しが「第」、右寄せ 3 桁の回の番号、「回」の形になっていません。この回は読まれません。
constexpr char kBadHeader[] =
    "\x8C\xA9\x8F\x6F\x82\xB5\x82\xAA\x81\x75\x91\xE6\x81\x76\x81\x41\x89\x45\x8A\xF1\x82\xB9 3 "
    "\x8C\x85\x82\xCC\x89\xF1\x82\xCC\x94\xD4\x8D\x86\x81\x41\x81\x75\x89\xF1\x81\x76\x82\xCC\x8C"
    "\x60\x82\xC9\x82\xC8\x82\xC1\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1\x81\x42\x82\xB1\x82\xCC"
    "\x89\xF1\x82\xCD\x93\xC7\x82\xDC\x82\xEA\x82\xDC\x82\xB9\x82\xF1\x81\x42";
// 回の番号が 999 を超えています。見出しの欄に収まらないため、この回は読まれません。
constexpr char kPast999[] =
    "\x89\xF1\x82\xCC\x94\xD4\x8D\x86\x82\xAA 999 "
    "\x82\xF0\x92\xB4\x82\xA6\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81\x42\x8C\xA9\x8F\x6F\x82\xB5\x82"
    "\xCC\x97\x93\x82\xC9\x8E\xFB\x82\xDC\x82\xE7\x82\xC8\x82\xA2\x82\xBD\x82\xDF\x81\x41\x82\xB1"
    "\x82\xCC\x89\xF1\x82\xCD\x93\xC7\x82\xDC\x82\xEA\x82\xDC\x82\xB9\x82\xF1\x81\x42";
// 第%d回は第32回より前の回です。第32回より前の回は読まれません。
constexpr char kBefore32[] =
    "\x91\xE6%d\x89\xF1\x82\xCD\x91\xE6"
    "32\x89\xF1\x82\xE6\x82\xE8\x91\x4F\x82\xCC\x89\xF1\x82\xC5\x82\xB7\x81\x42\x91\xE6"
    "32\x89\xF1\x82\xE6\x82\xE8\x91\x4F\x82\xCC\x89\xF1\x82\xCD\x93\xC7\x82\xDC\x82\xEA\x82\xDC\x82"
    "\xB9\x82\xF1\x81\x42";
// 第32回の見出しがありません。回は第32回から読まれるため、この行から後の回はどれも読まれません。
constexpr char kNo32[] =
    "\x91\xE6"
    "32\x89\xF1\x82\xCC\x8C\xA9\x8F\x6F\x82\xB5\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81"
    "\x42\x89\xF1\x82\xCD\x91\xE6"
    "32\x89\xF1\x82\xA9\x82\xE7\x93\xC7\x82\xDC\x82\xEA\x82\xE9\x82\xBD\x82\xDF\x81\x41\x82\xB1\x82"
    "\xCC\x8D\x73\x82\xA9\x82\xE7\x8C\xE3\x82\xCC\x89\xF1\x82\xCD\x82\xC7\x82\xEA\x82\xE0\x93\xC7"
    "\x82\xDC\x82\xEA\x82\xDC\x82\xB9\x82\xF1\x81\x42";
// 第%d回の次に第%d回がありません。回は番号の順に探されるため、この行から後の回は読まれません。
constexpr char kGap[] =
    "\x91\xE6%d\x89\xF1\x82\xCC\x8E\x9F\x82\xC9\x91\xE6%"
    "d\x89\xF1\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81\x42\x89\xF1\x82\xCD\x94\xD4\x8D"
    "\x86\x82\xCC\x8F\x87\x82\xC9\x92\x54\x82\xB3\x82\xEA\x82\xE9\x82\xBD\x82\xDF\x81\x41\x82\xB1"
    "\x82\xCC\x8D\x73\x82\xA9\x82\xE7\x8C\xE3\x82\xCC\x89\xF1\x82\xCD\x93\xC7\x82\xDC\x82\xEA\x82"
    "\xDC\x82\xB9\x82\xF1\x81\x42";
// 第%d回は前の回と同じか前の番号です。この回は読まれません。
constexpr char kRepeated[] =
    "\x91\xE6%"
    "d\x89\xF1\x82\xCD\x91\x4F\x82\xCC\x89\xF1\x82\xC6\x93\xAF\x82\xB6\x82\xA9\x91\x4F\x82\xCC\x94"
    "\xD4\x8D\x86\x82\xC5\x82\xB7\x81\x42\x82\xB1\x82\xCC\x89\xF1\x82\xCD\x93\xC7\x82\xDC\x82\xEA"
    "\x82\xDC\x82\xB9\x82\xF1\x81\x42";
// 第%d回が第%d回より前にあります。回は番号の順に前から探されるため、この回は読まれません。
constexpr char kAhead[] =
    "\x91\xE6%d\x89\xF1\x82\xAA\x91\xE6%"
    "d\x89\xF1\x82\xE6\x82\xE8\x91\x4F\x82\xC9\x82\xA0\x82\xE8\x82\xDC\x82\xB7\x81\x42\x89\xF1\x82"
    "\xCD\x94\xD4\x8D\x86\x82\xCC\x8F\x87\x82\xC9\x91\x4F\x82\xA9\x82\xE7\x92\x54\x82\xB3\x82\xEA"
    "\x82\xE9\x82\xBD\x82\xDF\x81\x41\x82\xB1\x82\xCC\x89\xF1\x82\xCD\x93\xC7\x82\xDC\x82\xEA\x82"
    "\xDC\x82\xB9\x82\xF1\x81\x42";
// この行から %zu 行はどの回にも入っていないため、読まれません。
constexpr char kUnread[] =
    "\x82\xB1\x82\xCC\x8D\x73\x82\xA9\x82\xE7 %zu "
    "\x8D\x73\x82\xCD\x82\xC7\x82\xCC\x89\xF1\x82\xC9\x82\xE0\x93\xFC\x82\xC1\x82\xC4\x82\xA2\x82"
    "\xC8\x82\xA2\x82\xBD\x82\xDF\x81\x41\x93\xC7\x82\xDC\x82\xEA\x82\xDC\x82\xB9\x82\xF1\x81\x42";
// ファイルが第%d回の第%zu試合の前で終わっています。足りない試合は名前のないまま予想されます。
constexpr char kCutShort[] =
    "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xAA\x91\xE6%d\x89\xF1\x82\xCC\x91\xE6%"
    "zu\x8E\x8E\x8D\x87\x82\xCC\x91\x4F\x82\xC5\x8F\x49\x82\xED\x82\xC1\x82\xC4\x82\xA2\x82\xDC\x82"
    "\xB7\x81\x42\x91\xAB\x82\xE8\x82\xC8\x82\xA2\x8E\x8E\x8D\x87\x82\xCD\x96\xBC\x91\x4F\x82\xCC"
    "\x82\xC8\x82\xA2\x82\xDC\x82\xDC\x97\x5C\x91\x7A\x82\xB3\x82\xEA\x82\xDC\x82\xB7\x81\x42";
// 結果「%s」は 1、0、2、-
// のどれでもありません。この回を読むところで予想が「数値ではありません」のエラーで止まります。
constexpr char kResultText[] =
    "\x8C\x8B\x89\xCA\x81\x75%s\x81\x76\x82\xCD 1\x81\x41"
    "0\x81\x41"
    "2\x81\x41- "
    "\x82\xCC\x82\xC7\x82\xEA\x82\xC5\x82\xE0\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81\x42\x82"
    "\xB1\x82\xCC\x89\xF1\x82\xF0\x93\xC7\x82\xDE\x82\xC6\x82\xB1\x82\xEB\x82\xC5\x97\x5C\x91\x7A"
    "\x82\xAA\x81\x75\x90\x94\x92\x6C\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81"
    "\x76\x82\xCC\x83\x47\x83\x89\x81\x5B\x82\xC5\x8E\x7E\x82\xDC\x82\xE8\x82\xDC\x82\xB7\x81\x42";
// 結果「%c」は 1、0、2、- のどれでもありません。%c として読まれ、どの予想とも一致しません。
constexpr char kResultDigit[] =
    "\x8C\x8B\x89\xCA\x81\x75%c\x81\x76\x82\xCD 1\x81\x41"
    "0\x81\x41"
    "2\x81\x41- "
    "\x82\xCC\x82\xC7\x82\xEA\x82\xC5\x82\xE0\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81\x42%c "
    "\x82\xC6\x82\xB5\x82\xC4\x93\xC7\x82\xDC\x82\xEA\x81\x41\x82\xC7\x82\xCC\x97\x5C\x91\x7A\x82"
    "\xC6\x82\xE0\x88\xEA\x92\x76\x82\xB5\x82\xDC\x82\xB9\x82\xF1\x81\x42";
// チーム「%s」は Kanaboshi.dat にありません。この試合は 1、0、2 の全部の印で予想されます。
constexpr char kUnknownTeam[] =
    "\x83\x60\x81\x5B\x83\x80\x81\x75%s\x81\x76\x82\xCD Kanaboshi.dat "
    "\x82\xC9\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81\x42\x82\xB1\x82\xCC\x8E\x8E\x8D\x87\x82"
    "\xCD 1\x81\x41"
    "0\x81\x41"
    "2 "
    "\x82\xCC\x91\x53\x95\x94\x82\xCC\x88\xF3\x82\xC5\x97\x5C\x91\x7A\x82\xB3\x82\xEA\x82\xDC\x82"
    "\xB7\x81\x42";
// チーム「%s」はこの回の %zu 行にも出ています。
constexpr char kTeamTwice[] =
    "\x83\x60\x81\x5B\x83\x80\x81\x75%s\x81\x76\x82\xCD\x82\xB1\x82\xCC\x89\xF1\x82\xCC %zu "
    "\x8D\x73\x82\xC9\x82\xE0\x8F\x6F\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81\x42";
// 第%d回の%d等の行が、第13試合の後の 4 行の中の 3等の行より前にありません。%d等の払戻金は 0
// 円として計算されます。
constexpr char kPrizeMissing[] =
    "\x91\xE6%d\x89\xF1\x82\xCC%d\x93\x99\x82\xCC\x8D\x73\x82\xAA\x81\x41\x91\xE6"
    "13\x8E\x8E\x8D\x87\x82\xCC\x8C\xE3\x82\xCC 4 \x8D\x73\x82\xCC\x92\x86\x82\xCC "
    "3\x93\x99\x82\xCC\x8D\x73\x82\xE6\x82\xE8\x91\x4F\x82\xC9\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82"
    "\xF1\x81\x42%d\x93\x99\x82\xCC\x95\xA5\x96\xDF\x8B\xE0\x82\xCD 0 "
    "\x89\x7E\x82\xC6\x82\xB5\x82\xC4\x8C\x76\x8E\x5A\x82\xB3\x82\xEA\x82\xDC\x82\xB7\x81\x42";
// 第%d回の 3等の行が、第13試合の後の 4 行の中にありません。3等の払戻金は 0 円として計算され、4
// 行とも払戻金の行として読まれます。
constexpr char kThirdPrizeMissing[] =
    "\x91\xE6%d\x89\xF1\x82\xCC 3\x93\x99\x82\xCC\x8D\x73\x82\xAA\x81\x41\x91\xE6"
    "13\x8E\x8E\x8D\x87\x82\xCC\x8C\xE3\x82\xCC 4 "
    "\x8D\x73\x82\xCC\x92\x86\x82\xC9\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81\x42"
    "3\x93\x99\x82\xCC\x95\xA5\x96\xDF\x8B\xE0\x82\xCD 0 "
    "\x89\x7E\x82\xC6\x82\xB5\x82\xC4\x8C\x76\x8E\x5A\x82\xB3\x82\xEA\x81\x41"
    "4 "
    "\x8D\x73\x82\xC6\x82\xE0\x95\xA5\x96\xDF\x8B\xE0\x82\xCC\x8D\x73\x82\xC6\x82\xB5\x82\xC4\x93"
    "\xC7\x82\xDC\x82\xEA\x82\xDC\x82\xB7\x81\x42";
// %d等の行が%d等の行より後にあります。払戻金は読まれますが、並びは 1等、2等、3等 の順です。
constexpr char kPrizeOrder[] =
    "%d\x93\x99\x82\xCC\x8D\x73\x82\xAA%"
    "d\x93\x99\x82\xCC\x8D\x73\x82\xE6\x82\xE8\x8C\xE3\x82\xC9\x82\xA0\x82\xE8\x82\xDC\x82\xB7\x81"
    "\x42\x95\xA5\x96\xDF\x8B\xE0\x82\xCD\x93\xC7\x82\xDC\x82\xEA\x82\xDC\x82\xB7\x82\xAA\x81\x41"
    "\x95\xC0\x82\xD1\x82\xCD 1\x93\x99\x81\x41"
    "2\x93\x99\x81\x41"
    "3\x93\x99 \x82\xCC\x8F\x87\x82\xC5\x82\xB7\x81\x42";
// 払戻金「%s」は数値に直せません。この回を読むところで予想が「数値ではありません」のエラーで止まります。
constexpr char kBadPrize[] =
    "\x95\xA5\x96\xDF\x8B\xE0\x81\x75%"
    "s\x81\x76\x82\xCD\x90\x94\x92\x6C\x82\xC9\x92\xBC\x82\xB9\x82\xDC\x82\xB9\x82\xF1\x81\x42\x82"
    "\xB1\x82\xCC\x89\xF1\x82\xF0\x93\xC7\x82\xDE\x82\xC6\x82\xB1\x82\xEB\x82\xC5\x97\x5C\x91\x7A"
    "\x82\xAA\x81\x75\x90\x94\x92\x6C\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81"
    "\x76\x82\xCC\x83\x47\x83\x89\x81\x5B\x82\xC5\x8E\x7E\x82\xDC\x82\xE8\x82\xDC\x82\xB7\x81\x42";
// 前の回に
// 3等の行がないため、この見出しは前の回の払戻金の行として読まれます。この回とこれより後の回は見つかりません。
constexpr char kSwallowed[] =
    "\x91\x4F\x82\xCC\x89\xF1\x82\xC9 "
    "3\x93\x99\x82\xCC\x8D\x73\x82\xAA\x82\xC8\x82\xA2\x82\xBD\x82\xDF\x81\x41\x82\xB1\x82\xCC\x8C"
    "\xA9\x8F\x6F\x82\xB5\x82\xCD\x91\x4F\x82\xCC\x89\xF1\x82\xCC\x95\xA5\x96\xDF\x8B\xE0\x82\xCC"
    "\x8D\x73\x82\xC6\x82\xB5\x82\xC4\x93\xC7\x82\xDC\x82\xEA\x82\xDC\x82\xB7\x81\x42\x82\xB1\x82"
    "\xCC\x89\xF1\x82\xC6\x82\xB1\x82\xEA\x82\xE6\x82\xE8\x8C\xE3\x82\xCC\x89\xF1\x82\xCD\x8C\xA9"
    "\x82\xC2\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81\x42";
// 第%d回の第1試合が未決定のため、予想はそこで止まります。この回の結果は採点されません。
constexpr char kAfterUndecided[] =
    "\x91\xE6%d\x89\xF1\x82\xCC\x91\xE6"
    "1\x8E\x8E\x8D\x87\x82\xAA\x96\xA2\x8C\x88\x92\xE8\x82\xCC\x82\xBD\x82\xDF\x81\x41\x97\x5C\x91"
    "\x7A\x82\xCD\x82\xBB\x82\xB1\x82\xC5\x8E\x7E\x82\xDC\x82\xE8\x82\xDC\x82\xB7\x81\x42\x82\xB1"
    "\x82\xCC\x89\xF1\x82\xCC\x8C\x8B\x89\xCA\x82\xCD\x8D\xCC\x93\x5F\x82\xB3\x82\xEA\x82\xDC\x82"
    "\xB9\x82\xF1\x81\x42";

// A header's round number when the line is exactly "第%3d回" for one.
std::optional<int32_t> HeaderRound(std::string_view line) {
  const std::optional<std::string_view> number_text = f::ParseHeaderLine(line);
  if (!number_text) return std::nullopt;
  const std::optional<int32_t> round = ParseInt32(*number_text);
  // The header is written again from the parsed number and compared byte for byte, so "032" in
  // place of " 32" gives nothing. The sign needs its own test, because "-10" also fills three
  // characters and would compare equal.
  if (!round || *round < 0 || line.substr(0, f::kHeaderBytes) != f::HeaderText(*round)) {
    return std::nullopt;
  }
  return round;
}

// "第" and four digits or more before "回": a round past 999 as "第%d回"
// writes it, wider than the field.
bool IsWideHeader(std::string_view line) {
  // Skips the first two bytes without looking at them. Seek calls this only after ParseHeaderLine
  // has found "第" there.
  std::string_view rest = line.substr(f::kDai.size());
  size_t digits = 0;
  while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
  return digits > f::kNumberBytes && rest.substr(digits).starts_with(f::kKai);
}

// A byte shown in a message: itself when printable ASCII, else its value.
std::string ByteText(char byte) {
  // A space takes the hex form too, as "0x20", because it could not be seen inside a message.
  if (byte > ' ' && byte < 0x7F) return std::string(1, byte);
  // Where char is signed, a byte such as 0x8D is negative and would widen to a negative int. The
  // cast keeps it within 0 to 255, so two hex digits are enough.
  return SjisFormat("0x%02X", static_cast<unsigned char>(byte));
}

// Follows the run through the file line by line: FindRound from round 32
// on, then ReadRound's 13 match lines and up to four prize lines.
class RoundCardCheck {
 public:
  // Without ratings the index is built from an empty table, so lookups need no null test, and
  // check_teams_ holds back the unknown-team fault. known_lines_ takes its size from teams_, which
  // works only while teams_ is declared before it: members are initialized in order of
  // declaration.
  RoundCardCheck(const RatingTable* ratings, DataFaults* faults, RoundCardVisitor* visitor)
      : faults_(faults),
        visitor_(visitor),
        check_teams_(ratings != nullptr),
        teams_(ratings != nullptr ? *ratings : RatingTable{}),
        known_lines_(teams_.size()) {}

  // Expects every line once, in file order. A phase change takes effect from the next line on, so
  // the found header is not checked as a match, nor the 13th match as a prize line.
  void Line(std::string_view line, size_t number) {
    switch (phase_) {
      case Phase::kSeeking:
        Seek(line, number);
        break;
      case Phase::kMatches:
        Match(line, number);
        break;
      case Phase::kPrizes:
        Prize(line, number);
        break;
    }
  }

  // To be called once, after the last line. Being in the seeking phase is the normal end; the
  // other two phases mean that the file stopped inside a round.
  void FileEnd() {
    switch (phase_) {
      case Phase::kSeeking:
        EndUnread();
        ReportNeverFound();
        break;
      case Phase::kMatches:
        // match_ counts the matches already read, so match_ + 1 is the first one lacking: after
        // five match lines the message names match 6. The visitor gets no RoundEnd for such a
        // round.
        Add(header_line_, FaultKind::kMatchesMissing, SjisFormat(kCutShort, expected_, match_ + 1));
        break;
      case Phase::kPrizes:
        // The file may end before four prize lines have passed. The round still closes here, and
        // each class not met is reported.
        EndPrizes();
        break;
    }
  }

 private:
  enum class Phase { kSeeking, kMatches, kPrizes };
  // A header that was passed over while seeking. Which fault it is depends on whether the expected
  // round still turns up, so it is kept until then.
  struct PassedHeader {
    size_t line;
    int32_t round;
  };
  struct OtherTeam {
    TeamName name;
    size_t line;
  };

  // The line may lie before the one being read, as with header_line_, unread_start_ or
  // first_prize_line_, so faults do not arrive in line order.
  void Add(size_t line, FaultKind kind, std::string message) {
    faults_->push_back({f::kFileName, line, kind, std::move(message)});
  }

  void Seek(std::string_view line, size_t number) {
    // Compares the same seven bytes as FindRound, before any stricter test, so that both stop at
    // the same line. Once expected_ reaches 1000 its header text is eight bytes long and can no
    // longer match.
    if (line.substr(0, f::kHeaderBytes) == expected_header_) {
      FoundRound(number);
      return;
    }
    if (!f::ParseHeaderLine(line)) {
      if (!in_passed_round_ && unread_count_++ == 0) unread_start_ = number;
      return;
    }
    // A header ends the run of stray lines, and the lines after it count as its own. They are not
    // reported again as unread, since the header's fault covers them.
    EndUnread();
    in_passed_round_ = true;
    const std::optional<int32_t> round = HeaderRound(line);
    if (!round) {
      // For "第1000回" the number field reads "100", and writing round 100 again gives a different
      // header, so HeaderRound returns nothing. The wide form then tells a number that is too
      // large from a malformed header.
      Add(number, IsWideHeader(line) ? FaultKind::kRoundPast999 : FaultKind::kBadHeader,
          IsWideHeader(line) ? kPast999 : kBadHeader);
    } else if (*round < f::kFirstRound) {
      // Only the first such header is reported, so a file with many early rounds gives one fault
      // instead of one for each.
      if (!reported_before_32_)
        Add(number, FaultKind::kBeforeRound32, SjisFormat(kBefore32, *round));
      reported_before_32_ = true;
    } else if (*round < expected_) {
      Add(number, FaultKind::kRoundOrder, SjisFormat(kRepeated, *round));
    } else {
      // The round is above expected_ here, since an equal one would have matched at the top of
      // Seek. If the expected round comes later, FoundRound reports this one as standing ahead of
      // it; if not, ReportNeverFound reports the gap.
      passed_.push_back({number, *round});  // out of order or after a gap: known later
    }
  }

  // Headers passed on the way now prove to be out of order. With 34 read and then 36 before 35,
  // finding 35 reports 36 as ahead of it. Clearing the list keeps them from being reported again
  // as a gap at the end of the file.
  void FoundRound(size_t number) {
    EndUnread();
    for (const PassedHeader& passed : passed_) {
      Add(passed.line, FaultKind::kRoundOrder, SjisFormat(kAhead, passed.round, expected_));
    }
    passed_.clear();
    in_passed_round_ = false;
    phase_ = Phase::kMatches;
    if (visitor_ != nullptr) visitor_->Round(expected_);
    header_line_ = number;
    match_ = 0;
    round_decided_ = false;
  }

  void Match(std::string_view line, size_t number) {
    const f::MatchFields fields = f::ParseMatchLine(line);
    // The visitor gets the fields before they are checked, so it also sees results and names that
    // are reported as faults.
    if (visitor_ != nullptr) visitor_->Match(fields);
    CheckResult(fields.result, number);
    CheckTeam(fields.home, number);
    // Home is marked before away is looked up, so a team paired with itself is reported with its
    // own line as the earlier one.
    CheckTeam(fields.away, number);
    // Set once and then kept to the end of the file: later rounds are judged against the first one
    // that stops the run.
    if (match_ == 0 && fields.result == f::kUndecided && !stop_round_) stop_round_ = expected_;
    // One result other than "-" anywhere in the round is enough, even a mark that CheckResult has
    // reported.
    round_decided_ |= fields.result != f::kUndecided;
    if (++match_ < f::kMatches) return;
    // The stopping round itself is exempt. If round 40 stops the run, round 41 is reported when it
    // has a result, at its header line, but not when all 13 are "-".
    if (stop_round_ && *stop_round_ != expected_ && round_decided_) {
      Add(header_line_, FaultKind::kDecidedAfterUndecided,
          SjisFormat(kAfterUndecided, *stop_round_));
    }
    // The team marks hold for one round only. Left in place, they would report each team that
    // plays again in the next round as appearing twice.
    std::fill(known_lines_.begin(), known_lines_.end(), 0);
    other_teams_.clear();
    phase_ = Phase::kPrizes;
    prize_lines_ = 0;
    prize_line_of_.fill(0);
    // Missing prize lines are reported here, at the line where the first was due. When the file
    // ends with match 13, this is one past the last line.
    first_prize_line_ = number + 1;
  }

  void CheckResult(char result, size_t number) {
    if (f::IsResultMark(result)) return;
    // Tells apart a mark that converts from one that does not: "5" is read as 5 and the run goes
    // on, while "x" makes ReadMatchLine throw. The accepted marks have already returned above.
    if (f::ResultValue(result)) {
      Add(number, FaultKind::kBadResult, SjisFormat(kResultDigit, result, result));
    } else {
      Add(number, FaultKind::kBadResult, SjisFormat(kResultText, ByteText(result).c_str()));
    }
  }

  void CheckTeam(std::string_view name, size_t number) {
    // Teams of the table are tracked by their place in the index, which needs no search through
    // the round's earlier names. Other names are kept in a list of their own.
    const std::optional<size_t> place = teams_.Find(name);
    if (!place) {
      // Without ratings every name comes this way, because the index is empty. The unknown-team
      // fault is then left out, but repeated teams are still found below.
      if (check_teams_) {
        const std::string text(TeamNameText(name));
        Add(number, FaultKind::kUnknownTeam, SjisFormat(kUnknownTeam, text.c_str()));
      }
      CheckOtherTeamTwice(name, number);
      return;
    }
    // A team of the table: its place in the index marks it for this round.
    if (known_lines_[*place] != 0) TeamTwice(name, number, known_lines_[*place]);
    known_lines_[*place] = number;
  }

  void CheckOtherTeamTwice(std::string_view name, size_t number) {
    const auto earlier = std::ranges::find(other_teams_, name, &OtherTeam::name);
    if (earlier != other_teams_.end()) TeamTwice(name, number, earlier->line);
    other_teams_.push_back({TeamName(name), number});
  }

  void TeamTwice(std::string_view name, size_t number, size_t earlier_line) {
    const std::string text(TeamNameText(name));
    Add(number, FaultKind::kTeamTwice, SjisFormat(kTeamTwice, text.c_str(), earlier_line));
  }

  void Prize(std::string_view line, size_t number) {
    // Every line counts, whether it is a prize line or not, just as in ReadRound's loop. This is
    // how the next round's header can be used up here.
    ++prize_lines_;
    if (const std::optional<f::PrizeFields> prize = f::ParsePrizeLine(line)) {
      if (visitor_ != nullptr) visitor_->Prize(*prize);
      if (!ParseInt32(prize->amount)) {
        Add(number, FaultKind::kBadPrize,
            SjisFormat(kBadPrize, std::string(prize->amount).c_str()));
      }
      // 3等 ends the prize lines, so only 2等 can stand before 1等.
      if (prize->prize_class == 1 && prize_line_of_[1] != 0) {
        Add(number, FaultKind::kPrizeOrder, SjisFormat(kPrizeOrder, 1, 2));
      }
      // A class met twice overwrites its line. Later tests ask only whether the entry is zero.
      prize_line_of_[prize->prize_class - 1] = number;
      if (prize->prize_class == 3) {
        EndPrizes();
        // Needed when "3等" is the fourth line: falling through to the count test below would call
        // EndPrizes a second time and advance expected_ by two.
        return;
      }
    } else if (f::ParseHeaderLine(line)) {
      Add(number, FaultKind::kRoundSwallowed, kSwallowed);
      // Remembered so that the end of the file does not also report a gap for this round: its loss
      // is already explained by the fault just added. The phase stays as it is, since the run
      // reads this header as a prize line.
      if (const std::optional<int32_t> round = HeaderRound(line)) swallowed_.insert(*round);
    }
    if (prize_lines_ == f::kPrizeLinesMax) EndPrizes();
  }

  // Closes the round, once for each: at "3等", after the fourth line or at the end of the file. The
  // messages name the round being closed, so expected_ may advance only after they are made.
  void EndPrizes() {
    for (int prize_class = 1; prize_class <= 2; ++prize_class) {
      if (prize_line_of_[prize_class - 1] == 0) {
        Add(first_prize_line_, FaultKind::kPrizeMissing,
            SjisFormat(kPrizeMissing, expected_, prize_class, prize_class));
      }
    }
    // Handled apart from the other classes because a missing "3等" also means that nothing stopped
    // the prize lines early.
    if (prize_line_of_[2] == 0) {
      Add(first_prize_line_, FaultKind::kPrizeMissing, SjisFormat(kThirdPrizeMissing, expected_));
    }
    phase_ = Phase::kSeeking;
    if (visitor_ != nullptr) visitor_->RoundEnd();
    // The number and its header text have to change together: Seek finds the round by the text but
    // orders and reports by the number. After round 39 they become 40 and "第 40回".
    expected_header_ = f::HeaderText(++expected_);
  }

  // Does nothing when no run of stray lines is open, so callers need not test first. Resetting the
  // count lets the next stray line start a new run.
  void EndUnread() {
    if (unread_count_ > 0)
      Add(unread_start_, FaultKind::kUnreadLines, SjisFormat(kUnread, unread_count_));
    unread_count_ = 0;
  }

  // At the end of the file the run is still looking for `expected_`: the
  // rounds it passed over on the way are never read.
  void ReportNeverFound() {
    // With no passed header left, the file simply ended after the last round read, which is no
    // fault. Otherwise one fault at the first passed header stands for all the rounds after it.
    if (passed_.empty() || swallowed_.contains(expected_)) return;
    // expected_ leaves its starting value only when a round is completed, so here no round was
    // read at all. Otherwise, for headers 32, 33, 35 and 36, expected_ is 34 and the fault at the
    // header of 35 names 33 and 34.
    if (expected_ == f::kFirstRound) {
      Add(passed_.front().line, FaultKind::kFirstRound, kNo32);
    } else {
      Add(passed_.front().line, FaultKind::kRoundGap, SjisFormat(kGap, expected_ - 1, expected_));
    }
  }

  // Belongs to the caller and must outlive the check, as must the visitor, which may be null.
  DataFaults* faults_;
  RoundCardVisitor* visitor_;
  const bool check_teams_;
  const TeamIndex teams_;  // empty without a ratings table

  Phase phase_ = Phase::kSeeking;
  int32_t expected_ = f::kFirstRound;  // the round the run looks for or reads
  std::string expected_header_ = f::HeaderText(f::kFirstRound);

  // Seeking: lines outside every round, and headers passed over.
  size_t unread_start_ = 0;
  size_t unread_count_ = 0;
  bool in_passed_round_ = false;  // lines after a passed header are its own
  bool reported_before_32_ = false;
  std::vector<PassedHeader> passed_;
  std::set<int32_t> swallowed_;

  // Reading a round.
  size_t header_line_ = 0;
  // Matches read so far in this round, and so also the index of the next one.
  size_t match_ = 0;
  // The line where each team of the table plays in this round, 0 if none,
  // by place in teams_; and the other teams of this round with their lines.
  std::vector<size_t> known_lines_;
  std::vector<OtherTeam> other_teams_;
  bool round_decided_ = false;
  // Not reset between rounds, unlike round_decided_.
  std::optional<int32_t> stop_round_;  // the first round whose match 1 is undecided
  size_t prize_lines_ = 0;
  size_t first_prize_line_ = 0;
  std::array<size_t, 3> prize_line_of_{};  // line of each class, 0 when not met
};

}  // namespace

void CheckRoundCardFile(const std::filesystem::path& path, const RatingTable* ratings,
                        DataFaults* faults, RoundCardVisitor* visitor) {
  // The list may already hold faults from before this call. This marks where the new ones begin,
  // for the sort at the end.
  const size_t first = faults->size();
  RoundCardCheck check(ratings, faults, visitor);
  const WalkEnd end = WalkLineFile(
      path, f::kFileName, f::kLineBytes, {kShifted, kTail},
      [&](std::string_view line, size_t number) {
        check.Line(line, number);
        return true;
      },
      faults);
  // After any other end the lines seen do not show how the file finishes, so faults about missing
  // matches, prizes or rounds would have no ground.
  if (end == WalkEnd::kFileEnd) check.FileEnd();
  SortByLine(faults, first);
}

}  // namespace kanaboshi
