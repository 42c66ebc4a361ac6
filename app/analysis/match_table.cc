/*
 * Builds the grid of match rows once and then fills, clears or reads it as text. Refreshing
 * replaces the items and leaves rows, headings and delegate alone. Most of the layout follows the
 * cell texts, while the chance columns keep a width of their own.
 */
#include "app/analysis/match_table.h"

#include <QHeaderView>
#include <QTableWidget>

#include "app/analysis/analysis_round.h"
#include "app/analysis/chance_bar_delegate.h"
#include "app/dialogs/dialog_look.h"
#include "app/window/shift_jis_text.h"
#include "data/format/round_card_format.h"

namespace kanaboshi {
namespace {

// Twice the widest chance, so that the bar reads beside the text on it.
int ChanceColumnWidth(const QFontMetrics& metrics) {
  return 2 * metrics.horizontalAdvance(QStringLiteral("100.0%"));
}

}  // namespace

QTableWidget* MakeMatchTable(QWidget* parent, const char* name, const QString& accessible_name,
                             const QStringList& own_headings, int first_chance_column) {
  const QStringList headings =
      QStringList{QStringLiteral("試合"), QStringLiteral("ホーム"), QStringLiteral("アウェイ")} +
      own_headings;
  auto* table = Named(new QTableWidget(static_cast<int>(round_card_format::kMatches),
                                       static_cast<int>(headings.size()), parent),
                      name, accessible_name);
  table->setHorizontalHeaderLabels(headings);
  table->verticalHeader()->setVisible(false);
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
  QHeaderView* columns = table->horizontalHeader();
  columns->setSectionResizeMode(QHeaderView::ResizeToContents);
  // Sized to their texts, the chance columns would leave the bars no room, so these are fixed
  // instead. They must lie within the headings: ForecastDialog passes 4 and has 7 columns, so 4 to
  // 6 fit.
  for (int column = first_chance_column; column < first_chance_column + kOutcomes; ++column) {
    columns->setSectionResizeMode(column, QHeaderView::Fixed);
    columns->resizeSection(column, ChanceColumnWidth(table->fontMetrics()));
  }
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  // A view does not own its delegate; the table is given as its parent so that it is deleted with
  // the table.
  table->setItemDelegate(new ChanceBarDelegate(table));
  // Tab leaves the table for the next control rather than walking its cells.
  table->setTabKeyNavigation(false);
  return table;
}

void ShowMatchNames(QTableWidget* table, const RoundCard& card) {
  for (size_t k = 0; k < round_card_format::kMatches; ++k) {
    const int row = static_cast<int>(k);
    table->setItem(row, kMatchColumn, TextCell(QString::number(k + 1), Qt::AlignRight));
    // The card holds the names in Shift-JIS. trimmed() drops the spaces at both ends, full-width
    // ones included.
    table->setItem(row, kHomeColumn, TextCell(FromSjis(card.home[k]).trimmed()));
    table->setItem(row, kAwayColumn, TextCell(FromSjis(card.away[k]).trimmed()));
  }
}

QTableWidgetItem* TextCell(const QString& text, Qt::Alignment alignment) {
  auto* item = new QTableWidgetItem(text);
  // Setting the flags outright drops the others a new item has, such as editing and dragging.
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  item->setTextAlignment(alignment | Qt::AlignVCenter);
  return item;
}

QTableWidgetItem* ChanceCell(double chance, bool emphasised) {
  QTableWidgetItem* item = TextCell(PercentText(chance), Qt::AlignRight);
  // The chance is kept as a number apart from its text, so that nothing has to be read back from
  // the percent shown.
  item->setData(kChanceRole, chance);
  if (emphasised) {
    QFont bold = item->font();
    bold.setBold(true);
    item->setFont(bold);
  }
  return item;
}

void ClearMatchTable(QTableWidget* table) {
  table->clearContents();
  // The table adjusts to its contents, so the layout must ask for its size again once the texts
  // are gone.
  table->updateGeometry();
}

QString TableText(const QTableWidget& table) {
  QStringList lines;
  QStringList cells;
  for (int column = 0; column < table.columnCount(); ++column) {
    // Each column needs a heading item, as MakeMatchTable gives it. Cells may be missing after
    // ClearMatchTable and count as empty text, so the tabs still line up: a cleared row of 7
    // columns gives 6 tabs.
    cells << table.horizontalHeaderItem(column)->text();
  }
  lines << cells.join(u'\t');
  for (int row = 0; row < table.rowCount(); ++row) {
    cells.clear();
    for (int column = 0; column < table.columnCount(); ++column) {
      const QTableWidgetItem* item = table.item(row, column);
      cells << (item ? item->text() : QString());
    }
    lines << cells.join(u'\t');
  }
  return lines.join(u'\n') + u'\n';
}

}  // namespace kanaboshi
