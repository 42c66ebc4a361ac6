// Builders for the window's panels and labels, placed by absolute geometry
// as designed (the window is of fixed size and uses no layouts), and the
// clicks of controls that are not buttons.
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

// A raised panel filled with `background`.
QFrame* AddPanel(QWidget* parent, const char* name, const QRect& area, const QColor& background);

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

// Runs `on_click` for each left click released inside `widget`, which takes
// the click, as long as `widget` lives.
void ConnectLeftClick(QWidget* widget, std::function<void()> on_click);

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_CONTROLS_H_
