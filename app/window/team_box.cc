/*
 * Edits a team name while keeping both the Shift-JIS bytes last set and the text they decode to.
 * Opening the list emits aboutToOpen, makes the popup on first use and refills it from team_list_.
 * A pick comes back as a row number that indexes team_list_, so the rows must keep that vector's
 * order. Keys pressed in the open popup pass through this box's event filter first.
 */
#include "app/window/team_box.h"

#include <QAction>
#include <QIconEngine>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include "app/window/shift_jis_text.h"

namespace kanaboshi {
namespace {

constexpr int kVisibleRows = 8;
constexpr int kRowHeight = 12;

// A small downward triangle, drawn at the size and pixel ratio it is shown
// at. The edit shows its icons 16 pixels wide, the size it is laid out for.
class DropDownArrowEngine : public QIconEngine {
 public:
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    painter->save();
    painter->translate(rect.topLeft());
    // The triangle is given in a 16 by 16 grid: in a 32-pixel square the factor is 2, and the tip
    // at (8, 10.5) lands on (16, 21).
    painter->scale(rect.width() / 16.0, rect.height() / 16.0);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::black);
    const QPointF triangle[] = {{4.5, 6.5}, {11.5, 6.5}, {8.0, 10.5}};
    painter->drawPolygon(triangle, 3);
    painter->restore();
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap pixmap(size);
    // A new pixmap's contents are undefined, so it is cleared before the triangle is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(), size), mode, state);
    return pixmap;
  }
  QIconEngine* clone() const override { return new DropDownArrowEngine; }
};

// Shared by the box, which opens on these keys, and the popup, which closes on them, so one key
// toggles the list. Further modifiers are allowed: Alt+Shift+Down counts too.
bool IsOpenKey(const QKeyEvent* event) {
  return event->key() == Qt::Key_F4 ||
         (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier));
}

}  // namespace

TeamBox::TeamBox(const char* name, const QString& accessible_name, const QRect& area,
                 QWidget* parent)
    : QLineEdit(parent) {
  setObjectName(QLatin1String(name));
  setAccessibleName(accessible_name);
  // The window's font comes from the window: set again, it would lay out the
  // text once more for each of the 26 boxes.
  setGeometry(area);
  QAction* open = addAction(QIcon(new DropDownArrowEngine), QLineEdit::TrailingPosition);
  connect(open, &QAction::triggered, this, &TeamBox::OpenList);
  // The button that shows the action is named, not the action: its text
  // would become the button's tool tip.
  for (QObject* shown_in : open->associatedObjects()) {
    if (shown_in != this && shown_in->isWidgetType()) {
      static_cast<QWidget*>(shown_in)->setAccessibleName(accessible_name +
                                                         QStringLiteral(" の一覧"));
    }
  }
}

// A byte that does not decode shows as U+FFFD, which would encode back as "?"; returning sjis_
// while the text is unchanged keeps the byte.
std::string TeamBox::SjisText() const { return text() == shown_ ? sjis_ : ToSjis(text()); }

void TeamBox::SetSjisText(std::string_view sjis) {
  sjis_ = std::string(sjis);
  shown_ = FromSjis(sjis);
  setText(shown_);
}

void TeamBox::SetTeamList(std::vector<std::string> names) { team_list_ = std::move(names); }

void TeamBox::OpenList() {
  // A directly connected slot runs to its end here, so a SetTeamList call in it still reaches the
  // loop below.
  emit aboutToOpen();
  if (!popup_) MakePopup();
  popup_->clear();
  for (const std::string& name : team_list_) {
    auto* item = new QListWidgetItem(FromSjis(name), popup_);
    item->setSizeHint(QSize(0, kRowHeight));
  }
  // An empty list still gets one row; 3 names get 3 rows, 36 pixels plus the frame, and 20 names
  // get 8 rows and scroll.
  const int rows = std::clamp(static_cast<int>(team_list_.size()), 1, kVisibleRows);
  const int frame = 2 * popup_->frameWidth();
  popup_->setGeometry(
      QRect(mapToGlobal(QPoint(0, height())), QSize(width(), rows * kRowHeight + frame)));
  popup_->setCurrentRow(-1);
  popup_->show();
  popup_->setFocus();
}

void TeamBox::CloseList() {
  if (popup_) popup_->hide();
}

void TeamBox::MakePopup() {
  popup_ = new QListWidget(this);
  // The popup flag makes the list a window of its own, not clipped to the box, while the box still
  // owns it.
  popup_->setWindowFlags(Qt::Popup);
  popup_->setFont(font());
  popup_->setUniformItemSizes(true);
  popup_->installEventFilter(this);
  connect(popup_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { TakePick(popup_->row(item)); });
  // Activation covers the Enter key. Where the platform activates on a single click, both signals
  // can arrive for one pick.
  connect(popup_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { TakePick(popup_->row(item)); });
}

void TeamBox::TakePick(int row) {
  CloseList();
  // The list may have been replaced since the popup was filled, so the row is checked against the
  // present one.
  if (row < 0 || row >= static_cast<int>(team_list_.size())) return;
  SetSjisText(team_list_[static_cast<size_t>(row)]);
}

void TeamBox::keyPressEvent(QKeyEvent* event) {
  if (IsOpenKey(event)) {
    OpenList();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

bool TeamBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == popup_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape || IsOpenKey(key)) {
      CloseList();
      return true;
    }
  }
  return QLineEdit::eventFilter(watched, event);
}

}  // namespace kanaboshi
