#include "app/analysis/chance_bar_delegate.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

namespace kanaboshi {
namespace {

constexpr int kBarMargin = 2;  // pixels between the bar and the cell's edges
constexpr int kBarAlpha = 80;  // light enough for the text on it to read

QRect BarRect(const QRect& cell, double chance) {
  const QRect room = cell.adjusted(kBarMargin, kBarMargin, -kBarMargin, -kBarMargin);
  const int width = static_cast<int>(std::lround(room.width() * std::clamp(chance, 0.0, 1.0)));
  return {room.topLeft(), QSize(width, room.height())};
}

// On a cell with a background of its own, a darker shade of it, which a
// light bar of another colour would only muddy.
QColor BarColour(const QStyleOptionViewItem& cell) {
  if (cell.backgroundBrush.style() != Qt::NoBrush) return cell.backgroundBrush.color().darker(125);
  QColor bar = cell.palette.color(QPalette::Highlight);
  bar.setAlpha(kBarAlpha);
  return bar;
}

}  // namespace

// The cell as the style draws it without its text, then the bar, then the
// text on top, so that nothing hides the text.
void ChanceBarDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  const QVariant chance = index.data(kChanceRole);
  if (!chance.isValid()) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  const QWidget* widget = cell.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  // The room the style gives the text, with the margin it keeps inside it.
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &cell, widget) + 1;
  const QRect text_rect = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget)
                              .adjusted(margin, 0, -margin, 0);
  const QString text = std::exchange(cell.text, QString());
  style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

  painter->fillRect(BarRect(cell.rect, chance.toDouble()), BarColour(cell));

  const bool selected = cell.state & QStyle::State_Selected;
  painter->save();
  painter->setFont(cell.font);
  style->drawItemText(painter, text_rect, static_cast<int>(cell.displayAlignment), cell.palette,
                      cell.state & QStyle::State_Enabled, text,
                      selected ? QPalette::HighlightedText : QPalette::Text);
  painter->restore();
}

}  // namespace kanaboshi
