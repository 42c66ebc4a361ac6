// The round box EditNum: a single-line edit for the round number.
#ifndef KANABOSHI_APP_ROUND_BOX_H_
#define KANABOSHI_APP_ROUND_BOX_H_

#include <QLineEdit>

namespace kanaboshi {

class RoundBox : public QLineEdit {
 public:
  explicit RoundBox(QWidget* parent);

 protected:
  // EditNumKeyPress: typed characters other than "0"-"9" and backspace are
  // dropped, Enter and Escape included. Keys that type nothing (arrows,
  // Delete) edit as usual.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // At most two characters can be typed. Not QLineEdit's maximum length,
  // which would also cut the three characters that start-up puts in.
  bool WouldExceedTypedLimit() const;
};

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_ROUND_BOX_H_
