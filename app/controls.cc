/*
 * Builds panels and labels that are children of the given parent, which owns and deletes them.
 * Both label builders go through MakeLabel for the look and differ only in geometry: one fits the
 * label to its text, the other keeps the given area.
 */
#include "app/controls.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPalette>

namespace kanaboshi {
namespace {

// Without auto-fill a child widget leaves its background unpainted, and the palette's colour would
// not show.
void Fill(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const LabelLook& look) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setFont(look.font);
  label->setAlignment(look.alignment);
  // With no margin or indent the text starts at the label's own edge, so a given position is that
  // of the text.
  label->setMargin(0);
  label->setIndent(0);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, look.text);
  label->setPalette(palette);
  if (look.background) Fill(label, *look.background);
  return label;
}

}  // namespace

QFrame* AddPanel(QWidget* parent, const char* name, const QRect& area, const QColor& background) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QLatin1String(name));
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(1);
  panel->setGeometry(area);
  Fill(panel, background);
  return panel;
}

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, QPoint pos,
                 const LabelLook& look) {
  QLabel* label = MakeLabel(parent, name, text, look);
  label->move(pos);
  // Comes after the text and font are set, since the size is computed from them.
  label->adjustSize();
  return label;
}

QLabel* AddFixedLabel(QWidget* parent, const char* name, const QString& text, const QRect& area,
                      const LabelLook& look) {
  QLabel* label = MakeLabel(parent, name, text, look);
  label->setGeometry(area);
  return label;
}

void SetAutoSizedText(QLabel* label, const QString& text) {
  label->setText(text);
  label->adjustSize();
}

QColor ButtonFace() { return QApplication::palette().color(QPalette::Button); }

}  // namespace kanaboshi
