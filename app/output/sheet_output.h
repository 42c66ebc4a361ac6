// The result screen as a picture of its own: saved as PNG or PDF, or printed
// (sheet_print.h).
// The picture is what the window's client area shows while the result screen
// is up: the panel at the top left over the window's background, 483 x 411.
#ifndef KANABOSHI_APP_OUTPUT_SHEET_OUTPUT_H_
#define KANABOSHI_APP_OUTPUT_SHEET_OUTPUT_H_

#include <QSize>
#include <QString>

class QPainter;
class QWidget;

namespace kanaboshi {

inline constexpr QSize kSheetSize(483, 411);

// Draws `result_screen`, shown or not, as the window would show it, from the
// painter's origin at kSheetSize.
void DrawSheet(QWidget* result_screen, QPainter& painter);

// PNG at kSheetSize or PDF fitted to an A4 page, by `path`'s extension;
// throws the core's Error as SavePicture does.
void SaveSheet(QWidget* result_screen, const QString& path);

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_OUTPUT_SHEET_OUTPUT_H_
