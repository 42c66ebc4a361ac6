// The round box EditNum: a single-line edit for the round number.
#ifndef KANABOSHI_APP_WINDOW_ROUND_BOX_H_
#define KANABOSHI_APP_WINDOW_ROUND_BOX_H_

#include <QLineEdit>
#include <functional>

namespace kanaboshi {

class RoundBox : public QLineEdit {
 public:
  explicit RoundBox(QWidget* parent);

  // Sees every character typed, before the box takes it; a character it
  // refuses is dropped. Keys that type nothing (arrows, Delete) edit as
  // usual.
  using KeyFilter = std::function<bool(QChar typed)>;
  void SetKeyFilter(KeyFilter filter) { key_filter_ = std::move(filter); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool PassesKeyFilter(const QString& typed) const;
  // At most three characters can be typed. Not QLineEdit's maximum length,
  // which would also cut what a program sets.
  bool WouldExceedTypedLimit() const;

  KeyFilter key_filter_;
};

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_WINDOW_ROUND_BOX_H_
