// The read-only tables of figures in the analysis dialogs. Each cell shows
// its figure as text and keeps it as a number under kFigureRole, so that
// what is shown can be checked against the core's figures.
#ifndef KANABOSHI_APP_ANALYSIS_FIGURE_TABLE_H_
#define KANABOSHI_APP_ANALYSIS_FIGURE_TABLE_H_

#include <QStringList>
#include <QVariant>

class QTableWidget;
class QWidget;

namespace kanaboshi {

inline constexpr int kFigureRole = Qt::UserRole;

// An empty table with `rows` and `columns` headed as given.
QTableWidget* MakeFigureTable(const char* name, const QString& accessible_name,
                              const QStringList& rows, const QStringList& columns, QWidget* parent);

// Sets a cell's text, right-aligned, and its number.
void SetFigure(QTableWidget* table, int row, int column, const QString& text,
               const QVariant& number);

// A dash and no number, for a figure there is none of.
void SetNoFigure(QTableWidget* table, int row, int column);

// Sizes the columns to their texts and the table to show every cell
// without scrolling, as far as `max_width` allows.
void FitTable(QTableWidget* table, int max_width);

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_ANALYSIS_FIGURE_TABLE_H_
