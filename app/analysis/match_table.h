// The table of a round's 13 matches that the analysis dialogs show: read
// only, one row a match, its columns as wide as their texts and the table as
// large as its content, so that nothing scrolls.
#ifndef KANABOSHI_APP_ANALYSIS_MATCH_TABLE_H_
#define KANABOSHI_APP_ANALYSIS_MATCH_TABLE_H_

#include <QString>
#include <QStringList>

#include "data/format/round_card.h"

class QTableWidget;
class QTableWidgetItem;
class QWidget;

namespace kanaboshi {

// The columns of every such table, the dialog's own after them.
enum MatchColumn { kMatchColumn, kHomeColumn, kAwayColumn, kOwnColumns };

// A table with the dialog's own columns `own_headings`. The chances of 1, 0
// and 2 lie in the three columns from `first_chance_column`, each wide
// enough for its bar.
QTableWidget* MakeMatchTable(QWidget* parent, const char* name, const QString& accessible_name,
                             const QStringList& own_headings, int first_chance_column);

// Fills the columns of every table with the matches of `card`.
void ShowMatchNames(QTableWidget* table, const RoundCard& card);

QTableWidgetItem* TextCell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft);

// A chance in percent with its bar (chance_bar_delegate.h), in bold when
// `emphasised`.
QTableWidgetItem* ChanceCell(double chance, bool emphasised);

// Empties the rows' cells, keeping the 13 rows.
void ClearMatchTable(QTableWidget* table);

// The headings and the cells as shown, tab-separated, a line each.
QString TableText(const QTableWidget& table);

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_ANALYSIS_MATCH_TABLE_H_
