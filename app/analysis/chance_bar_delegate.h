// A cell that shows a chance as a bar as long as the chance, behind its text,
// so that a column of chances reads at a glance.
#ifndef KANABOSHI_APP_ANALYSIS_CHANCE_BAR_DELEGATE_H_
#define KANABOSHI_APP_ANALYSIS_CHANCE_BAR_DELEGATE_H_

#include <QStyledItemDelegate>

namespace kanaboshi {

// The role of a cell's chance, 0 to 1; a cell without one draws no bar.
inline constexpr int kChanceRole = Qt::UserRole;

class ChanceBarDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
};

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_ANALYSIS_CHANCE_BAR_DELEGATE_H_
