/*
 * Creates panels and labels at given positions and adds mouse and keyboard clicks through event
 * filters. Labels from AddLabel start without a size and are measured by Fit, which a flag limits
 * to once per text change. The filters are children of the widgets they watch, so they are deleted
 * along with them.
 */
#include "app/window/controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <algorithm>
#include <initializer_list>

namespace kanaboshi {
namespace {

// Sets up `label`, made in `parent` with `text`, as `look` says.
template <class Label>
Label* MakeLabel(QWidget* parent, const char* name, const QString& text, const LabelLook& look) {
  auto* label = new Label(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setFont(look.font);
  label->setAlignment(look.alignment);
  label->setMargin(0);
  // TextSize measures the bare text, so its result fits the label only while margin and indent are
  // zero.
  label->setIndent(0);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, look.text);
  label->setPalette(palette);
  if (look.background) FillBackground(label, *look.background);
  return label;
}

// The size that adjustSize gives a one-line text label without margin,
// indent or frame, from one text layout where the label's size hint makes
// three.
QSize TextSize(const QLabel* label) {
  // The 2000 by 2000 rectangle is only room to lay out the line. Just the size of the text's
  // bounds is used, so centring, which would merely move them, is left out.
  const int flags = static_cast<int>(label->alignment() & ~(Qt::AlignHCenter | Qt::AlignVCenter));
  return label->fontMetrics().boundingRect(QRect(0, 0, 2000, 2000), flags, label->text()).size();
}

bool IsLeftClickInside(const QWidget* widget, const QEvent* event) {
  if (event->type() != QEvent::MouseButtonRelease) return false;
  const auto* mouse = static_cast<const QMouseEvent*>(event);
  // The position is relative to the widget, so a press that is dragged outside before the release
  // does not count as a click.
  return mouse->button() == Qt::LeftButton && widget->rect().contains(mouse->position().toPoint());
}

bool IsKeyPress(const QEvent* event, std::initializer_list<int> keys) {
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<const QKeyEvent*>(event)->key();
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool IsPressKey(const QEvent* event) {
  return IsKeyPress(event, {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter});
}

class ReturnClickFilter : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!IsKeyPress(event, {Qt::Key_Return, Qt::Key_Enter})) return false;
    // The cast is unchecked; it holds because ClickOnReturn, which installs this filter, takes a
    // QAbstractButton.
    static_cast<QAbstractButton*>(watched)->click();
    return true;
  }
};

class ClickFilter : public QObject {
 public:
  ClickFilter(QWidget* widget, std::function<void()> on_click)
      : QObject(widget), widget_(widget), on_click_(std::move(on_click)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Other events, the mouse press among them, return false and go on to the widget.
    if (watched != widget_ || !(IsLeftClickInside(widget_, event) || IsPressKey(event))) {
      return false;
    }
    on_click_();
    return true;
  }

 private:
  QWidget* widget_;
  std::function<void()> on_click_;
};

}  // namespace

QFrame* AddPanel(QWidget* parent, const char* name, const QString& accessible_name,
                 const QRect& area, const QColor& background) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QLatin1String(name));
  panel->setAccessibleName(accessible_name);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(1);
  panel->setGeometry(area);
  FillBackground(panel, background);
  return panel;
}

void TextLabel::SetText(const QString& text) {
  setText(text);
  // Text set through QLabel's own setText would leave the flag as it was, and Fit would then keep
  // the old size.
  fitted_ = false;
}

void TextLabel::Fit() {
  if (fitted_) return;
  resize(TextSize(this));
  fitted_ = true;
}

void FitLabelsToText(QWidget* area) {
  // The search goes through all nested children but finds only TextLabel objects, so labels from
  // AddFixedLabel keep their area.
  for (TextLabel* label : area->findChildren<TextLabel*>()) label->Fit();
}

TextLabel* AddLabel(QWidget* parent, const char* name, const QString& text, QPoint pos,
                    const LabelLook& look) {
  auto* label = MakeLabel<TextLabel>(parent, name, text, look);
  // setGeometry, unlike move, also marks the size as set, so Qt does not measure the label by
  // itself when it is first shown.
  label->setGeometry(QRect(pos, QSize()));
  return label;
}

QLabel* AddFixedLabel(QWidget* parent, const char* name, const QString& text, const QRect& area,
                      const LabelLook& look) {
  auto* label = MakeLabel<QLabel>(parent, name, text, look);
  label->setGeometry(area);
  return label;
}

void FillBackground(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  // A child widget does not paint its own background by default, so the palette colour alone would
  // not show.
  widget->setAutoFillBackground(true);
}

void NameByCaption(QLabel* label, const QString& caption) {
  label->setAccessibleName(caption + QStringLiteral("：") + label->text().trimmed());
}

void ConnectClick(QWidget* widget, std::function<void()> on_click) {
  // A second call for the same widget adds another filter. Qt asks the newest first and it takes
  // the click, so only the later function runs.
  widget->installEventFilter(new ClickFilter(widget, std::move(on_click)));
}

QColor ButtonFace() { return QApplication::palette().color(QPalette::Button); }

void ClickOnReturn(QAbstractButton* button) {
  button->installEventFilter(new ReturnClickFilter(button));
}

}  // namespace kanaboshi
