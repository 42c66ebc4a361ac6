// Builders for the window's panels and labels, placed by absolute geometry
// as designed (the window is of fixed size and uses no layouts), the clicks
// of controls that are not buttons, and names for screen readers.
#ifndef KANABOSHI_APP_WINDOW_CONTROLS_H_
#define KANABOSHI_APP_WINDOW_CONTROLS_H_

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

class QAbstractButton;
class QFrame;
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

// A one-line label sized to its text. Measuring a text loads its font's
// glyphs, so the size follows the text only when the label may be seen: at
// FitLabelsToText, which the window calls whenever labels can come into
// sight. Until first fitted the label has no size, so it shows nothing.
class TextLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

  // Shows `text`; the size follows at the next fit.
  void SetText(const QString& text);
  // Sizes the label to its text, unless that was done since the text changed.
  void Fit();

 private:
  bool fitted_ = false;
};

// Fits every label made by AddLabel under `area`.
void FitLabelsToText(QWidget* area);

// A label sized to its text, its top left corner at `pos`.
TextLabel* AddLabel(QWidget* parent, const char* name, const QString& text, QPoint pos,
                    const LabelLook& look);

// A label of fixed size that aligns its text within `area`.
QLabel* AddFixedLabel(QWidget* parent, const char* name, const QString& text, const QRect& area,
                      const LabelLook& look);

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

// Makes Return and Enter click `button` while it has the keyboard focus, as
// they do a dialog's buttons; outside a dialog Qt leaves a button to Space.
void ClickOnReturn(QAbstractButton* button);

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_WINDOW_CONTROLS_H_
