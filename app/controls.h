// Builders for the window's panels and labels, placed by absolute geometry
// as designed (the window is of fixed size and uses no layouts), the clicks
// of controls that are not buttons, and names for screen readers.
#ifndef KANABOSHI_APP_CONTROLS_H_
#define KANABOSHI_APP_CONTROLS_H_

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

class QFrame;
class QLabel;
class QWidget;

namespace kanaboshi {

struct LabelLook {
  LabelLook(QFont font, QColor text = Qt::black, std::optional<QColor> background = std::nullopt,
            Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop)
      : font(std::move(font)), text(text), background(background), alignment(alignment) {}

  QFont font;
  QColor text;
  std::optional<QColor> background;  // transparent when empty
  Qt::Alignment alignment;
};

// A raised panel filled with `background`; `accessible_name` tells a screen
// reader which part of the window it is.
QFrame* AddPanel(QWidget* parent, const char* name, const QString& accessible_name,
                 const QRect& area, const QColor& background);

// A label sized to its text, its top left corner at `pos`.
QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, QPoint pos,
                 const LabelLook& look);

// A label of fixed size that aligns its text within `area`.
QLabel* AddFixedLabel(QWidget* parent, const char* name, const QString& text, const QRect& area,
                      const LabelLook& look);

// Sets the text of a label made by AddLabel and fits its size to it again.
void SetAutoSizedText(QLabel* label, const QString& text);

// The system's button-face colour, the window's background.
QColor ButtonFace();

// Paints `widget`'s background in `colour`.
void FillBackground(QWidget* widget, const QColor& colour);

// Names `label` for a screen reader by what its text is and the text, as
// "予想 1：2" for the `caption` "予想 1"; to be called again whenever the
// text changes.
void NameByCaption(QLabel* label, const QString& caption);

// Runs `on_click` for each left click released inside `widget`, which takes
// the click, and, so that the keyboard can do what the mouse does, for Space
// or Enter pressed while `widget` has the keyboard focus; as long as
// `widget` lives.
void ConnectClick(QWidget* widget, std::function<void()> on_click);

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_CONTROLS_H_
