// Where a line of the round card file stands, named as a user looks for it
// in the file: the round whose header is above it and which of that round's
// lines it is ("第40回 第5試合", "第40回 2等").
#ifndef KANABOSHI_DATA_CHECK_ROUND_CARD_PLACE_H_
#define KANABOSHI_DATA_CHECK_ROUND_CARD_PLACE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kanaboshi {

// Counts from the headers as the file holds them, whether or not the run
// finds them: a user finds a line by the header written above it. A header
// whose number is written another way ("第033回", "第1000回") still names
// its round; a "第" line without a number names none.
class RoundCardPlaces {
 public:
  // Takes the lines in file order, each with its 1-based number.
  void See(std::string_view line, size_t number);

  // The place of line `number`, in Shift-JIS. A line never seen (a shifted
  // block, the short piece at the end) is named from the lines before it.
  std::string Name(size_t number) const;

 private:
  struct Header {
    size_t line;
    int32_t round;
  };
  struct Prize {
    size_t line;
    int prize_class;
  };
  std::vector<Header> headers_;
  std::vector<Prize> prizes_;
};

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_CHECK_ROUND_CARD_PLACE_H_
