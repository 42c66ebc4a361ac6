// Layout of the player file "Sensyu.dat".
//
// A sequence of 40-byte records followed by one end byte ^Z (0x1A); a file of
// n records is 40 * n + 1 bytes long, the empty file holds none. Records
// stand in the order in which their keys were first written. Offsets count
// from 0; widths are in bytes, so a full-width character counts 2.
//
//   0  2  PageIndex, "%02d"
//   2  1  ","
//   3  2  LeadCell, right-aligned, spaces on the left
//   5  1  ","
//   6 20  KeyCell, right-aligned; the record's key
//  26  1  ","
//  27  5  NinthCell, right-aligned
//  32  1  "/"
//  33  5  TenthCell, right-aligned; five spaces on pages 16 to 27
//  38  2  CR LF
//
// Every field is cut to its width, never inside a double-byte character, so
// a record always keeps its line end.
#ifndef KANABOSHI_UPDATE_PLAYER_RECORD_FORMAT_H_
#define KANABOSHI_UPDATE_PLAYER_RECORD_FORMAT_H_

#include <cstddef>

namespace kanaboshi::player_record_format {

inline constexpr size_t kRecordBytes = 40;
inline constexpr char kEndByte = '\x1A';

inline constexpr size_t kPageIndexBytes = 2;
inline constexpr size_t kLeadCellBytes = 2;
inline constexpr size_t kKeyOffset = 6;
inline constexpr size_t kKeyBytes = 20;
inline constexpr size_t kNinthCellBytes = 5;
inline constexpr size_t kTenthCellBytes = 5;

inline constexpr char kFieldSeparator = ',';
inline constexpr char kCellPairSeparator = '/';
inline constexpr char kLineEnd[] = "\r\n";

inline constexpr char kFileName[] = "Sensyu.dat";

}  // namespace kanaboshi::player_record_format

#endif  // KANABOSHI_UPDATE_PLAYER_RECORD_FORMAT_H_
