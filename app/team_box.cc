/*
 * Pairs the box's visible text with the Shift-JIS bytes behind it. Each list entry carries its
 * original bytes as item data, and a pick sends them through SetSjisText, so sjis_ and shown_
 * change together. SjisText compares the visible text with shown_ to choose between the kept bytes
 * and a fresh encoding.
 */
#include "app/team_box.h"

#include <QAbstractItemView>
#include <QLineEdit>

#include "app/fonts.h"
#include "app/sjis_text.h"

namespace kanaboshi {
namespace {

constexpr int kVisibleRows = 8;

}  // namespace

TeamBox::TeamBox(const char* name, const QRect& area, QWidget* parent) : QComboBox(parent) {
  setObjectName(QLatin1String(name));
  setEditable(true);
  // The user's text stays as typed: no completion, and Enter adds nothing.
  setCompleter(nullptr);
  setInsertPolicy(QComboBox::NoInsert);
  setMaxVisibleItems(kVisibleRows);
  setFont(DefaultWindowFont());
  setGeometry(area);
  connect(this, &QComboBox::activated, this, &TeamBox::TakePick);
}

std::string TeamBox::SjisText() const {
  return currentText() == shown_ ? sjis_ : ToSjis(currentText());
}

void TeamBox::SetSjisText(std::string_view sjis) {
  sjis_ = std::string(sjis);
  shown_ = FromSjis(sjis);
  setEditText(shown_);
}

void TeamBox::SetTeamList(const std::vector<std::string>& names) {
  clear();
  for (const std::string& name : names) {
    addItem(FromSjis(name), QByteArray::fromStdString(name));
  }
  // Adding the first entry to an empty box makes it current, which this undoes.
  setCurrentIndex(-1);
}

void TeamBox::showPopup() {
  emit aboutToOpen();
  QComboBox::showPopup();
}

void TeamBox::TakePick(int index) { SetSjisText(itemData(index).toByteArray().toStdString()); }

}  // namespace kanaboshi
