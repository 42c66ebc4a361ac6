/*
 * A yen spin box with one extra state below its range, which stands for an unreadable field.
 * ShowFiled() lowers the minimum to enter that state, and the first other value, typed or set,
 * ends it. validate() reports digits that are too large through the callback with true, and an
 * edit the box accepts calls it with false.
 */
#include "app/dialogs/prize_box.h"

#include <QLineEdit>
#include <algorithm>

#include "app/dialogs/dialog_look.h"
#include "app/window/shift_jis_text.h"
#include "data/format/round_card_format.h"

namespace kanaboshi {
namespace {

// Below every amount: the value that stands for an unreadable field, shown
// by the special value text instead of a number.
constexpr int kUnreadable = -1;

}  // namespace

PrizeBox::PrizeBox(std::function<void(bool)> refused, QWidget* parent)
    : QSpinBox(parent), refused_(std::move(refused)) {
  setRange(0, round_card_format::kPrizeMax);
  setSuffix(QStringLiteral(" 円"));
  setGroupSeparatorShown(true);
  setAlignment(Qt::AlignRight);
  connect(this, &QSpinBox::valueChanged, this, [this](int yen) {
    // Setting kUnreadable itself must not end the state it enters.
    if (yen != kUnreadable && minimum() == kUnreadable) LeaveUnreadable();
  });
  connect(lineEdit(), &QLineEdit::textEdited, this, [this] { refused_(false); });
}

void PrizeBox::ShowFiled(std::optional<int32_t> yen, std::string_view field, bool unreadable) {
  if (!unreadable) {
    LeaveUnreadable();
    setValue(yen.value_or(0));
    return;
  }
  setSpecialValueText(QStringLiteral("読めない値"));
  setMinimum(kUnreadable);
  setValue(kUnreadable);
  MarkFault(this, QStringLiteral("Toto.dat の値「%1」は数として読めません。").arg(FromSjis(field)));
}

void PrizeBox::LeaveUnreadable() {
  setSpecialValueText(QString());
  // Raising the minimum moves a value of -1 up to 0.
  setMinimum(0);
  MarkFault(this, QString());
}

// Digits before the suffix, yet refused: more than the field holds.
QValidator::State PrizeBox::validate(QString& input, int& pos) const {
  const QValidator::State state = QSpinBox::validate(input, pos);
  if (state != QValidator::Invalid || !input.endsWith(suffix())) return state;
  QString amount = input.chopped(suffix().size());
  amount.remove(locale().groupSeparator());
  amount = amount.trimmed();
  const bool digits = !amount.isEmpty() && std::all_of(amount.begin(), amount.end(), [](QChar c) {
    return c >= u'0' && c <= u'9';
  });
  bool fits = false;
  // An amount past 64 bits converts to 0 with `fits` false, so both tests are needed, and
  // toLongLong() has to run first to set `fits`.
  if (digits && (amount.toLongLong(&fits) > maximum() || !fits)) refused_(true);
  return state;
}

}  // namespace kanaboshi
