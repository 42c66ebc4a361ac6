// The list of the system's messages and fixed texts, data/text/messages.txt: one
// UTF-8 line a text, from which the build makes their Shift-JIS constants.
#ifndef KANABOSHI_DATA_TEXT_MESSAGE_LIST_H_
#define KANABOSHI_DATA_TEXT_MESSAGE_LIST_H_

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kanaboshi {

// One entry: kName "text".
struct MessageEntry {
  std::string name;  // "k", a capital letter, then letters and digits
  std::string text;  // UTF-8, as written between the quotes
  std::string sjis;  // the text in Shift-JIS
  size_t line;       // counted from 1
};

// A line of the list that makes no entry.
class MessageListError : public std::runtime_error {
 public:
  MessageListError(size_t line, const std::string& what);
  size_t line() const { return line_; }

 private:
  size_t line_;
};

// The entries of a list, in its order. A line is blank, a comment starting
// with "#", or an entry: a name, spaces, and the text between a double quote
// and the double quote that ends the line. Throws MessageListError for the
// first line that is none of these, names an entry a second time, or holds a
// text that is not exactly what its Shift-JIS bytes decode to: a control
// character, malformed UTF-8, a character without a Shift-JIS form, or one
// whose Shift-JIS form decodes to another (〜 comes back as ～).
std::vector<MessageEntry> ParseMessageList(std::string_view list);

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_TEXT_MESSAGE_LIST_H_
