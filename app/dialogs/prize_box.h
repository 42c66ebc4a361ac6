// The box of one prize in 結果と払戻金: an amount the prize field can hold,
// a field on file that holds no number shown as unreadable, and an amount
// too large for the field refused aloud rather than cut short.
#ifndef KANABOSHI_APP_DIALOGS_PRIZE_BOX_H_
#define KANABOSHI_APP_DIALOGS_PRIZE_BOX_H_

#include <QSpinBox>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace kanaboshi {

class PrizeBox : public QSpinBox {
 public:
  // `refused(true)` is called whenever typed or pasted digits exceed what a
  // prize field holds, the box keeping what it had; `refused(false)` once
  // the box takes an edit again.
  PrizeBox(std::function<void(bool)> refused, QWidget* parent);

  // Shows `yen`, or, when the field on file (Shift-JIS) holds no number,
  // marks the box unreadable with the field's text in its tooltip.
  void ShowFiled(std::optional<int32_t> yen, std::string_view field, bool unreadable);

  // Whether the box still stands for an unreadable field: nothing typed
  // since it was shown.
  bool Unreadable() const { return value() < 0; }

 protected:
  QValidator::State validate(QString& input, int& pos) const override;

 private:
  void LeaveUnreadable();

  const std::function<void(bool)> refused_;
};

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_DIALOGS_PRIZE_BOX_H_
