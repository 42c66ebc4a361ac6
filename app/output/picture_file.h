// Pictures that the window saves: PNG at the picture's own size, or PDF with
// the picture scaled to fit a page, chosen by the file name's extension.
#ifndef KANABOSHI_APP_OUTPUT_PICTURE_FILE_H_
#define KANABOSHI_APP_OUTPUT_PICTURE_FILE_H_

#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QPagedPaintDevice;
class QPainter;

namespace kanaboshi {

enum class PictureFormat { kPng, kPdf };

// ".png" or ".pdf", in any case; nothing for any other name.
std::optional<PictureFormat> PictureFormatOf(const QString& path);

// The name filters of a save box for pictures, PNG first.
QStringList PictureFileFilters();

// Draws the picture in its own coordinates, from (0, 0) to its size.
using Drawing = std::function<void(QPainter&)>;

// Draws `draw`, a picture of `size`, on one page of `device` (a printer or
// a PDF writer), as large as fits in the page's paint area, centred and
// keeping its shape. False when the device could not be drawn on.
bool DrawOnPage(QPagedPaintDevice& device, QSize size, const Drawing& draw);

// Writes the picture of `size` to `path` safely: PNG at that size, or one
// A4 page in the picture's orientation with the picture fitted into it.
// Throws the core's Error: "不正なファイル名です" for another extension, the
// file error's message when writing fails.
void SavePicture(const QString& path, QSize size, const Drawing& draw);

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_OUTPUT_PICTURE_FILE_H_
