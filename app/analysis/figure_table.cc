/*
 * Creates a read-only table with rows of one height, fills it cell by cell, and at the end fixes
 * the widget's size from its headers. FitTable takes the column widths from the texts then in the
 * cells, so it belongs after the last SetFigure or SetNoFigure, and again after a refill.
 */
#include "app/analysis/figure_table.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>

#include "app/dialogs/dialog_look.h"

namespace kanaboshi {

QTableWidget* MakeFigureTable(const char* name, const QString& accessible_name,
                              const QStringList& rows, const QStringList& columns,
                              QWidget* parent) {
  auto* table = Named(
      new QTableWidget(static_cast<int>(rows.size()), static_cast<int>(columns.size()), parent),
      name, accessible_name);
  table->setVerticalHeaderLabels(rows);
  table->setHorizontalHeaderLabels(columns);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab goes on to the next control rather than the next cell.
  table->setTabKeyNavigation(false);
  // A fixed row height keeps the vertical header's length, which FitTable turns into the table's
  // height, independent of the texts and of the mouse.
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
  table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return table;
}

void SetFigure(QTableWidget* table, int row, int column, const QString& text,
               const QVariant& number) {
  auto* cell = new QTableWidgetItem(text);
  cell->setData(kFigureRole, number);
  cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The table owns the cell and deletes the one it replaces, so a refill needs no clearing.
  table->setItem(row, column, cell);
}

void SetNoFigure(QTableWidget* table, int row, int column) {
  // The invalid QVariant keeps a missing figure distinct from a real zero.
  SetFigure(table, row, column, QStringLiteral("－"), {});
}

void FitTable(QTableWidget* table, int max_width) {
  table->resizeColumnsToContents();
  // Measured from the headers, as the size hint of a scroll area is bounded
  // to a few dozen lines of text.
  const int frame = 2 * table->frameWidth();
  const int width =
      table->verticalHeader()->sizeHint().width() + table->horizontalHeader()->length() + frame;
  const int height =
      table->horizontalHeader()->sizeHint().height() + table->verticalHeader()->length() + frame;
  // A horizontal scroll bar would cover the last row, so its height is added when the columns
  // exceed the limit: at a limit of 900, a width of 1000 becomes 900 plus the bar's height.
  const int scroll_bar = width > max_width ? table->horizontalScrollBar()->sizeHint().height() : 0;
  table->setFixedSize(std::min(width, max_width), height + scroll_bar);
}

}  // namespace kanaboshi
